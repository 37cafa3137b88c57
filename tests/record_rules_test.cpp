// How the month page, the day page and the law read the text of a record: each
// row is one spelling of a record, with what each of the three makes of it in May
// 2026 (Fridays 1, 8, 15, 22, 29; Mondays 4, 11, 18, 25).
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <vector>

#include "display/day_page.h"
#include "display/month_grid.h"
#include "display/month_holy.h"
#include "holiday/days_off.h"
#include "platform/failure.h"
#include "support/page_fixture.h"
#include "support/print_case.h"

namespace tz::testing {
namespace {

using Marks = std::map<int, std::u16string>;  // day of May 2026 → its names

// A row gives its values in this field order and may leave out the last one. In the two maps {}
// means that no day is marked, while an entry with an empty string means a marked day without a
// name.
struct RuleCase {
  const char* name;
  std::vector<std::u16string> records;
  Marks month;                            // the month page's marked cells and their tooltips
  int day;                                // the day the day page shows
  // nullopt and u"" are different results: the first is a date not in the holiday colour, the
  // second a coloured date with a blank label, as in the "empty name" row.
  std::optional<std::u16string> dayHoly;  // its holiday label, when in the holiday colour
  Marks law;                              // the year's days off in May
  bool fails = false;                     // both pages stop with a failure
};

// PageTest already brings the gtest Test base, so only the parameter interface is added here;
// TestWithParam would bring in a second Test base.
class RecordRulesTest : public PageTest, public ::testing::WithParamInterface<RuleCase> {
 protected:
  void SetUp() override {
    holy = GetParam().records;
    frm.Txt_Year.SetText(u"2026");
    frm.Vsc_Year.SetValue(2026);
    // May is fixed for all rows: the offset in MonthMarks and the month passed to days.Names
    // depend on it.
    vs.SelMonth = 5;
  }

  // Whether the page stopped with a failure.
  template <class Fill>
  bool Fails(Fill fill) {
    // Only Failure counts as a stop; another exception escapes and fails the test. What the page
    // had set before the throw stays, so the caller can still compare it.
    try {
      fill(page);
    } catch (const Failure&) {
      return true;
    }
    return false;
  }

  Marks MonthMarks() {
    Marks marks;
    // All 42 cells are read, not just the 31 of May. 1 May 2026 is a Friday, cell 5 when Sunday is
    // cell 0, and 5 - 4 gives day 1. A coloured cell outside May would give a key below 1 or above
    // 31 and so break the comparison.
    for (int i = 0; i < 42; ++i) {
      const Label& cell = frm.Lbl_Day[i];
      if (cell.ForeColor() == frm.ColHoly) marks[i - 4] = cell.ToolTip();  // 1 May: cell 5
    }
    return marks;
  }
};

TEST_P(RecordRulesTest, EachReaderTakesTheTextAsItsOwnRuleSays) {
  const RuleCase& c = GetParam();
  // The grid is drawn outside Fails, so a Failure thrown here fails the test even in a row that
  // expects one from the holidays.
  Disp_MonthGrid(page);
  EXPECT_EQ(Fails(Disp_MonthHoly), c.fails) << "month page";
  EXPECT_EQ(MonthMarks(), c.month) << "month page";

  vs.SelDay = static_cast<int16_t>(c.day);
  EXPECT_EQ(Fails(Disp_Day), c.fails) << "day page";
  std::optional<std::u16string> dayHoly;
  // The caption counts only together with the colour; without the colour it must be empty, so a
  // leftover name is caught too.
  if (frm.Lbl_Date.ForeColor() == frm.ColHoly) dayHoly = frm.Lbl_Holy.Caption();
  else EXPECT_EQ(frm.Lbl_Holy.Caption(), u"") << "day page";
  EXPECT_EQ(dayHoly, c.dayHoly) << "day page";

  // The law works from the records and the year, not from the page. It is not wrapped in Fails:
  // even in the row where both pages stop, it must return normally with the days before the broken
  // record.
  DaysOff days = ComputeDaysOff(holy, 2026);
  Marks law;
  for (int d = 1; d <= 31; ++d)
    if (const Text* names = days.Names(5, d)) law[d] = *names;
  EXPECT_EQ(law, c.law) << "law";
}

// Where the readers differ, the expected values show it. In "Sunday holidays" the second Sunday is
// the 10th: the day page and the law give the 11th as its substitute, the month page does not, yet
// all rules shown for the 17th lead to the 18th. In the fractional row 2.5 lands on the second
// Monday, the 11th, not on the third. A sixth Friday would fall in June, so the 29th stays
// unmarked.
INSTANTIATE_TEST_SUITE_P(
    Spellings, RecordRulesTest,
    ::testing::Values(
        RuleCase{"plain", {u"A_5_8"}, {{8, u"A"}}, 8, u"A", {{8, u"A"}}},
        RuleCase{"day written 05", {u"A_5_05"}, {}, 5, u"A", {{5, u"A"}}},
        RuleCase{"day as another number",
                 {u"A_5_5.0", u"B_5_+5", u"C_5_5e0", u"D_5_ 5 "},
                 {},
                 5,
                 std::nullopt,
                 {}},
        RuleCase{
            "day outside the month", {u"A_5_0", u"B_5_32", u"C_5_-1"}, {}, 1, std::nullopt, {}},
        RuleCase{"month written 05 or 5.0",
                 {u"A_05_8", u"B_ 5.0 _9"},
                 {{8, u"A"}, {9, u"B"}},
                 8,
                 u"A",
                 {{8, u"A"}, {9, u"B"}}},
        RuleCase{"month that is a number but no month",
                 {u"A_5.5_8", u"B_13_8", u"C_0_8", u"D_5_9"},
                 {{9, u"D"}},
                 9,
                 u"D",
                 {{9, u"D"}}},
        RuleCase{"month that is no number ends the list",
                 {u"A_5_8", u"broken", u"B_5_9"},
                 {{8, u"A"}},
                 8,
                 u"A",
                 {{8, u"A"}},
                 true},
        RuleCase{"empty name",
                 {u"_5_8", u"_5_9", u"B_5_9"},
                 {{8, u""}, {9, u"B"}},
                 8,
                 u"",
                 {{8, u""}, {9, u"B"}}},
        RuleCase{"no day rule", {u"A_5", u"B_5_"}, {}, 4, std::nullopt, {}},
        RuleCase{"unknown weekday is Monday on the month page alone",
                 {u"A_5_X2"},
                 {{11, u"A"}},
                 11,
                 std::nullopt,
                 {}},
        RuleCase{
            "fractional ordinal rounds on the day page alone", {u"A_5_月2.5"}, {}, 11, u"A", {}},
        RuleCase{"sixth Friday", {u"A_5_金6"}, {}, 29, std::nullopt, {}},
        RuleCase{"equinox outside March", {u"A_5_S"}, {{23, u"A"}}, 23, u"A", {{23, u"A"}}},
        RuleCase{"Sunday holidays",
                 {u"A_5_日2", u"B_5_17"},
                 {{10, u"A"}, {17, u"B"}, {18, u"振替休日"}},
                 11,
                 u"振替休日",
                 {{10, u"A"}, {11, u"振替休日"}, {17, u"B"}, {18, u"振替休日"}}},
        RuleCase{"years and fields after them",
                 {u"A_5_8_2026_x", u"B_5_9_2025", u"C_5_11_"},
                 {{8, u"A"}, {11, u"C"}},
                 9,
                 std::nullopt,
                 {{8, u"A"}, {11, u"C"}}}),
    [](const ::testing::TestParamInfo<RuleCase>& info) {
      // gtest wants names of letters, digits and underscores, so the rest is dropped: "month
      // written 05 or 5.0" becomes "monthwritten05or50". Row names must still be unique after
      // that.
      std::string name;
      // isalnum is undefined for negative values, which a plain char can hold, hence the cast.
      for (const char* p = info.param.name; *p; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
      return name;
    });

}  // namespace
}  // namespace tz::testing
