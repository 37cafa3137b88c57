// The window's icon comes from the pixels the build compiled in: the same images,
// size for size and pixel for pixel, as decoding the rendered PNGs gives, so a
// change to the drawing reaches both alike.
#include <gtest/gtest.h>

#include <QColorSpace>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>

#include "ui/window_icon.h"

namespace tz::testing {
namespace {

// The PNGs of the window's sizes, decoded by Qt's own PNG reader. Left to pick its
// reader, it would load the image format plugins, and the window's test checks
// that the process holds none.
QList<QImage> DecodedPngs() {
  QList<QImage> images;
  for (const QString& path : QStringLiteral(TEZUCA_WINDOW_ICON_PNGS).split(u',')) {
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    images.append(reader.read());
    EXPECT_FALSE(images.back().isNull())
        << qPrintable(path) << ": " << qPrintable(reader.errorString());
  }
  return images;
}

TEST(WindowIconTest, ImagesAreWhatDecodingThePngsGives) {
  const QList<QImage> pngs = DecodedPngs();
  const QList<QImage> images = ui::WindowIconImages();
  ASSERT_EQ(images.size(), pngs.size());
  for (qsizetype i = 0; i < images.size(); ++i) {
    SCOPED_TRACE(pngs[i].width());
    EXPECT_EQ(images[i].size(), pngs[i].size());
    EXPECT_EQ(images[i].format(), pngs[i].format());
    EXPECT_TRUE(images[i].colorSpace() == pngs[i].colorSpace());
    EXPECT_TRUE(images[i] == pngs[i]);
  }
}

TEST(WindowIconTest, IconHoldsThePixmapOfEachPngAtItsSize) {
  const QIcon icon = ui::WindowIcon();
  QList<QSize> sizes;
  for (const QImage& png : DecodedPngs()) {
    SCOPED_TRACE(png.width());
    sizes.append(png.size());
    EXPECT_TRUE(icon.pixmap(png.size()).toImage() == QPixmap::fromImage(png).toImage());
  }
  EXPECT_EQ(icon.availableSizes(), sizes);
}

}  // namespace
}  // namespace tz::testing
