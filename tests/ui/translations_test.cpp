// Qt's own texts read in Japanese whatever the locale: the context menus of the
// year and month boxes, and what a screen reader reads. They are loaded as the
// first of these opens, not at start; each test runs in a process of its own.
#include <QAccessible>
#include <QAction>
#include <QLocale>
#include <QMenu>
#include <memory>

#include "ui/translations.h"
#include "window_fixture.h"

namespace tz::testing {
namespace {

using TranslationsTest = WindowTest;

// The caller owns the menu that createStandardContextMenu returns, so the unique_ptr frees it once
// the texts are copied. Separators carry no text and are left out. A shortcut follows the entry's
// name after a tab, and section keeps what stands before the tab.
QStringList ActionTexts(QLineEdit* box) {
  std::unique_ptr<QMenu> menu(box->createStandardContextMenu());
  QStringList texts;
  for (QAction* action : menu->actions())
    if (!action->isSeparator()) texts << action->text().section(u'\t', 0, 0);
  return texts;
}

TEST_F(TranslationsTest, BoxMenusReadInJapaneseUnderAnEnglishLocale) {
  // A default-constructed QLocale takes the default of that moment, so this must come before
  // setDefault to have something to put back.
  const QLocale before;
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  Open();
  // Read before the load: it shows that the texts start out English, and it is what the Japanese
  // menus are compared with below.
  const QStringList english = ActionTexts(Box("Txt_Year"));
  ASSERT_TRUE(english.contains(QStringLiteral("&Paste"))) << english.join(u' ').toStdString();

  ASSERT_TRUE(ui::LoadQtJapanese());
  const QStringList year = ActionTexts(Box("Txt_Year"));
  EXPECT_TRUE(year.contains(QStringLiteral("貼り付け(&P)"))) << year.join(u' ').toStdString();
  EXPECT_TRUE(year.contains(QStringLiteral("元に戻す(&U)"))) << year.join(u' ').toStdString();
  const QStringList month = ActionTexts(Box("Txt_Month"));
  EXPECT_TRUE(month.contains(QStringLiteral("コピー(&C)"))) << month.join(u' ').toStdString();
  // Any entry still found in the English list was left untranslated.
  for (const QString& text : year + month)
    EXPECT_FALSE(english.contains(text)) << text.toStdString();
  QLocale::setDefault(before);
}

// Looks the text up anew on each call and gives back the English source text while no translation
// is installed, so it tells whether the load has happened.
QString Paste() { return QCoreApplication::translate("QLineEdit", "&Paste"); }

TEST_F(TranslationsTest, LoadedWhenABoxMenuOpens) {
  const QLocale before;
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  Open();
  ASSERT_EQ(Paste(), QStringLiteral("&Paste"));
  QLineEdit* year = Box("Txt_Year");
  QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2), year->mapToGlobal(QPoint(2, 2)));
  QApplication::sendEvent(year, &event);
  QMenu* menu = nullptr;
  // The menu is looked up again on each turn, since it may not exist yet when the event returns.
  ASSERT_TRUE(QTest::qWaitFor([&] {
    menu = window->findChild<QMenu*>(QStringLiteral("KoyomiMenu"));
    return menu && menu->isVisible();
  }));
  QStringList texts;
  for (QAction* action : menu->actions()) texts << action->text().section(u'\t', 0, 0);
  EXPECT_TRUE(texts.contains(QStringLiteral("貼り付け(&P)"))) << texts.join(u' ').toStdString();
  menu->close();
  QLocale::setDefault(before);
}

TEST(TranslationsForScreenReaders, LoadedWhenAccessibilityTurnsOn) {
  ui::LoadQtJapaneseForScreenReaders();
  // Still English here, so the call above has only prepared the load; setActive(true) is what
  // brings it about.
  ASSERT_EQ(Paste(), QStringLiteral("&Paste"));
  QAccessible::setActive(true);
  EXPECT_EQ(Paste(), QStringLiteral("貼り付け(&P)"));
  QAccessible::setActive(false);
}

}  // namespace
}  // namespace tz::testing
