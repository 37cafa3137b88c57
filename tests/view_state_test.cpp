/*
 * Drives the form's controls as a user would, by clicks and steps, and checks the view state in vs
 * together with the texts and captions that follow from it. Where the outcome depends on the
 * current day, host.today is set before Start(), which takes the selected day from it. A control's
 * event changes the state and redraws, so the checks can read both straight after the call.
 */
#include <gtest/gtest.h>

#include "display/redraw.h"
#include "support/app_fixture.h"

namespace tz::testing {
namespace {

using ViewStateTest = AppTest;

// 2000 is a leap year because 400 divides it, while 2100 is divided by 100 but not by 400 and
// keeps 28 days.
TEST_F(ViewStateTest, MonthDaysFollowsTheSelectedMonth) {
  struct Case {
    int year, month, days;
  } cases[] = {{2024, 2, 29}, {2023, 2, 28}, {2000, 2, 29},
               {2100, 2, 28}, {2024, 4, 30}, {2024, 12, 31}};
  for (const Case& c : cases) {
    App& a = ShowMonth(c.year, c.month);
    EXPECT_EQ(a.vs.MonthDays, c.days) << c.year << "/" << c.month;
  }
}

// 31 becomes 30 in April, and May does not bring 31 back: the day first chosen is not remembered.
TEST_F(ViewStateTest, SelectedDayIsClampedToShorterMonthsOnly) {
  host.today = {2026, 3, 31};
  App& a = Start();
  a.frm.Vsc_Month.UserStep(+1);  // April
  EXPECT_EQ(a.vs.SelDay, 30);
  a.frm.Vsc_Month.UserStep(+1);  // May keeps 30
  EXPECT_EQ(a.vs.SelDay, 30);
}

TEST_F(ViewStateTest, TitleButtonTogglesAndRedrawsEachTime) {
  host.today = {2026, 6, 15};
  App& a = Start();
  EXPECT_EQ(a.frm.Txt_Month.GetText(), u"   6月");
  a.frm.Cmd_Ca.UserClick();
  EXPECT_EQ(a.vs.KanjiMode, 1);
  EXPECT_EQ(a.frm.Txt_Month.GetText(), u"水無月");
  // The button names the title the next click would give, not the one shown.
  EXPECT_EQ(a.frm.Cmd_Ca.Caption(), u"陽暦");
  a.frm.Cmd_Ca.UserClick();
  EXPECT_EQ(a.vs.KanjiMode, 0);
  EXPECT_EQ(a.frm.Txt_Month.GetText(), u"   6月");
  EXPECT_EQ(a.frm.Cmd_Ca.Caption(), u"陰暦");
}

TEST_F(ViewStateTest, PageButtonSwitchesFramesWithoutRecountingTheMonth) {
  host.today = {2026, 6, 15};
  App& a = Start();
  a.frm.Txt_Month.SetText(u"marker");  // only Month_Refresh rewrites the title
  a.frm.Cmd_Disp.UserClick();
  EXPECT_TRUE(a.frm.Fra_02.Visible());
  EXPECT_FALSE(a.frm.Fra_01.Visible());
  EXPECT_EQ(a.frm.Cmd_Disp.Caption(), u"月");
  EXPECT_EQ(a.frm.Lbl_Date.Caption(), u"15");
  EXPECT_EQ(a.frm.Txt_Month.GetText(), u"marker");
  a.frm.Cmd_Disp.UserClick();
  EXPECT_TRUE(a.frm.Fra_01.Visible());
  EXPECT_FALSE(a.frm.Fra_02.Visible());
  EXPECT_EQ(a.frm.Cmd_Disp.Caption(), u"日");
  EXPECT_EQ(a.frm.Txt_Month.GetText(), u"marker");
}

TEST_F(ViewStateTest, ModeWithoutACaptionFailsTheClickAndNothingElse) {
  host.today = {2026, 6, 15};
  App& a = Start();
  // Toggling 2 ends at -1, as 1 - 2 does. The mode is thus already changed when the caption fails,
  // and the old caption stays.
  a.vs.KanjiMode = 2;
  EXPECT_NO_THROW(a.frm.Cmd_Ca.UserClick());
  EXPECT_EQ(a.vs.KanjiMode, -1);
  EXPECT_EQ(a.frm.Cmd_Ca.Caption(), u"陰暦");
  a.vs.DispMode = 2;
  EXPECT_NO_THROW(a.frm.Cmd_Disp.UserClick());
  EXPECT_EQ(a.frm.Cmd_Disp.Caption(), u"日");
  // The program goes on: with the modes back in range, the buttons work again.
  a.vs.KanjiMode = 0;
  a.vs.DispMode = 0;
  a.frm.Cmd_Disp.UserClick();
  EXPECT_EQ(a.frm.Cmd_Disp.Caption(), u"月");
  EXPECT_TRUE(a.frm.Fra_02.Visible());
}

TEST_F(ViewStateTest, YearArrowsKeepTheTextInStepAndStopAtTheEnds) {
  host.today = {2026, 2, 10};
  App& a = Start();
  a.frm.Vsc_Year.UserStep(+1);
  EXPECT_EQ(a.frm.Txt_Year.GetText(), u"2027");
  EXPECT_EQ(a.frm.Txt_Month.GetText(), u"   2月");
  a.frm.Vsc_Year.SetValue(100);
  EXPECT_EQ(a.frm.Txt_Year.GetText(), u"100");
  // 100 is the lowest year, so the step down must leave both the bar and the text alone.
  a.frm.Vsc_Year.UserStep(-1);
  EXPECT_EQ(a.frm.Vsc_Year.Value(), 100);
  EXPECT_EQ(a.frm.Txt_Year.GetText(), u"100");
  a.frm.Vsc_Year.SetValue(9999);
  a.frm.Vsc_Year.UserStep(+1);
  EXPECT_EQ(a.frm.Vsc_Year.Value(), 9999);
  EXPECT_EQ(a.frm.Txt_Year.GetText(), u"9999");
}

}  // namespace
}  // namespace tz::testing
