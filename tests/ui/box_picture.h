// Reading a picture of a text box: where its white inside the frame lies, and
// where the text's ink is.
#pragma once

#include <QImage>
#include <algorithm>
#include <utility>

namespace tz::testing {

inline bool Ink(QRgb pixel) { return qGray(pixel) < 192; }

// The box's white inside its frame, along the middle row: its first and last columns.
// The frame is as wide on the right as on the left, where no caret stands beside it.
inline std::pair<int, int> Inside(const QImage& image) {
  const int row = image.height() / 2;
  int left = 0;
  while (left < image.width() && qGray(image.pixel(left, row)) < 250) ++left;
  return {left, image.width() - 1 - left};
}

// Whether the column x has ink between the rows [top, bottom).
inline bool InkAt(const QImage& image, int x, int top, int bottom) {
  for (int y = std::max(top, 0); y < std::min(bottom, image.height()); ++y)
    if (Ink(image.pixel(x, y))) return true;
  return false;
}

// Whether any pixel of the columns [from, to) between the rows has ink.
inline bool InkIn(const QImage& image, int from, int to, int top, int bottom) {
  for (int x = std::max(from, 0); x < std::min(to, image.width()); ++x)
    if (InkAt(image, x, top, bottom)) return true;
  return false;
}

// How many runs of inked columns the columns [from, to) hold: one a glyph, where
// glyphs stand apart as full-width digits do.
inline int InkRuns(const QImage& image, int from, int to, int top, int bottom) {
  int runs = 0;
  bool inRun = false;
  for (int x = std::max(from, 0); x < std::min(to, image.width()); ++x) {
    const bool ink = InkAt(image, x, top, bottom);
    if (ink && !inRun) ++runs;
    inRun = ink;
  }
  return runs;
}

}  // namespace tz::testing
