// The wheel over the pages and the window's keys: the same steps as the month arrows
// and the clicks on the day number, with the same refusals at the calendar's ends,
// and Home back to today's month.
#include <QLineEdit>
#include <QPushButton>
#include <QWheelEvent>

#include "window_fixture.h"

namespace tz::testing {
namespace {

using PageKeysTest = WindowTest;

// The wheel turned over a page, in notches: positive away from the user. A real turn
// over a label reaches the page below it, as Qt hands on a wheel event that a widget
// ignores; a sent one goes to its receiver alone, so it is sent to the page.
void Wheel(QWidget* page, int notches) {
  QPoint at = page->rect().center();
  QWheelEvent wheel(QPointF(at), QPointF(page->mapToGlobal(at)), QPoint(), QPoint(0, 120 * notches),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(page, &wheel);
}

TEST_F(PageKeysTest, WheelOverTheMonthPageStepsTheMonthAsTheArrowsDo) {
  host.today = {2026, 12, 10};
  Open();
  QWidget* over = Find("Fra_01");
  struct Case {
    int notches;
    const char* title;
    const char* year;
  } cases[] = {
      {-1, "   1月", "2027"}, {1, "  12月", "2026"}, {2, "  10月", "2026"}, {-3, "   1月", "2027"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.notches);
    Wheel(over, c.notches);
    EXPECT_EQ(Box("Txt_Month")->text(), QString::fromUtf8(c.title));
    EXPECT_EQ(Box("Txt_Year")->text(), QString::fromUtf8(c.year));
  }
}

TEST_F(PageKeysTest, WheelOverTheDayPageStepsTheDayAsTheClicksDo) {
  host.today = {2026, 12, 30};
  folder.Write("TezuCa.ini", "[Disp]\r\nType=1\r\n");
  Open();
  QWidget* page = Find("Fra_02");
  struct Case {
    int notches;
    const char* day;
    const char* year;
  } cases[] = {{-1, "31", "2026"}, {-1, "1", "2027"}, {1, "31", "2026"}, {3, "28", "2026"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.notches);
    Wheel(page, c.notches);
    EXPECT_EQ(Caption("Lbl_Date"), QString::fromUtf8(c.day));
    EXPECT_EQ(Box("Txt_Year")->text(), QString::fromUtf8(c.year));
  }
  EXPECT_TRUE(page->isVisible());
}

TEST_F(PageKeysTest, WheelAtTheCalendarsEndsIsRefusedAsTheArrowsAre) {
  host.today = {9999, 12, 31};
  Open();
  Wheel(Find("Fra_01"), -1);
  EXPECT_EQ(Box("Txt_Month")->text(), QStringLiteral("  12月"));
  EXPECT_EQ(Box("Txt_Year")->text(), QStringLiteral("9999"));
  Click("Cmd_Disp");
  Wheel(Find("Fra_02"), -1);
  EXPECT_EQ(Caption("Lbl_Date"), QStringLiteral("31"));
  EXPECT_EQ(Box("Txt_Year")->text(), QStringLiteral("9999"));
}

TEST_F(PageKeysTest, PageKeysStepTheMonthFromEveryControl) {
  host.today = {2026, 1, 10};
  Open();
  QLineEdit* year = Box("Txt_Year");
  ASSERT_EQ(QApplication::focusWidget(), year);
  QTest::keyClick(year, Qt::Key_PageUp);
  EXPECT_EQ(Box("Txt_Month")->text(), QStringLiteral("  12月"));
  EXPECT_EQ(year->text(), QStringLiteral("2025"));
  for (const char* name : {"Vsc_Year", "Txt_Month", "Vsc_Month", "Cmd_Disp", "Cmd_Ca"}) {
    SCOPED_TRACE(name);
    QWidget* control = Find(name);
    control->setFocus(Qt::TabFocusReason);
    QString before = Box("Txt_Month")->text();
    QTest::keyClick(control, Qt::Key_PageDown);
    EXPECT_NE(Box("Txt_Month")->text(), before);
    QTest::keyClick(control, Qt::Key_PageUp);
    EXPECT_EQ(Box("Txt_Month")->text(), before);
  }
}

TEST_F(PageKeysTest, HomeShowsTodaysMonthButInTheYearBoxMovesTheCaret) {
  host.today = {2026, 5, 10};
  folder.Write("TezuCa.ini", "[Disp]\r\nType=1\r\n");
  Open();
  QLineEdit* year = Box("Txt_Year");
  // Away to another year, month and day.
  Click("Lbl_Date");
  QTest::keyClick(year, Qt::Key_PageDown);
  QTest::keyClick(year, Qt::Key_PageDown);
  Click("Vsc_Year");
  ASSERT_NE(year->text(), QStringLiteral("2026"));
  year->setCursorPosition(3);
  QTest::keyClick(year, Qt::Key_Home);
  EXPECT_EQ(year->cursorPosition(), 0);
  EXPECT_NE(year->text(), QStringLiteral("2026"));

  for (const char* name : {"Txt_Month", "Vsc_Month", "Cmd_Ca"}) {
    SCOPED_TRACE(name);
    QWidget* control = Find(name);
    control->setFocus(Qt::TabFocusReason);
    QTest::keyClick(control, Qt::Key_Home);
    EXPECT_EQ(year->text(), QStringLiteral("2026"));
    EXPECT_EQ(Caption("Lbl_Date"), QStringLiteral("10"));
    EXPECT_EQ(Caption("Lbl_Name"), QStringLiteral("今日"));
    // And away again for the next control.
    Click("Lbl_Date", Qt::RightButton);
    QTest::keyClick(control, Qt::Key_PageUp);
  }
  Find("Cmd_Disp")->setFocus(Qt::TabFocusReason);
  QTest::keyClick(Find("Cmd_Disp"), Qt::Key_Home);
  Click("Cmd_Disp");
  ASSERT_TRUE(Find("Fra_01")->isVisible());
  EXPECT_EQ(Box("Txt_Month")->text(), QStringLiteral("   5月"));
  EXPECT_EQ(Caption(Day(CellOf(10))), QStringLiteral("10"));
}

}  // namespace
}  // namespace tz::testing
