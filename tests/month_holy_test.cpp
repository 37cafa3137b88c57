/*
 * Each case gives holiday records and the cells they must mark. The test shows a month, swaps in
 * the records, steps the month bar away and back, then gathers the cells in the holiday colour
 * from the 42 day cells into a map. That map must equal the expected one, so missing, extra and
 * misnamed marks fail alike. A separate test covers the joining of names in a tooltip.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "display/month_holy.h"
#include "platform/dates.h"
#include "support/app_fixture.h"

namespace tz::testing {
namespace {

struct HolyCase {
  const char* what;
  // A well-formed record joins name, month and day with underscores; a fourth part can limit the
  // years. The day is a number, S for an equinox, or a weekday sign with an ordinal: 月2 in
  // September 2026 is the 14th. Order counts: B_9_21 before A_9_20 leaves the 21st with B alone,
  // the other order gives 振替休日、B.
  std::vector<std::u16string> records;
  int year, month;
  // Day → tooltip of every cell in the holiday colour; a day past the month's end names
  // the cell where it would stand.
  std::map<int, std::u16string> marked;
};

class MonthHolyTest : public AppTest, public ::testing::WithParamInterface<HolyCase> {};

TEST_P(MonthHolyTest, MarksExactlyTheExpectedCells) {
  const HolyCase& c = GetParam();
  App& a = ShowMonth(c.year, c.month);
  a.holy = c.records;
  a.frm.Vsc_Month.UserStep(+1);  // away and back, to redraw with the year in place
  a.frm.Vsc_Month.UserStep(-1);
  // A step on from December changes the year too, so the return is checked before cells are turned
  // into days of c.year.
  ASSERT_EQ(a.frm.Txt_Year.GetText(), DecimalText(c.year));

  // Weekday counts from 1 for Sunday, so day 1 stands in cell first - 1: for a Tuesday first is 3
  // and the cell is 2.
  int first = Weekday(MakeDate(c.year, c.month, 1));
  std::map<int, std::u16string> marked;
  for (int i = 0; i < 42; ++i) {
    const Label& cell = a.frm.Lbl_Day[i];
    if (cell.ForeColor() == a.frm.ColHoly) {
      // The count runs on past the month's end. June 2002 begins on a Saturday, so cell 36 gives
      // 36 - 7 + 2 = 31, the empty cell after Sunday the 30th.
      marked[i - first + 2] = cell.ToolTip();
    } else {
      // An unmarked cell must have neither a tooltip nor a colour left over from the month drawn
      // before.
      EXPECT_EQ(cell.ToolTip(), u"") << "cell " << i;
      Rgb column = i % 7 == 0 ? a.frm.ColSun : i % 7 == 6 ? a.frm.ColSat : a.frm.ColWeek;
      EXPECT_EQ(cell.ForeColor(), column) << "cell " << i;
    }
  }
  EXPECT_EQ(marked, c.marked);
}

// September 2026 begins on a Tuesday: Mondays 7, 14, 21, 28; Sundays 6, 13, 20, 27.
INSTANTIATE_TEST_SUITE_P(
    Cases, MonthHolyTest,
    ::testing::Values(
        HolyCase{"no records", {}, 2026, 9, {}},
        HolyCase{"month with a leading zero",
                 {u"A_9_10", u"B_09_11", u"C_ 9.0 _12"},
                 2026,
                 9,
                 {{10, u"A"}, {11, u"B"}, {12, u"C"}}},
        HolyCase{"day with a leading zero or a fraction",
                 {u"A_9_05", u"B_9_5.0", u"C_9_ 5"},
                 2026,
                 9,
                 {}},
        HolyCase{"day past the month's end", {u"A_4_31"}, 2026, 4, {}},
        HolyCase{"Saturday", {u"A_9_12"}, 2026, 9, {{12, u"A"}}},
        HolyCase{"Sunday with an ordinary Monday",
                 {u"A_9_20"},
                 2026,
                 9,
                 {{20, u"A"}, {21, u"振替休日"}}},
        HolyCase{"equinox on a Sunday",
                 {u"春分の日_3_S"},
                 2010,
                 3,
                 {{21, u"春分の日"}, {22, u"振替休日"}}},
        HolyCase{"second Monday skips the empty first cell", {u"A_9_月2"}, 2026, 9, {{14, u"A"}}},
        HolyCase{"fifth Monday of a month with four", {u"A_9_月5"}, 2026, 9, {}},
        HolyCase{"unknown weekday counts as Monday", {u"A_9_X2"}, 2026, 9, {{14, u"A"}}},
        HolyCase{"second Sunday gets no substitute", {u"A_9_日2"}, 2026, 9, {{13, u"A"}}},
        HolyCase{"ordinal with a fraction", {u"A_9_月1.5", u"B_9_月0"}, 2026, 9, {}},
        HolyCase{
            "empty names", {u"_9_10", u"A_9_11", u"_9_11"}, 2026, 9, {{10, u""}, {11, u"A、"}}},
        HolyCase{"two holidays on one day", {u"A_9_10", u"B_9_10"}, 2026, 9, {{10, u"A、B"}}},
        HolyCase{"Sunday before its Monday's own holiday",
                 {u"A_9_20", u"B_9_21"},
                 2026,
                 9,
                 {{20, u"A"}, {21, u"振替休日、B"}}},
        HolyCase{"Monday's own holiday first",
                 {u"B_9_21", u"A_9_20"},
                 2026,
                 9,
                 {{20, u"A"}, {21, u"B"}}},
        HolyCase{"two holidays on one Sunday",
                 {u"A_9_20", u"B_9_20"},
                 2026,
                 9,
                 {{20, u"A、B"}, {21, u"振替休日"}}},
        HolyCase{"substitutes do not chain",
                 {u"A_9_20", u"C_9_月4"},
                 2026,
                 9,
                 {{20, u"A"}, {21, u"振替休日"}, {28, u"C"}}},
        HolyCase{"Sunday that ends the month marks the empty cell",
                 {u"A_6_30"},
                 2002,
                 6,
                 {{30, u"A"}, {31, u"振替休日"}}},
        HolyCase{"no mark carried into the next month", {u"A_6_30"}, 2002, 7, {}},
        HolyCase{"month that is no number stops the marking",
                 {u"A_9_10", u"broken", u"B_9_11"},
                 2026,
                 9,
                 {{10, u"A"}}},
        HolyCase{"other months are ignored", {u"A_8_10", u"B_10_月2"}, 2026, 9, {}},
        HolyCase{"records hold in their years",
                 {u"A_9_10_2026", u"B_9_11_2025", u"C_9_12_2003-2019,2022-", u"D_9_月2_-2025",
                  u"E_9_S_2027-", u"F_9_20_x"},
                 2026,
                 9,
                 {{10, u"A"}, {12, u"C"}, {20, u"F"}, {21, u"振替休日"}}},
        HolyCase{"month that is no number stops the marking before the years",
                 {u"A_9_10_2025", u"broken", u"B_9_11"},
                 2026,
                 9,
                 {}}),
    [](const ::testing::TestParamInfo<HolyCase>& info) {
      std::string name;
      // Test names must be unique and may not hold blanks or punctuation, so "no records" becomes
      // norecords.
      for (const char* p = info.param.what; *p; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
      return name;
    });

TEST(TipAddTest, JoinsNamesWithTheJapaneseComma) {
  Label label;
  Tip_Add(label, u"A");
  EXPECT_EQ(label.ToolTip(), u"A");
  // The comma comes from the name already there; the first call, on an empty tooltip, added none.
  Tip_Add(label, u"B");
  EXPECT_EQ(label.ToolTip(), u"A、B");
}

}  // namespace
}  // namespace tz::testing
