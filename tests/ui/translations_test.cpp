// Qt's own texts read in Japanese whatever the locale: the context menus of the
// year and month boxes.
#include <QAction>
#include <QLocale>
#include <QMenu>
#include <memory>

#include "ui/translations.h"
#include "window_fixture.h"

namespace tz::testing {
namespace {

using TranslationsTest = WindowTest;

QStringList ActionTexts(QLineEdit* box) {
  std::unique_ptr<QMenu> menu(box->createStandardContextMenu());
  QStringList texts;
  for (QAction* action : menu->actions())
    if (!action->isSeparator()) texts << action->text().section(u'\t', 0, 0);
  return texts;
}

TEST_F(TranslationsTest, BoxMenusReadInJapaneseUnderAnEnglishLocale) {
  const QLocale before;
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  Open();
  const QStringList english = ActionTexts(Box("Txt_Year"));
  ASSERT_TRUE(english.contains(QStringLiteral("&Paste"))) << english.join(u' ').toStdString();

  ASSERT_TRUE(ui::LoadQtJapanese());
  const QStringList year = ActionTexts(Box("Txt_Year"));
  EXPECT_TRUE(year.contains(QStringLiteral("貼り付け(&P)"))) << year.join(u' ').toStdString();
  EXPECT_TRUE(year.contains(QStringLiteral("元に戻す(&U)"))) << year.join(u' ').toStdString();
  const QStringList month = ActionTexts(Box("Txt_Month"));
  EXPECT_TRUE(month.contains(QStringLiteral("コピー(&C)"))) << month.join(u' ').toStdString();
  for (const QString& text : year + month)
    EXPECT_FALSE(english.contains(text)) << text.toStdString();
  QLocale::setDefault(before);
}

}  // namespace
}  // namespace tz::testing
