// The window icon's images as pixels compiled into the program: the build decodes
// the rendered PNGs with tezuca_icon_pixels and makes the source of
// WindowIconPixels() from them.
#pragma once

#include <QImage>
#include <span>

namespace tz::ui {

struct IconPixels {
  int width;
  int height;
  qsizetype bytes_per_line;
  QImage::Format format;
  const uchar* bits;
};

// One entry per size the window carries.
std::span<const IconPixels> WindowIconPixels();

}  // namespace tz::ui
