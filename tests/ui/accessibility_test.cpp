// What a screen reader is told about the controls, through Qt's accessibility.
#include <QAccessibleValueInterface>
#include <QKeySequence>
#include <QPushButton>
#include <vector>

#include "window_fixture.h"

namespace tz::testing {
namespace {

using AccessibilityTest = WindowTest;

// The role tells a screen reader how to treat a control. The month bar is a group because its two
// arrows are buttons of their own, while the year bar is a scroll bar with a value. The program
// opens on the month page, so Cmd_Disp offers the day page.
TEST_F(AccessibilityTest, HeaderRowControlsHaveJapaneseNamesAndRoles) {
  Open();
  struct Case {
    const char* name;
    const char* spoken;
    QAccessible::Role role;
  } cases[] = {
      {"Txt_Year", "年", QAccessible::EditableText},
      {"Vsc_Year", "年の増減", QAccessible::ScrollBar},
      {"Txt_Month", "表示中の月", QAccessible::EditableText},
      {"Vsc_Month", "月の増減", QAccessible::Grouping},
      {"Cmd_Disp", "日表示に切り替え", QAccessible::Button},
      {"Cmd_Ca", "月名を陰暦に切り替え", QAccessible::Button},
      {"Fra_01", "月表示", QAccessible::Section},
      {"Frm_Ca", "てずカレンダー Ver0.12", QAccessible::Window},
      {"Lbl_Head(0)", "日曜日", QAccessible::StaticText},
      {"Lbl_Head(6)", "土曜日", QAccessible::StaticText},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Frm_Ca is the window itself, so it comes from the fixture's pointer; the other names are
    // looked up with Find.
    QWidget* widget = std::string(c.name) == "Frm_Ca" ? window.get() : Find(c.name);
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->text(QAccessible::Name), QString::fromUtf8(c.spoken));
    EXPECT_EQ(face->role(), c.role);
  }
  // The captions stay as designed.
  EXPECT_EQ(Caption("Lbl_Head(0)"), QStringLiteral("日"));
}

// The bar's range is told as the years 100 to 9999, not as a position on the bar.
TEST_F(AccessibilityTest, YearBarTellsItsValueAndRange) {
  host.today = {2026, 5, 10};
  Open();
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(Find("Vsc_Year"));
  ASSERT_NE(face, nullptr);
  QAccessibleValueInterface* value = face->valueInterface();
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(value->currentValue().toInt(), 2026);
  EXPECT_EQ(value->minimumValue().toInt(), 100);
  EXPECT_EQ(value->maximumValue().toInt(), 9999);
  // A value set by assistive technology steps as the arrows do.
  value->setCurrentValue(2028);
  EXPECT_EQ(value->currentValue().toInt(), 2028);
  // The box has to follow from 2026 to 2028 as well; a bar that moved alone would leave the page
  // on the old year.
  EXPECT_EQ(Box("Txt_Year")->text(), QStringLiteral("2028"));
}

// A cell's name is built in a fixed order: date, weekday, holiday, then the word for today, and a
// part that does not apply is left out, as on 30 May. In 2026 the 3rd of May is a Sunday and the
// 4th and 5th are holidays themselves, so the substitute holiday falls on Wednesday the 6th.
TEST_F(AccessibilityTest, DayCellsTellTheirDateWeekdayAndHolidays) {
  host.today = {2026, 5, 10};
  Open();
  struct Case {
    int day;
    const char* spoken;
  } cases[] = {
      {4, "2026年5月4日 月曜日 みどりの日"}, {5, "2026年5月5日 火曜日 こどもの日"},
      {6, "2026年5月6日 水曜日 振替休日"},   {10, "2026年5月10日 日曜日 今日"},
      {30, "2026年5月30日 土曜日"},
  };
  for (const Case& c : cases) {
    int cell = CellOf(c.day);
    // Stops before a negative index is made into a cell's name.
    ASSERT_GE(cell, 0) << c.day;
    EXPECT_EQ(AccessibleName(Find(Day(cell))), QString::fromUtf8(c.spoken));
  }
  // 1 May 2026 is a Friday: the cells before it are empty and say nothing.
  EXPECT_EQ(CellOf(1), 5);
  // Cell 0 would be Sunday 26 April; the page shows no days of the neighbouring months.
  EXPECT_EQ(AccessibleName(Find(Day(0))), QString());
  // The tooltip stays the holiday names alone.
  EXPECT_EQ(Find(Day(CellOf(6)))->toolTip(), QStringLiteral("振替休日"));

  // A year typed into the box and accepted renames the cells; one still being typed
  // leaves them as the page shows them.
  QLineEdit* year = Box("Txt_Year");
  // Selecting all first makes the typed digits replace 2026 instead of joining it.
  QTest::keyClick(year, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(year, "2025");
  // CellOf is asked again after the change, because 1 May 2025 is a Thursday: the 6th moves from
  // cell 10 to cell 9. It is a substitute holiday in this year too, as the 4th is a Sunday.
  EXPECT_EQ(AccessibleName(Find(Day(CellOf(6)))), QStringLiteral("2025年5月6日 火曜日 振替休日"));
  // Home and Delete take the first digit away. What is left, 025, reads as 25 and lies below the
  // least year of 100, so the cells have to keep 2025.
  QTest::keyClick(year, Qt::Key_Home);
  QTest::keyClick(year, Qt::Key_Delete);
  ASSERT_EQ(year->text(), QStringLiteral("025"));
  EXPECT_EQ(AccessibleName(Find(Day(CellOf(6)))), QStringLiteral("2025年5月6日 火曜日 振替休日"));
}

// The year is first moved from 2026 to 2027 on the day page, so that the last year accepted
// differs from the year at the start. A month page that fell back on today's year would then be
// found out.
TEST_F(AccessibilityTest, MonthPageShownWhileTheBoxHoldsNoYearNamesTheLastYearAccepted) {
  host.today = {2026, 5, 10};
  Open();
  Click("Cmd_Disp");
  QWidget* bar = Find("Vsc_Year");
  // Three pixels above the bottom edge lies the lower arrow, which steps the year forward.
  ClickAt(bar, QPoint(bar->width() / 2, bar->height() - 3));
  QLineEdit* year = Box("Txt_Year");
  ASSERT_EQ(year->text(), QStringLiteral("2027"));
  EXPECT_EQ(AccessibleName(Find("Lbl_Date")), QStringLiteral("2027年5月10日 月曜日"));
  // The box no longer holds a year when the month page comes back, so the page
  // shows the last year the box accepted.
  QTest::keyClick(year, Qt::Key_Home);
  QTest::keyClick(year, Qt::Key_Delete);
  ASSERT_EQ(year->text(), QStringLiteral("027"));
  Click("Cmd_Disp");
  ASSERT_TRUE(Find("Fra_01")->isVisible());
  // 5 May 2027 is a Wednesday, so the weekday too shows that the cells were worked out for 2027.
  EXPECT_EQ(AccessibleName(Find(Day(CellOf(5)))), QStringLiteral("2027年5月5日 水曜日 こどもの日"));
}

TEST_F(AccessibilityTest, DayNumberTellsTheWholeDayAndFollowsTheClicks) {
  host.today = {2026, 5, 3};
  // Type=1 brings up the day page at the start, so Cmd_Disp need not be pressed.
  folder.Write("TezuCa.ini", "[Disp]\r\nType=1\r\n");
  Open();
  QWidget* date = Find("Lbl_Date");
  EXPECT_EQ(AccessibleName(date), QStringLiteral("2026年5月3日 日曜日 憲法記念日 今日"));
  Click("Lbl_Date");
  // The click moves the selected day, not today: the clock still says 3 May, so the 4th is named
  // as tomorrow.
  EXPECT_EQ(AccessibleName(date), QStringLiteral("2026年5月4日 月曜日 みどりの日 明日"));
  // The label itself keeps the bare number; the whole date is in the spoken name alone.
  EXPECT_EQ(Caption("Lbl_Date"), QStringLiteral("4"));
  // The other labels of the day page say nothing the number's name does not: they
  // have no name and are no child of the page.
  QAccessibleInterface* page = QAccessible::queryAccessibleInterface(Find("Fra_02"));
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(page->childCount(), 1);
  EXPECT_EQ(page->child(0)->object(), date);
  for (const char* other : {"Lbl_Holy", "Lbl_Week", "Lbl_Name"}) {
    // Qt still gives an interface for such a label when asked for it directly, so both the empty
    // name and the absence from the page are checked.
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(Find(other));
    EXPECT_EQ(face->text(QAccessible::Name), QString()) << other;
    EXPECT_EQ(page->indexOfChild(face), -1) << other;
  }
}

TEST_F(AccessibilityTest, TodaysCellSaysTodayAndEmptyCellsAreLeftOutOfThePage) {
  host.today = {2026, 5, 10};
  Open();
  EXPECT_EQ(AccessibleName(Find(Day(CellOf(10)))), QStringLiteral("2026年5月10日 日曜日 今日"));
  EXPECT_EQ(AccessibleName(Find(Day(CellOf(3)))), QStringLiteral("2026年5月3日 日曜日 憲法記念日"));
  // The seven headers and the 31 days of May; not the 11 empty cells nor the line.
  QAccessibleInterface* page = QAccessible::queryAccessibleInterface(Find("Fra_01"));
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(page->childCount(), 7 + 31);
  // Counting, fetching by index and finding the index must leave out the same cells. If they
  // disagreed, a screen reader walking the page would skip a day or land on the wrong one.
  for (int i = 0; i < page->childCount(); ++i) {
    EXPECT_FALSE(page->child(i)->text(QAccessible::Name).isEmpty()) << i;
    EXPECT_EQ(page->indexOfChild(page->child(i)), i);
  }
  EXPECT_EQ(page->indexOfChild(QAccessible::queryAccessibleInterface(Find(Day(0)))), -1);
  // A month of 30 days leaves one more cell out.
  QWidget* bar = Find("Vsc_Month");
  // The click meets the upper arrow and goes back to April. The page's interface was fetched
  // before the step, so its children have to be counted afresh.
  ClickAt(bar, QPoint(bar->width() / 2, 2));
  EXPECT_EQ(page->childCount(), 7 + 30);
}

// The month bar has no value to tell, so it offers no value interface; stepping is done through
// the press action of its two children.
TEST_F(AccessibilityTest, MonthBarIsTwoButtonsThatStepTheMonth) {
  host.today = {2026, 5, 10};
  Open();
  QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(Find("Vsc_Month"));
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->valueInterface(), nullptr);
  ASSERT_EQ(bar->childCount(), 2);
  // The rows run in order on one window, each from the month the row before left: May back to
  // April, then on to May and June.
  struct Case {
    int child;
    const char* name;
    const char* title;
  } cases[] = {{0, "前の月", "   4月"}, {1, "次の月", "   5月"}, {1, "次の月", "   6月"}};
  for (const Case& c : cases) {
    QAccessibleInterface* arrow = bar->child(c.child);
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->text(QAccessible::Name), QString::fromUtf8(c.name));
    EXPECT_EQ(arrow->role(), QAccessible::Button);
    // Parent and child have to name each other, and the arrow has to lie within the bar, so that
    // moving through the tree and pointing on the screen find the same button.
    EXPECT_EQ(arrow->parent(), bar);
    EXPECT_EQ(bar->indexOfChild(arrow), c.child);
    EXPECT_TRUE(bar->rect().contains(arrow->rect()));
    QAccessibleActionInterface* action = arrow->actionInterface();
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
              QStringList{QKeySequence(c.child == 0 ? Qt::Key_PageUp : Qt::Key_PageDown)
                              .toString(QKeySequence::NativeText)});
    action->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(Box("Txt_Month")->text(), QString::fromUtf8(c.title));
  }
  // The arrows lie one above the other.
  EXPECT_LT(bar->child(0)->rect().bottom(), bar->child(1)->rect().top());
}

// Read-only and editable are separate flags in Qt, so each box is checked for both. The month's
// text must still be readable through the text interface.
TEST_F(AccessibilityTest, MonthBoxIsReadOnlyNotEditableAndTheApplicationHasTheProductsName) {
  host.today = {2026, 5, 10};
  Open();
  QAccessibleInterface* month = QAccessible::queryAccessibleInterface(Find("Txt_Month"));
  ASSERT_NE(month, nullptr);
  EXPECT_TRUE(month->state().readOnly);
  EXPECT_FALSE(month->state().editable);
  ASSERT_NE(month->textInterface(), nullptr);
  EXPECT_EQ(month->textInterface()->text(0, month->textInterface()->characterCount()),
            QStringLiteral("   5月"));
  QAccessibleInterface* year = QAccessible::queryAccessibleInterface(Find("Txt_Year"));
  EXPECT_TRUE(year->state().editable);
  EXPECT_FALSE(year->state().readOnly);

  QAccessibleInterface* application = QAccessible::queryAccessibleInterface(qApp);
  ASSERT_NE(application, nullptr);
  // The application goes by the bare product name, without the version that the window's title
  // carries.
  EXPECT_EQ(application->text(QAccessible::Name), QStringLiteral("てずカレンダー"));
  EXPECT_EQ(application->text(QAccessible::Description), QString());
}

TEST_F(AccessibilityTest, ButtonsSayWhatAPressShowsAsTheirCaptionsDo) {
  host.today = {2026, 5, 10};
  Open();
  // The presses add up: the first shows the day page, the second turns the month names to the old
  // calendar, the third returns to the month page. Each button's name tells what its next press
  // would do, so a press changes the name of that button alone.
  struct Case {
    const char* press;
    const char* disp;
    const char* ca;
  } cases[] = {{"Cmd_Disp", "月表示に切り替え", "月名を陰暦に切り替え"},
               {"Cmd_Ca", "月表示に切り替え", "月名を陽暦に切り替え"},
               {"Cmd_Disp", "日表示に切り替え", "月名を陽暦に切り替え"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.press);
    Click(c.press);
    EXPECT_EQ(AccessibleName(Find("Cmd_Disp")), QString::fromUtf8(c.disp));
    EXPECT_EQ(AccessibleName(Find("Cmd_Ca")), QString::fromUtf8(c.ca));
  }
  EXPECT_EQ(Find<QPushButton>("Cmd_Ca")->text(), QStringLiteral("陽暦"));
}

// A screen reader reads a box's text by its runs of attributes: one run must cover
// it all, up to its last character.
TEST_F(AccessibilityTest, BoxTextsAreOneRunAndTheYearBoxStaysEditable) {
  host.today = {2026, 5, 10};
  Open();
  for (const char* name : {"Txt_Year", "Txt_Month"}) {
    SCOPED_TRACE(name);
    QAccessibleTextInterface* text =
        QAccessible::queryAccessibleInterface(Find(name))->textInterface();
    ASSERT_NE(text, nullptr);
    for (int offset = 0; offset < text->characterCount(); ++offset) {
      // Values of -1 make a call that leaves the offsets unset fail.
      int start = -1, end = -1;
      text->attributes(offset, &start, &end);
      EXPECT_EQ(start, 0) << offset;
      EXPECT_EQ(end, text->characterCount()) << offset;
    }
    int start = -1, end = -1;
    EXPECT_EQ(
        text->textAtOffset(text->characterCount() - 1, QAccessible::LineBoundary, &start, &end),
        Box(name)->text());
  }
  QAccessibleInterface* year = QAccessible::queryAccessibleInterface(Find("Txt_Year"));
  EXPECT_EQ(year->text(QAccessible::Value), QStringLiteral("2026"));
  // Edits of assistive technology go the way of the user's typing, checks included.
  QAccessibleEditableTextInterface* edit = year->editableTextInterface();
  ASSERT_NE(edit, nullptr);
  // The end offset is not included: characters 2 and 3 of 2026 are replaced, which gives 2031. The
  // bar's model must follow, which shows that the edit reached the program and not just the box.
  edit->replaceText(2, 4, QStringLiteral("31"));
  EXPECT_EQ(Box("Txt_Year")->text(), QStringLiteral("2031"));
  EXPECT_EQ(app->frm.Vsc_Year.Value(), 2031);
  // A fifth digit would make 20315, beyond the greatest year of 9999, so the box refuses it and
  // keeps its text.
  edit->insertText(4, QStringLiteral("5"));
  EXPECT_EQ(Box("Txt_Year")->text(), QStringLiteral("2031"));
  EXPECT_EQ(QAccessible::queryAccessibleInterface(Find("Txt_Month"))->editableTextInterface(),
            nullptr);
}

TEST_F(AccessibilityTest, SelectionIsToldOfTheYearBoxButNotOfTheReadOnlyMonthBox) {
  host.today = {2026, 5, 10};
  Open();
  for (const char* name : {"Txt_Year", "Txt_Month"}) {
    SCOPED_TRACE(name);
    // As the Tab key leaves both boxes.
    Box(name)->selectAll();
    // Makes sure that the month box does hold a selection, so that its count of 0 below means the
    // selection is withheld.
    ASSERT_TRUE(Box(name)->hasSelectedText());
    QAccessibleTextInterface* text =
        QAccessible::queryAccessibleInterface(Find(name))->textInterface();
    EXPECT_EQ(text->selectionCount(), std::string(name) == "Txt_Year" ? 1 : 0);
  }
}

// Today is 6 May here, so one cell carries the focus, a holiday and the word for today at once.
TEST_F(AccessibilityTest, FocusedDayIsFocusedToAScreenReaderAndTellsItsHolidayOnce) {
  host.today = {2026, 5, 6};
  Open();
  QWidget* day = Find(Day(CellOf(6)));
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(day);
  // Enter presses it.
  EXPECT_EQ(face->role(), QAccessible::Button);
  EXPECT_TRUE(face->state().focusable);
  EXPECT_FALSE(face->state().focused);
  // The day beside it cannot take the focus.
  EXPECT_FALSE(QAccessible::queryAccessibleInterface(Find(Day(CellOf(7))))->state().focusable);
  day->setFocus(Qt::TabFocusReason);
  EXPECT_TRUE(face->state().focused);
  EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral("2026年5月6日 水曜日 振替休日 今日"));
  // Qt gives a widget's tooltip as its description when no other is set. That would have the
  // holiday read twice, as the name holds it already, so the description has to be empty while the
  // tooltip stays.
  EXPECT_EQ(face->text(QAccessible::Description), QString());
  EXPECT_EQ(day->toolTip(), QStringLiteral("振替休日"));
}

}  // namespace
}  // namespace tz::testing
