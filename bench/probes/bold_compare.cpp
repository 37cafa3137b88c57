// Today's bold number five ways beside each other, at 96 and 192 dpi, each laid
// out as a month cell lays it out: the family's own bold face, the bold the
// program draws (the regular glyphs' outlines widened), the regular face
// emboldened by the font engine (Qt's synthetic bold), a double strike (the
// regular drawn twice, one device pixel apart) and the regular face. Prints how far
// each differs from the real bold over the numbers 1 to 31, and writes a zoomed
// picture of a few of them.
//
//   tezuca_bold_compare [FAMILY] [PICTURE.png]
#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <iterator>
#include <cstdio>

#include "ui/caption_layout.h"
#include "ui/fonts.h"

namespace {

enum class Kind { kRealBold, kDrawn, kSynthetic, kDoubleStrike, kRegular };
constexpr Kind kKinds[] = {Kind::kRealBold, Kind::kDrawn, Kind::kSynthetic, Kind::kDoubleStrike,
                           Kind::kRegular};
constexpr const char* kNames[] = {"real bold", "drawn now (outline)", "synthetic bold",
                                  "double strike", "regular"};
// A month cell's box, and the page's white around it.
const QSize kCell(18, 17);
const QSize kBox(26, 22);
const QPoint kCellAt(4, 3);

// The regular face emboldened by the font engine: naming the style of the face the
// font resolves to keeps that face, and the weight asked for above its own is drawn
// emboldened.
QFont SyntheticBold(const QFont& font) {
  QFont bold = font;
  bold.setStyleName(QFontInfo(font).styleName());
  bold.setWeight(QFont::Bold);
  return bold;
}

// The number as a month cell of 12 points draws it, black on white.
QImage Draw(const QString& text, const QFont& regular, Kind kind, qreal ratio) {
  QFont font = regular;
  if (kind == Kind::kRealBold) font.setWeight(QFont::Bold);
  if (kind == Kind::kSynthetic) font = SyntheticBold(regular);
  const tz::ui::CaptionLayout layout(text, font, Qt::AlignRight, kCell, ratio,
                                     kind == Kind::kDrawn);
  QImage image(kBox * ratio, QImage::Format_RGB32);
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setPen(Qt::black);
  painter.translate(kCellAt);
  layout.Draw(painter);
  if (kind == Kind::kDoubleStrike) {
    painter.translate(1 / ratio, 0);
    layout.Draw(painter);
  }
  return image;
}

double Ink(QRgb pixel) { return 255 - qGray(pixel); }

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  int qtArgc = 1;
  QGuiApplication application(qtArgc, argv);
  const QString family = argc > 1 ? QString::fromUtf8(argv[1]) : tz::ui::GothicFamily();
  QFont regular(family);
  regular.setPointSizeF(12);

  const QStringList shown = {QStringLiteral("8"), QStringLiteral("10"), QStringLiteral("23"),
                             QStringLiteral("31")};
  constexpr int kZoom = 8, kGap = 12, kLabel = 150;
  const int blockWidth = shown.size() * (kBox.width() * kZoom + kGap);
  QImage sheet(kLabel + 2 * blockWidth + kGap,
               30 + std::size(kKinds) * (kBox.height() * kZoom + kGap), QImage::Format_RGB32);
  sheet.fill(QColor(235, 235, 235));
  QPainter sheetPainter(&sheet);
  sheetPainter.setFont(QFont(QStringLiteral("DejaVu Sans"), 9));

  std::printf("%s, the numbers 1 to 31 at 12 points:\n", family.toUtf8().constData());
  for (int r = 1; r <= 2; ++r) {
    double difference[std::size(kKinds)] = {}, ink[std::size(kKinds)] = {};
    for (int day = 1; day <= 31; ++day) {
      const QImage real = Draw(QString::number(day), regular, Kind::kRealBold, r);
      for (Kind kind : kKinds) {
        const QImage image = Draw(QString::number(day), regular, kind, r);
        for (int y = 0; y < image.height(); ++y)
          for (int x = 0; x < image.width(); ++x) {
            difference[int(kind)] += std::abs(Ink(image.pixel(x, y)) - Ink(real.pixel(x, y)));
            ink[int(kind)] += Ink(image.pixel(x, y));
          }
      }
    }
    for (Kind kind : {Kind::kDrawn, Kind::kSynthetic, Kind::kDoubleStrike, Kind::kRegular})
      std::printf(
          "  %3d dpi  %-22s differs from the real bold by %5.1f %% of its ink; ink %.2f x\n",
          96 * r, kNames[int(kind)], 100 * difference[int(kind)] / ink[0], ink[int(kind)] / ink[0]);

    const int left = kLabel + (r - 1) * blockWidth;
    sheetPainter.drawText(left, 18, QStringLiteral("%1 dpi, %2x").arg(96 * r).arg(kZoom / r));
    for (Kind kind : kKinds) {
      const int top = 30 + int(kind) * (kBox.height() * kZoom + kGap);
      if (r == 1) sheetPainter.drawText(6, top + kBox.height() * kZoom / 2, kNames[int(kind)]);
      for (int c = 0; c < shown.size(); ++c) {
        QImage image = Draw(shown[c], regular, kind, r);
        image.setDevicePixelRatio(1);
        sheetPainter.drawImage(
            QPoint(left + c * (kBox.width() * kZoom + kGap), top),
            image.scaled(kBox * kZoom, Qt::IgnoreAspectRatio, Qt::FastTransformation));
      }
    }
  }
  sheetPainter.end();
  if (argc > 2 && !sheet.save(QString::fromUtf8(argv[2]))) return 1;
  return 0;
}
