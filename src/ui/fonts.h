// The window's fonts: the designed Japanese gothic where it is installed, otherwise
// another gothic whose half-width characters are exactly half as wide as the
// full-width ones, which the month title needs to line its figures up; among
// those, one with a plain "0" where one is installed.
#pragma once

#include <QFont>
#include <QRawFont>
#include <QString>

#include "ui/side_thread.h"

namespace tz::ui {

// The family chosen for this run; looked up once.
const QString& GothicFamily();

// The gothic family at a size in points, as designed for 96 dpi.
QFont GothicFont(double points);

// The font of the day page's big number: the gothic's, unless the gothic's "0" is
// slashed or dotted (IPAGothic, VL Gothic, Takao), when the digits come from the
// first installed Japanese gothic whose "0" is plain, if there is one.
QFont DayNumberFont(double points, const QString& gothic = GothicFamily());

// The gothic's glyphs at the size of a font of the gothic alone, in its regular
// style, taken from the window font's engine; invalid for any other font. Each
// font engine Qt makes has fontconfig match the font again, which costs more than
// laying out and drawing all of a month's captions; these share the face, the
// settings and one glyph cache for each size.
QRawFont GothicGlyphs(const QFont& font);

// Whether a family is installed and draws "0" and the blank exactly half as wide as
// "日": such dual-width fonts are what Qt reports as proportional, so fixedPitch()
// cannot tell.
bool HasHalfWidthDigits(const QString& family);

// Whether the family is installed and its "0" is plain, without a slash or a dot in
// its middle.
bool HasPlainZero(const QString& family);

// Loads the system's font configuration (fontconfig's files and caches) on a thread
// of its own, so that it is ready when the first font is looked up instead of being
// loaded then. It needs nothing from Qt: made first in main, it runs while the
// application connects to the display. Wait before anything uses a font.
class FontConfigLoader {
 public:
  FontConfigLoader();
  ~FontConfigLoader();
  FontConfigLoader(const FontConfigLoader&) = delete;
  FontConfigLoader& operator=(const FontConfigLoader&) = delete;
  void Wait();

 private:
  SideThread thread_;
};

}  // namespace tz::ui
