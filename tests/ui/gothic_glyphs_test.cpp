// Captions drawn from the gothic's glyphs taken from the window font's engine look
// exactly as drawn with a font engine of their own size.
#include <gtest/gtest.h>

#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>

#include "ui/fonts.h"

namespace tz::ui {
namespace {

QFont Gothic(qreal points, QFont::Weight weight = QFont::Normal) {
  QFont font = GothicFont(points);
  font.setWeight(weight);
  return font;
}

// The caption laid out right-aligned, wrapped at `width`, with its top left at
// `at`: drawn with the font's own engine or, with `glyphs` valid, from them.
QImage Draw(const QString& caption, const QFont& font, const QRawFont& glyphs, qreal width,
            QPointF at, qreal ratio) {
  QTextLayout layout(caption, font);
  if (glyphs.isValid()) layout.setRawFont(glyphs);
  QTextOption option(Qt::AlignRight);
  option.setWrapMode(QTextOption::WrapAnywhere);
  layout.setTextOption(option);
  layout.beginLayout();
  qreal y = 0;
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(width);
    line.setPosition(QPointF(0, y));
    y += line.height();
  }
  layout.endLayout();
  QImage image(QSize(160, 200) * ratio, QImage::Format_RGB32);
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setPen(Qt::black);
  if (glyphs.isValid()) {
    for (const QGlyphRun& run : layout.glyphRuns()) painter.drawGlyphRun(at, run);
  } else {
    layout.draw(&painter, at);
  }
  return image;
}

TEST(GothicGlyphsTest, TakeTheSizeQtGivesTheFont) {
  // Every size a caption is drawn at or shrinks to, in quarter points.
  for (int quarters = 20; quarters <= 4 * 72; ++quarters) {
    const QFont font = Gothic(quarters / 4.0);
    const QRawFont glyphs = GothicGlyphs(font);
    ASSERT_TRUE(glyphs.isValid()) << quarters / 4.0;
    EXPECT_EQ(glyphs.pixelSize(), QRawFont::fromFont(font).pixelSize()) << quarters / 4.0;
  }
}

TEST(GothicGlyphsTest, OnlyForTheGothicAloneInItsRegularStyle) {
  QFont other(QStringLiteral("DejaVu Sans"));
  other.setPointSizeF(12);
  QFont withFallback = Gothic(12);
  withFallback.setFamilies({GothicFamily(), QStringLiteral("DejaVu Sans")});
  QFont italic = Gothic(12);
  italic.setItalic(true);
  for (const QFont& font : {other, withFallback, italic, Gothic(12, QFont::Bold)})
    EXPECT_FALSE(GothicGlyphs(font).isValid()) << font.toString().toStdString();
}

// As the labels draw them: from whole device pixels, in boxes as wide as the day
// page's name columns, its week line and the month's cells.
TEST(GothicGlyphsTest, DrawWhatTheFontsOwnEngineDraws) {
  const char* const captions[] = {"1",  "10",   "23",       "31",          "日",
                                  "土", "今日", "明々後日", "勤労感謝の日"};
  for (qreal points : {12.0, 14.25, 15.75}) {
    const QFont font = Gothic(points);
    for (qreal ratio : {1.0, 1.5, 2.0}) {
      for (QPoint device : {QPoint(0, 0), QPoint(3, 5), QPoint(7, 2)}) {
        for (qreal width : {18, 25, 145}) {
          for (const char* caption : captions) {
            SCOPED_TRACE(std::string(caption) + " at " + std::to_string(points) + " pt, ratio " +
                         std::to_string(ratio) + ", " + std::to_string(device.x()) + " px, " +
                         std::to_string(width) + " wide");
            const QString text = QString::fromUtf8(caption);
            const QPointF at = QPointF(device) / ratio;
            EXPECT_EQ(Draw(text, font, GothicGlyphs(font), width, at, ratio),
                      Draw(text, font, QRawFont(), width, at, ratio));
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace tz::ui
