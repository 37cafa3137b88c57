/*
 * Checks how the month page fills its 42 day cells, six rows of seven from Sunday to Saturday. The
 * tests bring up a month, or set today and start the App, then read captions, colours and bold
 * type off the labels. The months are chosen for their edges: a start on the first or last column,
 * a leap day, and the end of the calendar.
 */
#include <gtest/gtest.h>

#include "display/month_grid.h"
#include "support/app_fixture.h"

namespace tz::testing {
namespace {

class MonthGridTest : public AppTest {
 protected:
  // The captions of all 42 cells, "." for an empty one.
  static std::u16string Captions(const App& a) {
    // The blank after each caption ends the number, so a search for "29 " finds that day alone. A
    // search for "1 " would also match 11, 21 and 31.
    std::u16string all;
    for (const Label& cell : a.frm.Lbl_Day)
      all += (cell.Caption().empty() ? u"." : cell.Caption()) + u" ";
    return all;
  }
};

TEST_F(MonthGridTest, DecemberTwoThousandOneStartsOnSaturdayAndEndsInRowFive) {
  App& a = ShowMonth(2001, 12);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(a.frm.Lbl_Day[i].Caption(), u"") << i;
  EXPECT_EQ(a.frm.Lbl_Day[6].Caption(), u"1");
  // The 1st is in cell 6, so the 31st is in 6 + 30 = 36, in row five counted from zero.
  EXPECT_EQ(a.frm.Lbl_Day[36].Caption(), u"31");
  for (int i = 37; i < 42; ++i) EXPECT_EQ(a.frm.Lbl_Day[i].Caption(), u"") << i;
}

TEST_F(MonthGridTest, FebruaryTwoThousandFifteenFillsExactlyFourRows) {
  App& a = ShowMonth(2015, 2);
  // This month starts on a Sunday and has 28 days, so there is no gap before the 1st and the last
  // two rows stay empty.
  for (int i = 0; i < 28; ++i) EXPECT_EQ(a.frm.Lbl_Day[i].Caption(), DecimalText(i + 1));
  for (int i = 28; i < 42; ++i) EXPECT_EQ(a.frm.Lbl_Day[i].Caption(), u"");
}

TEST_F(MonthGridTest, SelectedCellShowsTheSelectedDay) {
  const struct {
    int year, month;
  } months[] = {{2026, 5}, {2001, 12}, {2015, 2}, {2024, 2}, {9999, 12}};
  for (const auto& m : months) {
    App& a = ShowMonth(m.year, m.month);
    for (int day = 1; day <= a.vs.MonthDays; ++day) {
      // Set directly, without a redraw: the captions depend on the month and not on the selected
      // day.
      a.vs.SelDay = static_cast<int16_t>(day);
      EXPECT_EQ(a.frm.Lbl_Day.at(SelectedCell(a.display)).Caption(), DecimalText(day))
          << m.year << "-" << m.month << "-" << day;
    }
  }
}

TEST_F(MonthGridTest, EveryCellCarriesItsColumnColourAndOnlyTodayIsBold) {
  host.today = {2026, 5, 10};
  App& a = Start();
  const Frm_Ca& f = a.frm;
  for (int i = 0; i < 42; ++i) {
    // The colour goes by column, so empty cells carry it too.
    Rgb expected = i % 7 == 0 ? f.ColSun : i % 7 == 6 ? f.ColSat : f.ColWeek;
    EXPECT_EQ(f.Lbl_Day[i].ForeColor(), expected) << i;
    EXPECT_EQ(f.Lbl_Day[i].Bold(), f.Lbl_Day[i].Caption() == u"10") << i;
    EXPECT_EQ(f.Lbl_Day[i].ToolTip(), u"") << i;
  }
  a.frm.Vsc_Month.UserStep(+1);
  for (const Label& cell : a.frm.Lbl_Day) EXPECT_FALSE(cell.Bold());
  a.frm.Vsc_Year.UserStep(+1);  // May of the next year: not today's month either
  // Ends on May 2027, which has the same month number and a 10th as well, so a comparison that
  // left out the year would show here.
  a.frm.Vsc_Month.UserStep(-1);
  for (const Label& cell : a.frm.Lbl_Day) EXPECT_FALSE(cell.Bold());
}

TEST_F(MonthGridTest, TodayIsBoldFromTheYearOneThousandOn) {
  const struct {
    Date today;
    bool bold;
  } cases[] = {{{100, 1, 1}, false},
               {{999, 12, 31}, false},
               {{1000, 1, 1}, true},
               {{2026, 5, 10}, true},
               {{9999, 12, 31}, true}};
  for (const auto& c : cases) {
    host.today = c.today;
    App& a = Start();
    // Counted, so that a missing bold cell fails as well as a second one.
    int bold = 0;
    for (const Label& cell : a.frm.Lbl_Day) {
      if (!cell.Bold()) continue;
      ++bold;
      EXPECT_EQ(cell.Caption(), DecimalText(c.today.day)) << c.today.year;
    }
    EXPECT_EQ(bold, c.bold ? 1 : 0) << c.today.year;
  }
}

TEST_F(MonthGridTest, FebruaryFollowsTheYearTextWithoutAMonthRefresh) {
  App& a = ShowMonth(2023, 2);
  EXPECT_EQ(a.vs.MonthDays, 28);
  // Neither this nor the year step below touches the month, so the change of year alone must add
  // the 29th for 2024 and take it away for 2025.
  a.frm.Txt_Year.SetText(u"2024");
  EXPECT_NE(Captions(a).find(u"29 "), std::u16string::npos);
  a.frm.Vsc_Year.UserStep(+1);
  EXPECT_EQ(Captions(a).find(u"29 "), std::u16string::npos);
}

TEST_F(MonthGridTest, LastDecemberOfTheCalendarIsShownWhole) {
  App& a = ShowMonth(9999, 12);
  // The month after this one would lie in the year 10000, so a length reckoned from the next
  // month's first day would leave the calendar.
  EXPECT_EQ(a.vs.MonthDays, 31);
  // 1 December 9999 is a Wednesday.
  EXPECT_EQ(a.frm.Lbl_Day[3].Caption(), u"1");
  EXPECT_EQ(a.frm.Lbl_Day[33].Caption(), u"31");
}

}  // namespace
}  // namespace tz::testing
