// Day numbers built without shaping are the very runs QTextLayout lays out, in
// every installed gothic, and are built so wherever the font leaves digits alone.
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>

#include "ui/digit_run.h"

namespace tz::ui {
namespace {

// The caption as a label lays it out: one line `width` wide whose top is at `top`.
QList<QGlyphRun> Shaped(const QRawFont& glyphs, const QString& caption, Qt::Alignment horizontal,
                        int width, qreal top) {
  // Every line the caption breaks into is placed, each below the last, so a caption too wide for
  // `width` comes back with digits at more than one height. IsTheRunTheLayoutGives compares this
  // result with what DigitRun builds.
  QTextLayout layout(caption);
  layout.setRawFont(glyphs);
  QTextOption option(horizontal | Qt::AlignTop);
  option.setWrapMode(QTextOption::WrapAnywhere);
  layout.setTextOption(option);
  layout.beginLayout();
  qreal y = top;
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(width);
    line.setPosition(QPointF(0, y));
    y += line.height();
  }
  layout.endLayout();
  return layout.glyphRuns();
}

// A text of 101 characters has exactly 100 neighbouring pairs, as many as there are pairs of
// digits, so with all 100 found each occurs once. A font that treats one pair specially, say "11",
// cannot slip past a trial with this text.
TEST(DigitRunTest, FontsAreTriedWithEveryPairOfDigits) {
  const QString sequence = QString::fromUtf16(kEveryDigitPair);
  ASSERT_EQ(sequence.size(), 101);
  for (char16_t a = u'0'; a <= u'9'; ++a)
    for (char16_t b = u'0'; b <= u'9'; ++b)
      EXPECT_TRUE(sequence.contains(QString(QChar(a)) + QChar(b))) << char(a) << char(b);
}

TEST(DigitRunTest, IsTheRunTheLayoutGives) {
  // None of them substitutes or moves a digit beside another.
  const char* const families[] = {
      "IPAGothic",        "TakaoGothic", "VL Gothic",  "Noto Sans Mono CJK JP",
      "Noto Sans CJK JP", "IPAexGothic", "DejaVu Sans"};
  // The captions are 0 to 99 and also 00 to 09, so 7 is tried both as "7" and as "07": 110 in all.
  QStringList captions;
  for (int n = 0; n < 100; ++n) {
    captions << QString::number(n);
    if (n < 10) captions << QStringLiteral("0") + QString::number(n);
  }
  int tried = 0;
  for (const char* family : families) {
    const QString name = QString::fromUtf8(family);
    if (!QFontDatabase::families().contains(name)) continue;
    const QRawFont font = QRawFont::fromFont(QFont(name));
    // Font matching may answer with a substitute, and a comparison under the wrong family name
    // would prove nothing.
    ASSERT_EQ(font.familyName(), name);
    int built = 0;
    for (int pixels : {8, 11, 16, 17, 21, 25, 32}) {
      QRawFont glyphs = font;
      glyphs.setPixelSize(pixels);
      for (Qt::Alignment horizontal : {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter})
        for (int width : {pixels, 2 * pixels - 1, 29, 33})
          for (qreal top : {0.0, -1.25, -2.5})
            for (const QString& caption : captions) {
              const std::optional<QGlyphRun> run =
                  DigitRun(glyphs, caption, horizontal, width, top);
              // Declining is allowed, since the label can still use the layout; the count of built
              // runs below catches a font for which DigitRun declines every time.
              if (!run) continue;
              ++built;
              const QList<QGlyphRun> shaped = Shaped(glyphs, caption, horizontal, width, top);
              // Must hold before shaped[0] is read.
              ASSERT_EQ(shaped.size(), 1);
              EXPECT_EQ(run->glyphIndexes(), shaped[0].glyphIndexes());
              ASSERT_EQ(run->positions(), shaped[0].positions())
                  << family << " " << pixels << "px \"" << caption.toStdString() << "\" in "
                  << width << " at " << top << ", alignment " << int(horizontal);
              EXPECT_EQ(run->rawFont(), glyphs);
            }
    }
    EXPECT_GT(built, 0) << family;
    ++tried;
  }
  if (tried == 0) GTEST_SKIP() << "none of the gothics is installed";
}

TEST(DigitRunTest, LeavesAllElseToTheLayout) {
  QRawFont glyphs = QRawFont::fromFont(QFont(QStringLiteral("IPAGothic")));
  if (glyphs.familyName() != QStringLiteral("IPAGothic")) GTEST_SKIP() << "IPAGothic not installed";
  glyphs.setPixelSize(16);
  // This call is accepted, and each row below changes just one thing in it, so a refusal can only
  // come from that change.
  ASSERT_TRUE(DigitRun(glyphs, QStringLiteral("12"), Qt::AlignRight, 40, 0));
  const struct {
    const char* caption;
    Qt::Alignment horizontal;
    int width;
  } others[] = {
      {"", Qt::AlignRight, 40},     {"123", Qt::AlignRight, 40},
      {"1a", Qt::AlignRight, 40},   {"日", Qt::AlignRight, 40},
      {"12", Qt::AlignJustify, 40}, {"12", Qt::AlignRight | Qt::AlignAbsolute, 40},
      {"12", Qt::AlignRight, 16},  // exactly as wide as the line
      {"12", Qt::AlignRight, 10},
  };
  for (const auto& other : others)
    EXPECT_FALSE(
        DigitRun(glyphs, QString::fromUtf8(other.caption), other.horizontal, other.width, 0))
        << other.caption << " " << other.width;
  // A default-constructed QRawFont is invalid and has no glyphs to build from.
  EXPECT_FALSE(DigitRun(QRawFont(), QStringLiteral("12"), Qt::AlignRight, 40, 0));
}

}  // namespace
}  // namespace tz::ui
