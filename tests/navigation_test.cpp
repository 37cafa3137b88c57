#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <vector>

#include "display/navigation.h"
#include "platform/dates.h"
#include "support/app_fixture.h"

namespace tz::testing {
namespace {

// One user action on the window, as the window feeds it to the controls.
void Do(App& a, const std::string& action) {
  Frm_Ca& f = a.frm;
  TextBox& box = f.Txt_Year;
  if (action.rfind("type ", 0) == 0) {
    box.UserEdit({box.Caret(), 0, FromUtf8(action.substr(5))});
  } else if (action == "clear") {
    box.UserEdit({0, box.Length(), u""});
  } else if (action.rfind("caret ", 0) == 0) {
    box.UserSetCaret(std::stoi(action.substr(6)));
  } else if (action == "backspace") {
    if (box.Caret() > 0) box.UserEdit({box.Caret() - 1, 1, u""});
  } else if (action == "month+") {
    f.Vsc_Month.UserStep(+1);
  } else if (action == "month-") {
    f.Vsc_Month.UserStep(-1);
  } else if (action == "year+") {
    f.Vsc_Year.UserStep(+1);
  } else if (action == "year-") {
    f.Vsc_Year.UserStep(-1);
  } else if (action == "left") {
    f.Lbl_Date.UserMouseUp(1);
  } else if (action == "right") {
    f.Lbl_Date.UserMouseUp(2);
  } else if (action == "today") {
    ShowToday(a.display);
  } else if (action == "middle") {
    f.Lbl_Date.UserMouseUp(4);
  } else if (action == "day+") {
    StepSelectedDay(a.display, +1);
  } else if (action == "day-") {
    StepSelectedDay(a.display, -1);
  } else if (action == "week+") {
    StepSelectedDay(a.display, +7);
  } else if (action == "week-") {
    StepSelectedDay(a.display, -7);
  } else if (action == "open") {
    OpenSelectedDay(a.display);
  } else if (action == "disp") {
    f.Cmd_Disp.UserClick();
  } else if (action == "ca") {
    f.Cmd_Ca.UserClick();
  } else {
    ADD_FAILURE() << "unknown action " << action;
  }
}

// Whether the month page holds the grid of this month; cells 37 to 41 never show a day.
bool GridShows(const App& a, int year, int month) {
  int first = Weekday(MakeDate(year, month, 1));
  int days = MonthLength(year, month);
  for (int i = 0; i < 42; ++i) {
    int d = i - first + 2;
    Text expected = d >= 1 && d <= days ? DecimalText(d) : Text();
    if (a.frm.Lbl_Day[i].Caption() != expected) return false;
  }
  return true;
}

// What must hold between any two events.
void ExpectRestState(const App& a, const std::string& where) {
  EXPECT_EQ(a.frm.Vsc_Month.Value(), 1) << where;
  EXPECT_GE(a.vs.SelMonth, 1) << where;
  EXPECT_LE(a.vs.SelMonth, 12) << where;
  EXPECT_GE(a.vs.SelDay, 1) << where;
  EXPECT_LE(a.vs.SelDay, a.vs.MonthDays) << where;
  EXPECT_NE(a.frm.Fra_01.Visible(), a.frm.Fra_02.Visible()) << where;
}

struct Step {
  std::string action;
  std::u16string text;  // the year box afterwards
  int bar;              // the year bar afterwards
  std::optional<int> caret = std::nullopt;
  // The month page redrawn for this year (0: not redrawn by the step).
  int shownYear = 0;
};

class NavigationTest : public AppTest {
 protected:
  void Run(const std::vector<Step>& steps) {
    App& a = *app;
    for (const Step& s : steps) {
      a.frm.Lbl_Day[41].SetCaption(u"untouched");
      Do(a, s.action);
      std::string where = "after " + s.action;
      EXPECT_EQ(a.frm.Txt_Year.GetText(), s.text) << where;
      EXPECT_EQ(a.frm.Vsc_Year.Value(), s.bar) << where;
      if (s.caret) {
        EXPECT_EQ(a.frm.Txt_Year.Caret(), *s.caret) << where;
      }
      if (s.shownYear) {
        EXPECT_TRUE(GridShows(a, s.shownYear, a.vs.SelMonth)) << where;
      } else {
        EXPECT_EQ(a.frm.Lbl_Day[41].Caption(), u"untouched") << where;
      }
      ExpectRestState(a, where);
    }
  }
};

TEST_F(NavigationTest, TypingAYearDigitByDigit) {
  host.today = {2024, 5, 10};
  Start();
  Run({{"clear", u"", 2024},
       {"type 2", u"2", 2024},
       {"type 0", u"20", 2024},
       {"type 2", u"202", 202, 3, 202},
       {"type 5", u"2025", 2025, 4, 2025}});
}

TEST_F(NavigationTest, LeadingZeroIsRewrittenOnlyWhenTheBarMoves) {
  host.today = {2024, 5, 10};
  Start();
  Run({{"clear", u"", 2024},
       {"type 0", u"0", 2024},
       {"type 1", u"01", 2024},
       {"type 5", u"015", 2024},
       {"type 0", u"150", 150, 0, 150},
       {"type 0", u"0150", 150, 1, 150}});
}

TEST_F(NavigationTest, DashLetterAndFifthDigitAreTakenOutAgain) {
  host.today = {2024, 5, 10};
  Start();
  Run({{"caret 2", u"2024", 2024, 2},
       {"type -", u"2024", 2024, 2, 2024},
       {"caret 0", u"2024", 2024, 0},
       {"type -", u"2024", 2024, 0, 2024},
       {"caret 4", u"2024", 2024, 4},
       {"type a", u"2024", 2024, 4, 2024},
       {"type 5", u"2024", 2024, 4, 2024},
       {"clear", u"", 2024},
       {"type 9", u"9", 2024},
       {"type 9", u"99", 2024}});
}

// A paste is cut by the typing limit from its own end; the box's checks then work on
// what was kept, counting characters as code points.
TEST_F(NavigationTest, PastesKeepTheirBeginningAndTheChecksCountCharacters) {
  host.today = {2024, 5, 10};
  App& a = Start();
  Do(a, "caret 0");
  Do(a, "type 204");  // 202024 kept, then one digit taken back
  EXPECT_EQ(a.frm.Txt_Year.GetText(), u"22024");
  EXPECT_EQ(a.frm.Txt_Year.Caret(), 1);
  Run({{"clear", u"", 2024},
       {"type 100", u"100", 100, 3, 100},
       {"caret 0", u"100", 100, 0},
       {"type +", u"+100", 100, 1, 100},
       {"type 15.", u"1100", 1100, 2, 1100},  // +15100, then the 5 taken back
       {"caret 4", u"1100", 1100, 4},
       {"type 😀", u"1100", 1100, 4, 1100},  // the whole pair taken back
       {"caret 3", u"1100", 1100, 3},
       {"type 𠮟", u"1100", 1100, 3, 1100},
       {"caret 2", u"1100", 1100, 2},
       {"type 😀2", u"1100", 1100, 2, 1100},  // 11😀200: the 2 goes, then the pair
       {"caret 4", u"1100", 1100, 4},
       {"type ２", u"1100", 1100, 4, 1100},  // a full-width digit is a fifth digit
       {"clear", u"", 1100},
       {"type ２０２８", u"2028", 2028, 4, 2028}});
}

TEST_F(NavigationTest, WhileTheYearBoxHoldsNoYearThePagesShowTheLastYearAccepted) {
  host.today = {2024, 5, 10};
  Start();
  Run({{"clear", u"", 2024},
       {"type 2", u"2", 2024},
       {"ca", u"2", 2024, std::nullopt, 2024},
       {"month+", u"2", 2024, std::nullopt, 2024},  // refused: the page stays May
       {"disp", u"2", 2024},
       {"left", u"2", 2024},
       {"disp", u"2", 2024, std::nullopt, 2024}});
  EXPECT_EQ(app->vs.SelMonth, 5);
  EXPECT_EQ(app->vs.SelDay, 11);
  EXPECT_EQ(app->frm.Txt_Month.GetText(), u"皐月");
  Run({{"type 0", u"20", 2024}, {"type 2", u"202", 202, 3, 202}});
}

struct DateSteps {
  Date start;
  int dispMode;
  std::vector<std::string> actions;
  Date end;
};

class DateStepTest : public AppTest, public ::testing::WithParamInterface<DateSteps> {};

TEST_P(DateStepTest, EndsOnTheExpectedDay) {
  const DateSteps& c = GetParam();
  host.today = c.start;
  if (c.dispMode == 1) folder.Write("TezuCa.ini", "[Disp]\r\nType=1\r\n");
  App& a = Start();
  for (const std::string& action : c.actions) {
    Do(a, action);
    ExpectRestState(a, action);
  }
  EXPECT_EQ(a.frm.Vsc_Year.Value(), c.end.year);
  EXPECT_EQ(a.frm.Txt_Year.GetText(), DecimalText(c.end.year));
  EXPECT_EQ(a.vs.SelMonth, c.end.month);
  EXPECT_EQ(a.vs.SelDay, c.end.day);
  EXPECT_EQ(a.vs.MonthDays, MonthLength(c.end.year, c.end.month));
  if (a.vs.DispMode == 1) {
    EXPECT_EQ(a.frm.Lbl_Date.Caption(), DecimalText(c.end.day));
  } else {
    EXPECT_TRUE(GridShows(a, c.end.year, c.end.month));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DateStepTest,
    ::testing::Values(
        DateSteps{{2026, 11, 15}, 0, {"month+"}, {2026, 12, 15}},
        DateSteps{{2026, 12, 15}, 0, {"month+"}, {2027, 1, 15}},
        DateSteps{{2026, 1, 15}, 0, {"month-"}, {2025, 12, 15}},
        DateSteps{{2026, 2, 15}, 0, {"year+"}, {2027, 2, 15}},
        DateSteps{{2026, 3, 31}, 0, {"month+", "month+"}, {2026, 5, 30}},
        DateSteps{{2026, 6, 30}, 1, {"left"}, {2026, 7, 1}},
        DateSteps{{2026, 12, 31}, 1, {"left"}, {2027, 1, 1}},
        DateSteps{{2024, 3, 1}, 1, {"right"}, {2024, 2, 29}},
        DateSteps{{2026, 1, 1}, 1, {"right"}, {2025, 12, 31}},
        DateSteps{{2026, 5, 10}, 1, {"left", "right", "right"}, {2026, 5, 9}},
        DateSteps{{2026, 5, 10}, 1, {"middle"}, {2026, 5, 10}},
        // The keys on the month page's days: inside the month, and across its ends to
        // the day reached.
        DateSteps{{2026, 5, 10}, 0, {"day+", "week+", "day-", "week-"}, {2026, 5, 10}},
        DateSteps{{2026, 5, 31}, 0, {"day+"}, {2026, 6, 1}},
        DateSteps{{2026, 5, 1}, 0, {"day-"}, {2026, 4, 30}},
        DateSteps{{2026, 3, 3}, 0, {"week-"}, {2026, 2, 24}},
        DateSteps{{2024, 3, 3}, 0, {"week-"}, {2024, 2, 25}},
        DateSteps{{2026, 1, 3}, 0, {"week-"}, {2025, 12, 27}},
        DateSteps{{2026, 12, 28}, 0, {"week+"}, {2027, 1, 4}},
        DateSteps{{2026, 1, 31}, 0, {"week+", "week+"}, {2026, 2, 14}},
        DateSteps{{2026, 5, 10}, 0, {"week+", "open"}, {2026, 5, 17}},
        // Steps that would leave the calendar's years are refused.
        DateSteps{{9999, 12, 15}, 0, {"month+"}, {9999, 12, 15}},
        DateSteps{{9999, 12, 31}, 1, {"left"}, {9999, 12, 31}},
        DateSteps{{100, 1, 15}, 0, {"month-"}, {100, 1, 15}},
        DateSteps{{100, 1, 1}, 1, {"right"}, {100, 1, 1}},
        DateSteps{{100, 1, 2}, 1, {"right"}, {100, 1, 1}},
        DateSteps{{9999, 12, 31}, 0, {"day+"}, {9999, 12, 31}},
        DateSteps{{9999, 12, 26}, 0, {"week+"}, {9999, 12, 26}},
        DateSteps{{100, 1, 1}, 0, {"day-"}, {100, 1, 1}},
        DateSteps{{100, 1, 5}, 0, {"week-", "day-"}, {100, 1, 4}},
        // A change of the year alone recounts the month: 29 February becomes the 28th.
        DateSteps{{2024, 2, 29}, 1, {"year+"}, {2025, 2, 28}},
        DateSteps{{2023, 2, 28}, 1, {"year+", "left"}, {2024, 2, 29}},
        DateSteps{{2024, 2, 29}, 0, {"year+", "disp"}, {2025, 2, 28}},
        // The way back to today, from another year and month, on either page.
        DateSteps{{2026, 5, 10}, 0, {"year+", "month+", "month+", "today"}, {2026, 5, 10}},
        DateSteps{{2026, 5, 10},
                  0,
                  {"month-", "month-", "month-", "month-", "month-", "today"},
                  {2026, 5, 10}},
        DateSteps{{2026, 5, 10}, 1, {"left", "left", "month+", "year-", "today"}, {2026, 5, 10}},
        DateSteps{{2026, 1, 31}, 1, {"right", "month-", "today"}, {2026, 1, 31}},
        DateSteps{{2024, 2, 29}, 1, {"year+", "today"}, {2024, 2, 29}},
        DateSteps{{2026, 5, 10}, 1, {"today"}, {2026, 5, 10}}));

// Home writes today's year into the box as typing would, so a box that holds no year
// gets one, and then steps the months as the arrows do.
TEST_F(NavigationTest, TodayFromABoxThatHoldsNoYear) {
  host.today = {2024, 5, 10};
  Start();
  Run({{"month+", u"2024", 2024, std::nullopt, 2024},
       {"clear", u"", 2024},
       {"type 9", u"9", 2024},
       {"today", u"2024", 2024, 0, 2024}});
  EXPECT_EQ(app->vs.SelMonth, 5);
  EXPECT_EQ(app->frm.Txt_Month.GetText(), u"   5月");
}

// The day keys leave the month only where the month arrows would: not while the year
// box names no year.
TEST_F(NavigationTest, DayKeysWhileTheYearBoxHoldsNoYearStayInTheMonth) {
  host.today = {2024, 5, 28};
  App& a = Start();
  Run({{"clear", u"", 2024}, {"type 2", u"2", 2024}, {"day+", u"2", 2024}, {"week+", u"2", 2024}});
  EXPECT_EQ(a.vs.SelMonth, 5);
  EXPECT_EQ(a.vs.SelDay, 29);
  EXPECT_EQ(a.vs.DispMode, 0);
  Run({{"open", u"2", 2024}});
  EXPECT_EQ(a.frm.Lbl_Date.Caption(), u"29");
  // On the day page the keys of the month page do nothing more.
  Run({{"open", u"2", 2024}});
  EXPECT_EQ(a.vs.DispMode, 1);
}

TEST_F(NavigationTest, MonthPageFirstShownWhileTheYearBoxHoldsNoYear) {
  host.today = {2024, 5, 10};
  folder.Write("TezuCa.ini", "[Disp]\r\nType=1\r\n");
  App& a = Start();
  Run({{"clear", u"", 2024}, {"type 9", u"9", 2024}, {"disp", u"9", 2024, std::nullopt, 2024}});
  EXPECT_TRUE(a.frm.Lbl_Day[12].Bold());  // today, 10 May 2024, a Friday
}

TEST_F(NavigationTest, DayPageOfTheCalendarsFirstDay) {
  host.today = {100, 1, 1};
  folder.Write("TezuCa.ini", "[Disp]\r\nType=1\r\n");
  App& a = Start();
  EXPECT_EQ(a.frm.Lbl_Date.Caption(), u"1");
  EXPECT_EQ(a.frm.Lbl_Week.Caption(), u"金曜日");
  EXPECT_EQ(a.frm.Lbl_Name.Caption(), u"今日");
}

TEST_F(NavigationTest, StepBackFromNewYearOnTheDayPageShowsNewYearsEve) {
  host.today = {2026, 1, 1};
  folder.Write("TezuCa.ini", "[Disp]\r\nType=1\r\n");
  App& a = Start();
  Do(a, "right");
  EXPECT_EQ(a.frm.Lbl_Date.Caption(), u"31");
  EXPECT_EQ(a.frm.Lbl_Week.Caption(), u"水曜日");
  EXPECT_EQ(a.frm.Txt_Month.GetText(), u"  12月");
  EXPECT_EQ(a.frm.Lbl_Name.Caption(), u"昨日");
}

}  // namespace
}  // namespace tz::testing
