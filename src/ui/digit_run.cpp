#include "ui/digit_run.h"

#include <QHash>
#include <QList>
#include <QPointF>
#include <QTextLayout>
#include <QTextLine>
#include <QTextOption>
#include <cmath>

namespace tz::ui {
namespace {

// Advances as QTextLayout adds them up, in 64ths of a pixel.
qint64 Fixed(qreal pixels) { return std::llround(pixels * 64); }

// The x positions of a run of the glyphs from `x`, each after the one before.
QList<QPointF> Positions(const QList<QPointF>& advances, qint64 x, qreal y) {
  QList<QPointF> positions;
  positions.reserve(advances.size());
  for (const QPointF& advance : advances) {
    positions << QPointF(x / 64.0, y);
    x += Fixed(advance.x());
  }
  return positions;
}

// Whether shaping leaves the font's digits as its character map and advances give
// them, beside any other digit: then a caption of digits needs no shaping.
bool DigitsArePlain(const QRawFont& glyphs) {
  static QHash<QRawFont, bool> known;
  auto found = known.constFind(glyphs);
  if (found != known.constEnd()) return *found;
  static const QString sequence = QString::fromUtf16(kEveryDigitPair);
  QTextLayout layout(sequence);
  layout.setRawFont(glyphs);
  QTextOption option(Qt::AlignLeft | Qt::AlignTop);
  option.setWrapMode(QTextOption::NoWrap);
  layout.setTextOption(option);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  line.setLineWidth(1 << 20);
  line.setPosition(QPointF(0, 0));
  layout.endLayout();
  const QList<QGlyphRun> runs = layout.glyphRuns();
  bool plain = false;
  if (runs.size() == 1) {
    const QList<quint32> indexes = glyphs.glyphIndexesForString(sequence);
    const QList<QPointF> advances =
        glyphs.advancesForGlyphIndexes(indexes, QRawFont::SeparateAdvances);
    plain = indexes.size() == sequence.size() && runs[0].glyphIndexes() == indexes &&
            runs[0].positions() == Positions(advances, 0, runs[0].positions().value(0).y());
  }
  known.insert(glyphs, plain);
  return plain;
}

}  // namespace

std::optional<QGlyphRun> DigitRun(const QRawFont& glyphs, const QString& caption,
                                  Qt::Alignment horizontal, int lineWidth, qreal top) {
  if (caption.isEmpty() || caption.size() > 2 || !glyphs.isValid()) return std::nullopt;
  for (QChar c : caption)
    if (c < u'0' || c > u'9') return std::nullopt;
  if (horizontal != Qt::AlignLeft && horizontal != Qt::AlignRight && horizontal != Qt::AlignHCenter)
    return std::nullopt;
  if (!DigitsArePlain(glyphs)) return std::nullopt;
  const QList<quint32> indexes = glyphs.glyphIndexesForString(caption);
  const QList<QPointF> advances =
      glyphs.advancesForGlyphIndexes(indexes, QRawFont::SeparateAdvances);
  qint64 width = 0;
  for (const QPointF& advance : advances) width += Fixed(advance.x());
  // A caption exactly as wide as its line is left to the layout, which decides
  // whether it wraps.
  const qint64 room = Fixed(lineWidth);
  if (width >= room) return std::nullopt;
  const qint64 x = horizontal == Qt::AlignLeft    ? 0
                   : horizontal == Qt::AlignRight ? room - width
                                                  : (room - width) / 2;
  const qreal y = (Fixed(top) + Fixed(glyphs.ascent())) / 64.0;
  QGlyphRun run;
  run.setRawFont(glyphs);
  run.setGlyphIndexes(indexes);
  run.setPositions(Positions(advances, x, y));
  return run;
}

}  // namespace tz::ui
