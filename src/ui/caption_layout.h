// How a label lays out its caption: wrapped between any two characters at the
// box's width (names in a one-character column stay one to a line), lines from the top down, and
// placed by where the glyphs really put ink, so that a font with a tall line (Noto CJK's is nearly
// one and a half em) neither pushes the glyphs out of the box nor onto the label below.
#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QPainterPath>
#include <QRawFont>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QTextLayout>
#include <memory>

class QPainter;

namespace tz::ui {

class CaptionLayout {
 public:
  // The caption in a box of `box` logical pixels with its top left at (0, 0),
  // drawn on a device of `pixelRatio` device pixels to the logical one. The font
  // keeps its size where the glyphs fit the box and shrinks where they do not.
  // Bold is drawn from the font's own regular glyphs, their outlines widened: a
  // bold face of its own, or one emboldened by the font engine, would cost a
  // further font engine for the one number that is drawn in bold.
  CaptionLayout(const QString& caption, const QFont& font, Qt::Alignment horizontal, QSize box,
                qreal pixelRatio, bool bold = false);

  void Draw(QPainter& painter) const;

  // The font drawn with: the one given unless it had to shrink.
  const QFont& font() const { return font_; }
  // The device pixels that take ink, in logical pixels from the box's top left.
  QRectF ink() const;

 private:
  // Lays the caption out at the size and moves its ink inside the box as far as it
  // goes; whether it fits whole.
  bool Fits(qreal points);
  void LayOut(const QFont& font);
  // Lays the caption out with QTextLayout, each line moved up by `head` so that it
  // starts at its em box.
  void Shape(const QFont& font, qreal head);
  // The device pixels that take ink when the caption is drawn at (0, 0).
  QRect MeasureInk() const;
  // Draws the caption with the box's top left at `at`, in the painter's pen.
  void Paint(QPainter& painter, QPointF at) const;

  QString caption_;
  Qt::Alignment horizontal_;
  QSize box_;
  qreal ratio_;
  QFont font_;
  bool bold_;
  // The gothic's glyphs at the font's size, where they draw the whole caption:
  // laid out and drawn from them, the caption needs no font engine of its own.
  QRawFont glyphs_;
  std::unique_ptr<QTextLayout> layout_;
  QList<QGlyphRun> runs_;                // where drawn from `glyphs_` or in bold
  QPainterPath boldOutline_, boldBand_;  // what bold fills, at the layout's origin
  QPoint shift_;                         // device pixels moved to bring the ink inside the box
  QRect ink_;                            // device pixels, before the shift
  bool oneColumn_ = false;               // one character to a line, however small the font
};

// The layout of a caption, made once for each caption, font, alignment, box and
// pixel ratio and shared by every label that draws it: a month step draws the
// same day numbers in other cells, and lays out only the captions not drawn before.
std::shared_ptr<const CaptionLayout> SharedCaptionLayout(const QString& caption, const QFont& font,
                                                         Qt::Alignment horizontal, QSize box,
                                                         qreal pixelRatio, bool bold = false);

// How far a font's line reaches above the top of its em box, the square that
// holds its full-width glyphs, in logical pixels; 0 when the font does not say.
qreal HeadRoom(const QFont& font);

}  // namespace tz::ui
