// The printed calendar's context menu: where the right button, the Menu key and
// Shift+F10 open it, its four check items, and what they switch.
#include <QMenu>

#include "window_fixture.h"

namespace tz::testing {
namespace {

class KoyomiMenuTest : public WindowTest {
 protected:
  // The data is in place before a test body calls Open(). copy_file throws if it cannot copy, so
  // no test runs on without it.
  KoyomiMenuTest() {
    std::filesystem::copy_file(TEZUCA_SOURCE_DIR "/data/TezuCaKoyomi.txt",
                               folder.File("TezuCaKoyomi.txt"));
  }
  // The open menu, once it shows; null when none opens in time.
  QMenu* OpenMenu() {
    // The menu is looked up afresh at each poll, because it may not exist yet when the wait
    // begins. The wait also runs the event loop, which lets a menu opened from a queued event
    // appear. A menu that exists but stays hidden for five seconds counts as none.
    QMenu* menu = nullptr;
    bool shown = QTest::qWaitFor(
        [&] {
          menu = window->findChild<QMenu*>(QStringLiteral("KoyomiMenu"));
          return menu && menu->isVisible();
        },
        5000);
    return shown ? menu : nullptr;
  }
  QAction* Item(QMenu* menu, const QString& text) {
    for (QAction* action : menu->actions())
      if (action->text() == text) return action;
    // The failure does not end the test, so the text looked for is recorded here and null is
    // returned.
    ADD_FAILURE() << text.toStdString();
    return nullptr;
  }
};

TEST_F(KoyomiMenuTest, RightClickOnTheMonthPageOpensTheFourItems) {
  host.today = {2026, 5, 10};
  Open();
  int cell = CellOf(2);
  ClickAt(Find(Day(cell)), QPoint(5, 5), Qt::RightButton);
  QMenu* menu = OpenMenu();
  ASSERT_NE(menu, nullptr);
  QStringList texts;
  for (QAction* action : menu->actions()) {
    texts << action->text();
    EXPECT_TRUE(action->isCheckable());
    // No settings file was written, so all four items start switched off.
    EXPECT_FALSE(action->isChecked());
  }
  EXPECT_EQ(texts, (QStringList{"和暦", "旧暦", "六曜", "二十四節気・雑節"}));
  EXPECT_EQ(Find(Day(cell))->toolTip(), QString());
  // trigger() flips a checkable action and emits its signals as a click would. The tooltip and the
  // accessible name must follow at once, with no event loop run in between.
  Item(menu, "二十四節気・雑節")->trigger();
  EXPECT_TRUE(app->koyomi.items.sekki);
  EXPECT_EQ(Find(Day(cell))->toolTip(), QStringLiteral("八十八夜"));
  EXPECT_EQ(Find(Day(cell))->accessibleName(), QStringLiteral("2026年5月2日 土曜日 八十八夜"));
}

TEST_F(KoyomiMenuTest, TheDayNumberStepsTheDayAndOpensNoMenu) {
  host.today = {2026, 5, 10};
  folder.Write("TezuCa.ini", "[Disp]\r\nType=1\r\n[Koyomi]\r\nKyureki=ON\r\n");
  Open();
  QWidget* date = Find("Lbl_Date");
  ClickAt(date, date->rect().center(), Qt::RightButton);
  // The right click steps back from the 10th to the 9th.
  EXPECT_EQ(app->vs.SelDay, 9);
  // One pass of the event loop, so that a menu whose opening was merely queued would be found by
  // the next check.
  QTest::qWait(0);
  EXPECT_EQ(window->findChild<QMenu*>(QStringLiteral("KoyomiMenu")), nullptr);
  // The 23rd day of the old third month on 9 May puts its first day on 17 April, 22 days earlier.
  EXPECT_EQ(Caption("Lbl_Koyomi"), QStringLiteral("旧3月23日"));
  EXPECT_TRUE(Find("Lbl_Date")->accessibleName().endsWith(QStringLiteral("昨日 旧3月23日")));
  // Above the number, the page's top band opens the menu.
  ClickAt(Find("Fra_02"), QPoint(Find("Fra_02")->width() / 2, 2), Qt::RightButton);
  QMenu* menu = OpenMenu();
  ASSERT_NE(menu, nullptr);
  // Only Kyureki is ON in the settings written above, and the item's check mark has to reflect it.
  EXPECT_TRUE(Item(menu, "旧暦")->isChecked());
  Item(menu, "旧暦")->trigger();
  EXPECT_EQ(Caption("Lbl_Koyomi"), QString());
}

TEST_F(KoyomiMenuTest, MenuKeyAndShiftF10OpenItFromTheKeyboard) {
  host.today = {2026, 5, 10};
  Open();
  struct Row {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
  } rows[] = {{"Shift+F10", Qt::Key_F10, Qt::ShiftModifier}, {"Menu", Qt::Key_Menu, {}}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    QWidget* button = Find("Cmd_Disp");
    button->setFocus();
    // The Menu key is stood for by the context-menu event itself, with Keyboard as its reason,
    // while Shift+F10 is sent as a real key press that the program must handle.
    if (r.key == Qt::Key_Menu) {
      QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(2, 2),
                              button->mapToGlobal(QPoint(2, 2)));
      QApplication::sendEvent(button, &event);
    } else {
      QTest::keyClick(button, r.key, r.modifiers);
    }
    QMenu* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    Item(menu, "和暦")->trigger();
    menu->close();
    // OpenMenu finds the menu by name, so the old one must be gone before the next row, or it
    // could be taken for the new one.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return window->findChild<QMenu*>(QStringLiteral("KoyomiMenu")) == nullptr; }));
  }
  // Switched on, then off again.
  EXPECT_FALSE(app->koyomi.items.era);
}

TEST_F(KoyomiMenuTest, TheYearBoxMenuEndsWithTheItemsAndItsTooltipNamesTheEras) {
  host.today = {2019, 6, 1};
  folder.Write("TezuCa.ini", "[Koyomi]\r\nEra=ON\r\n");
  Open();
  QLineEdit* year = Box("Txt_Year");
  // The era changed on 1 May 2019, so the year carries both names: 2019 - 1988 = 31 and 2019 -
  // 2018 = 1.
  EXPECT_EQ(year->toolTip(), QStringLiteral("平成31年／令和元年"));
  QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2), year->mapToGlobal(QPoint(2, 2)));
  QApplication::sendEvent(year, &event);
  QMenu* menu = OpenMenu();
  ASSERT_NE(menu, nullptr);
  QStringList last;
  for (QAction* action : menu->actions()) last << action->text();
  // At least one entry must stand before the four items, which shows that they were added to the
  // box's menu and did not replace it.
  ASSERT_GE(last.size(), 5);
  EXPECT_EQ(last.mid(last.size() - 4), (QStringList{"和暦", "旧暦", "六曜", "二十四節気・雑節"}));
  EXPECT_TRUE(Item(menu, "和暦")->isChecked());
  Item(menu, "和暦")->trigger();
  EXPECT_EQ(year->toolTip(), QString());
}

}  // namespace
}  // namespace tz::testing
