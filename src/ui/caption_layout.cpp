#include "ui/caption_layout.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QTextLine>
#include <QTextOption>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include "ui/digit_run.h"
#include "ui/fonts.h"

namespace tz::ui {
namespace {

// Below this the caption is drawn cut rather than unreadably small.
constexpr qreal kSmallestPoints = 5;
constexpr qreal kPointStep = 0.25;

qreal EmAscent(const QRawFont& raw) {
  const QByteArray os2 = raw.fontTable("OS/2");
  // sTypoAscender: in CJK fonts the top of the ideographic em box.
  constexpr int kTypoAscender = 68;
  if (os2.size() < kTypoAscender + 2 || raw.unitsPerEm() <= 0) return 0;
  int units = static_cast<qint16>((static_cast<uchar>(os2[kTypoAscender]) << 8) |
                                  static_cast<uchar>(os2[kTypoAscender + 1]));
  return units * raw.pixelSize() / raw.unitsPerEm();
}

qreal RoomAboveEm(const QRawFont& raw) {
  const qreal em = EmAscent(raw);
  return em > 0 ? std::max<qreal>(0, raw.ascent() - em) : 0;
}

// The glyphs' outlines, widened by a twenty-fourth of their em across, as
// FreeType's emboldening widens a glyph: the outlines and the bands around them,
// each to be filled by its own rule.
std::pair<QPainterPath, QPainterPath> BoldOutline(const QList<QGlyphRun>& runs) {
  QPainterPath outlines, bands;
  for (const QGlyphRun& run : runs) {
    const QRawFont font = run.rawFont();
    const QList<quint32> glyphs = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    QPainterPath outline;
    for (qsizetype i = 0; i < glyphs.size(); ++i)
      outline.addPath(font.pathForGlyph(glyphs[i]).translated(positions[i]));
    QPainterPathStroker band;
    band.setWidth(font.pixelSize() / 24);
    band.setJoinStyle(Qt::MiterJoin);
    outlines.addPath(outline);
    bands.addPath(band.createStroke(outline));
  }
  return {outlines, bands};
}

// How far ink at [first, last] moves to lie inside [0, room), as far as it fits.
int ShiftInto(int first, int last, int room) {
  if (last >= room) return std::max(room - 1 - last, -first);
  if (first < 0) return -first;
  return 0;
}

}  // namespace

QRect CaptionLayout::MeasureInk() const {
  // Room for glyphs that reach out of their lines on every side.
  const qreal lineHeight =
      glyphs_.isValid() ? glyphs_.ascent() + glyphs_.descent() : QFontMetricsF(font_).height();
  int margin = static_cast<int>(std::ceil(lineHeight));
  QSize logical = box_ + QSize(2 * margin, 2 * margin);
  const QSize pixels(static_cast<int>(std::ceil(logical.width() * ratio_)),
                     static_cast<int>(std::ceil(logical.height() * ratio_)));
  // In 32 bits a pixel, which Qt draws glyphs into faster than into 8. The captions
  // of a page share a few box sizes: the image of the last size is drawn into again,
  // which spares making an image and its paint engine for each caption.
  static QImage image;
  if (image.size() != pixels || image.devicePixelRatio() != ratio_) {
    image = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio_);
  }
  image.fill(0);
  {
    QPainter painter(&image);
    painter.setPen(Qt::black);
    Paint(painter, QPointF(margin, margin));
  }
  // Most rows are blank, and told so by comparing them with a blank row; in the
  // others, only the pixels outside the ink found so far are looked at.
  const int width = image.width(), height = image.height();
  const size_t rowBytes = width * sizeof(quint32);
  static std::vector<quint32> blank;
  if (blank.size() < size_t(width)) blank.resize(width);
  int left = width, right = -1, top = height, bottom = -1;
  for (int y = 0; y < height; ++y) {
    const quint32* row = reinterpret_cast<const quint32*>(image.constScanLine(y));
    if (std::memcmp(row, blank.data(), rowBytes) == 0) continue;
    int first = 0;
    while (first < left && row[first] == 0) ++first;
    int last = width - 1;
    while (last > right && row[last] == 0) --last;
    left = std::min(left, first);
    right = std::max(right, last);
    top = std::min(top, y);
    bottom = y;
  }
  if (right < 0) return QRect();
  int offset = static_cast<int>(std::lround(margin * ratio_));
  return QRect(QPoint(left, top), QPoint(right, bottom)).translated(-offset, -offset);
}

qreal HeadRoom(const QRawFont& glyphs) {
  // Each size of the gothic's glyphs is one raw font, which a page's captions share:
  // its tables are read once, not once for each caption.
  static QHash<QRawFont, qreal> known;
  auto found = known.constFind(glyphs);
  if (found != known.constEnd()) return *found;
  const qreal room = RoomAboveEm(glyphs);
  known.insert(glyphs, room);
  return room;
}

qreal HeadRoom(const QFont& font) {
  static QHash<QString, qreal> known;
  const QString key = font.key();
  auto found = known.constFind(key);
  if (found != known.constEnd()) return *found;
  const qreal room = RoomAboveEm(QRawFont::fromFont(font));
  known.insert(key, room);
  return room;
}

namespace {

// What a layout is made from; compared and hashed as it is, since a key spelled out
// as text would cost the month's captions more than their layouts found again.
struct CaptionKey {
  QString caption;
  QFont font;
  int horizontal;
  QSize box;
  qreal pixelRatio;
  bool bold;
  bool operator==(const CaptionKey&) const = default;
};

size_t qHash(const CaptionKey& key, size_t seed) {
  return qHashMulti(seed, key.caption, key.font, key.horizontal, key.box.width(), key.box.height(),
                    key.pixelRatio, key.bold);
}

}  // namespace

std::shared_ptr<const CaptionLayout> SharedCaptionLayout(const QString& caption, const QFont& font,
                                                         Qt::Alignment horizontal, QSize box,
                                                         qreal pixelRatio, bool bold) {
  // A window shows some hundred captions in all; more are let go all at once.
  constexpr qsizetype kMostKept = 1024;
  static QHash<CaptionKey, std::shared_ptr<const CaptionLayout>> kept;
  CaptionKey key{caption, font, int(horizontal), box, pixelRatio, bold};
  auto found = kept.constFind(key);
  if (found != kept.constEnd()) return *found;
  if (kept.size() >= kMostKept) kept.clear();
  auto layout =
      std::make_shared<const CaptionLayout>(caption, font, horizontal, box, pixelRatio, bold);
  kept.insert(std::move(key), layout);
  return layout;
}

CaptionLayout::CaptionLayout(const QString& caption, const QFont& font, Qt::Alignment horizontal,
                             QSize box, qreal pixelRatio, bool bold)
    : caption_(caption),
      horizontal_(horizontal),
      box_(box),
      ratio_(pixelRatio),
      font_(font),
      bold_(bold) {
  glyphs_ = GothicGlyphs(font_);
  for (QChar c : caption_)
    if (glyphs_.isValid() && !c.isSpace() && !glyphs_.supportsCharacter(c)) glyphs_ = QRawFont();
  if (Fits(font_.pointSizeF()) || font_.pointSizeF() <= kSmallestPoints) return;
  // Names joined by 、 in a box one character wide run on down the one column as
  // the font shrinks, instead of pairing up on lines as soon as two would fit.
  if (caption_.contains(u'、')) {
    bool column = layout_ && layout_->lineCount() > 1;
    for (int i = 0; column && i < layout_->lineCount(); ++i)
      column = layout_->lineAt(i).textLength() == 1;
    oneColumn_ = column;
  }
  // The largest size in steps of a quarter point that fits; wrapping makes the
  // needed size no simple ratio, so it is searched for.
  int fitting = static_cast<int>(std::ceil(kSmallestPoints / kPointStep));
  int failing = static_cast<int>(std::ceil(font.pointSizeF() / kPointStep));
  while (failing - fitting > 1) {
    int middle = (fitting + failing) / 2;
    (Fits(middle * kPointStep) ? fitting : failing) = middle;
  }
  // At the smallest size the caption is drawn cut, as far inside as it goes.
  Fits(fitting * kPointStep);
}

bool CaptionLayout::Fits(qreal points) {
  font_.setPointSizeF(points);
  if (glyphs_.isValid()) glyphs_ = GothicGlyphs(font_);
  LayOut(font_);
  ink_ = MeasureInk();
  const QSize room(static_cast<int>(std::lround(box_.width() * ratio_)),
                   static_cast<int>(std::lround(box_.height() * ratio_)));
  shift_ = ink_.isNull() ? QPoint()
                         : QPoint(ShiftInto(ink_.left(), ink_.right(), room.width()),
                                  ShiftInto(ink_.top(), ink_.bottom(), room.height()));
  return ink_.width() <= room.width() && ink_.height() <= room.height();
}

void CaptionLayout::LayOut(const QFont& font) {
  // The part of each line above the em box holds no ink of a Japanese gothic:
  // lines start at the em box instead, in whole device pixels so that the glyphs
  // are drawn as crisply as at the line's own top.
  const qreal room = glyphs_.isValid() ? HeadRoom(glyphs_) : HeadRoom(font);
  const qreal head = std::floor(room * ratio_) / ratio_;
  // Day numbers, most of a page's captions, are built as the layout would build
  // them where the font's digits need no shaping (a caption that runs down one
  // column holds a 、, never a day number).
  if (std::optional<QGlyphRun> digits =
          DigitRun(glyphs_, caption_, horizontal_, box_.width(), -head)) {
    layout_.reset();
    runs_ = {*digits};
  } else {
    Shape(font, head);
  }
  if (bold_) std::tie(boldOutline_, boldBand_) = BoldOutline(runs_);
}

void CaptionLayout::Shape(const QFont& font, qreal head) {
  layout_ = std::make_unique<QTextLayout>(caption_, font);
  if (glyphs_.isValid()) layout_->setRawFont(glyphs_);
  QTextOption option(horizontal_ | Qt::AlignTop);
  option.setWrapMode(QTextOption::WrapAnywhere);
  layout_->setTextOption(option);
  layout_->setCacheEnabled(true);
  layout_->beginLayout();
  qreal y = -head;
  for (QTextLine line = layout_->createLine(); line.isValid(); line = layout_->createLine()) {
    if (oneColumn_) line.setNumColumns(1, box_.width());
    else line.setLineWidth(box_.width());
    line.setPosition(QPointF(0, y));
    y += line.height() - head;
  }
  layout_->endLayout();
  // Measuring the ink and drawing both go by the glyphs where they are drawn
  // without the layout's font.
  if (bold_ || glyphs_.isValid()) runs_ = layout_->glyphRuns();
}

void CaptionLayout::Draw(QPainter& painter) const { Paint(painter, QPointF(shift_) / ratio_); }

void CaptionLayout::Paint(QPainter& painter, QPointF at) const {
  if (!bold_ && !glyphs_.isValid()) {
    layout_->draw(&painter, at);
    return;
  }
  if (!bold_) {
    for (const QGlyphRun& run : runs_) painter.drawGlyphRun(at, run);
    return;
  }
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.translate(at);
  const QColor color = painter.pen().color();
  painter.fillPath(boldOutline_, color);
  painter.fillPath(boldBand_, color);
  painter.restore();
}

QRectF CaptionLayout::ink() const {
  if (ink_.isNull()) return QRectF();
  QRect moved = ink_.translated(shift_);
  return QRectF(QPointF(moved.topLeft()) / ratio_, QSizeF(moved.size()) / ratio_);
}

}  // namespace tz::ui
