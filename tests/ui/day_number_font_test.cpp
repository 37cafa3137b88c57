// The day page's big number draws a plain "0" also where the window's gothic has a
// slashed one, taking the digits from an installed gothic whose zero is plain.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QGlyphRun>
#include <QTextLayout>

#include "ui/fonts.h"

namespace tz::ui {
namespace {

// The family that really draws the "0" of "30" in the font, after Qt's fallbacks.
QString FamilyDrawingZero(const QFont& font) {
  QTextLayout layout(QStringLiteral("30"), font);
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
  for (const QGlyphRun& run : layout.glyphRuns(1, 1)) return run.rawFont().familyName();
  return QString();
}

TEST(DayNumberFontTest, SlashedZerosAreDrawnFromAPlainGothic) {
  struct Case {
    const char* gothic;
    bool slashed;
  } cases[] = {
      {"IPAGothic", true},
      {"VL Gothic", true},
      {"TakaoGothic", true},
      {"Noto Sans Mono CJK JP", false},
  };
  int tried = 0;
  for (const Case& c : cases) {
    const QString gothic = QString::fromUtf8(c.gothic);
    if (QFontInfo(QFont(gothic)).family() != gothic) continue;  // not installed here
    SCOPED_TRACE(c.gothic);
    ++tried;
    EXPECT_EQ(HasPlainZero(gothic), !c.slashed);
    QFont font = DayNumberFont(72, gothic);
    QString drawing = FamilyDrawingZero(font);
    EXPECT_TRUE(HasPlainZero(drawing)) << drawing.toStdString();
    // A gothic with a plain zero keeps its own digits: that window is unchanged.
    if (!c.slashed) {
      EXPECT_EQ(font.families(), QStringList{gothic});
      EXPECT_EQ(drawing, gothic);
    }
  }
  if (tried == 0) GTEST_SKIP() << "none of the gothics is installed";
}

}  // namespace
}  // namespace tz::ui
