// The days from the keyboard: one place in the focus order after the controls, the
// arrows walking the month page and the Enter key opening a day, the day number's
// own steps, and a focus mark that the window shows only while the days hold the
// focus.
#include <QImage>
#include <QLineEdit>
#include <QPushButton>

#include "window_fixture.h"

namespace tz::testing {
namespace {

class DayKeysTest : public WindowTest {
 protected:
  QWidget* Focus() const { return QApplication::focusWidget(); }
  std::string FocusName() const { return Focus() ? Focus()->objectName().toStdString() : ""; }
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    ASSERT_NE(Focus(), nullptr);
    QTest::keyClick(Focus(), key, modifiers);
  }
  // From the year box, where the window starts, round the controls to the days.
  void TabToTheDays() {
    Find("Cmd_Ca")->setFocus(Qt::TabFocusReason);
    Key(Qt::Key_Tab);
  }
};

TEST_F(DayKeysTest, TabReachesTheSelectedDayOnceAfterTheControls) {
  host.today = {2026, 5, 10};
  Open();
  TabToTheDays();
  EXPECT_EQ(FocusName(), Day(CellOf(10)));
  Key(Qt::Key_Tab);
  EXPECT_EQ(FocusName(), "Txt_Year");
  Key(Qt::Key_Backtab);
  EXPECT_EQ(FocusName(), Day(CellOf(10)));
  // On the day page the day number holds that place.
  Click("Cmd_Disp");
  TabToTheDays();
  EXPECT_EQ(FocusName(), "Lbl_Date");
}

TEST_F(DayKeysTest, ArrowsWalkTheDaysAndStepTheMonthAtItsEnds) {
  host.today = {2026, 5, 31};
  Open();
  TabToTheDays();
  struct Case {
    Qt::Key key;
    const char* title;
    const char* year;
    int day;
  } cases[] = {
      {Qt::Key_Right, "   6月", "2026", 1},     {Qt::Key_Left, "   5月", "2026", 31},
      {Qt::Key_Up, "   5月", "2026", 24},       {Qt::Key_Down, "   5月", "2026", 31},
      {Qt::Key_Down, "   6月", "2026", 7},      {Qt::Key_Up, "   5月", "2026", 31},
      {Qt::Key_PageDown, "   6月", "2026", 30}, {Qt::Key_Home, "   5月", "2026", 31},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.day);
    Key(c.key);
    EXPECT_EQ(Box("Txt_Month")->text(), QString::fromUtf8(c.title));
    EXPECT_EQ(Box("Txt_Year")->text(), QString::fromUtf8(c.year));
    EXPECT_EQ(FocusName(), Day(CellOf(c.day)));
  }
}

TEST_F(DayKeysTest, ArrowsAreRefusedWhereTheMonthArrowsAre) {
  host.today = {9999, 12, 31};
  Open();
  TabToTheDays();
  Key(Qt::Key_Right);
  EXPECT_EQ(Box("Txt_Month")->text(), QStringLiteral("  12月"));
  EXPECT_EQ(FocusName(), Day(CellOf(31)));
  Key(Qt::Key_Left);
  EXPECT_EQ(FocusName(), Day(CellOf(30)));
}

TEST_F(DayKeysTest, EnterOpensTheFocusedDayWhoseNumberThenStepsByTheArrows) {
  const struct {
    const char* what;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
  } opens[] = {{"Enter", Qt::Key_Return, Qt::NoModifier},
               {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier},
               {"Space", Qt::Key_Space, Qt::NoModifier}};
  for (const auto& open : opens) {
    SCOPED_TRACE(open.what);
    host.today = {2026, 5, 10};
    Open();
    TabToTheDays();
    Key(Qt::Key_Down);
    Key(open.key, open.modifiers);
    ASSERT_TRUE(Find("Fra_02")->isVisible());
    EXPECT_EQ(FocusName(), "Lbl_Date");
    EXPECT_EQ(Caption("Lbl_Date"), QStringLiteral("17"));
    Key(Qt::Key_Right);
    EXPECT_EQ(Caption("Lbl_Date"), QStringLiteral("18"));
    Key(Qt::Key_Left);
    Key(Qt::Key_Left);
    EXPECT_EQ(Caption("Lbl_Date"), QStringLiteral("16"));
    // Up and Down mean nothing to the day number.
    Key(Qt::Key_Down);
    EXPECT_EQ(Caption("Lbl_Date"), QStringLiteral("16"));
    // Back on the month page, the days stand on the day the day page showed.
    Click("Cmd_Disp");
    TabToTheDays();
    EXPECT_EQ(FocusName(), Day(CellOf(16)));
    window.reset();
  }
}

TEST_F(DayKeysTest, ArrowsOnOtherControlsLeaveTheDaysAlone) {
  host.today = {2026, 5, 10};
  Open();
  auto* ca = Find<QPushButton>("Cmd_Ca");
  ca->setFocus(Qt::TabFocusReason);
  Key(Qt::Key_Return);
  EXPECT_EQ(Find("Fra_01")->isVisible(), true);
  EXPECT_EQ(Box("Txt_Month")->text(), QStringLiteral("皐月"));
  Box("Txt_Year")->setFocus(Qt::TabFocusReason);
  Key(Qt::Key_Right);
  Key(Qt::Key_Down);
  EXPECT_EQ(app->vs.SelDay, 10);
}

TEST_F(DayKeysTest, FocusMarkIsADottedFrameInsideTheDayOnlyWhileTheDaysHaveTheFocus) {
  host.today = {2026, 5, 10};
  Open();
  QWidget* day = Find(Day(CellOf(10)));
  const QImage page = Find("Fra_01")->grab().toImage();
  const QImage plain = day->grab().toImage();
  TabToTheDays();
  ASSERT_EQ(Focus(), day);
  const QImage marked = day->grab().toImage();
  ASSERT_EQ(marked.size(), plain.size());
  int changed = 0;
  for (int y = 0; y < plain.height(); ++y) {
    for (int x = 0; x < plain.width(); ++x) {
      if (plain.pixel(x, y) == marked.pixel(x, y)) continue;
      ++changed;
      bool edge = x == 0 || y == 0 || x == plain.width() - 1 || y == plain.height() - 1;
      EXPECT_TRUE(edge) << x << "," << y;
    }
  }
  EXPECT_GT(changed, plain.width());
  // Gone again with the focus, and the page as before.
  Box("Txt_Year")->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(day->grab().toImage(), plain);
  EXPECT_EQ(Find("Fra_01")->grab().toImage(), page);
}

}  // namespace
}  // namespace tz::testing
