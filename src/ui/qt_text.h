// Between the program's texts and Qt's, and between twips and Qt's logical pixels.
#pragma once

#include <QRect>
#include <QString>
#include <cmath>

#include "platform/controls.h"
#include "platform/text.h"

namespace tz::ui {

inline QString ToQString(const Text& text) {
  return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

inline Text ToText(const QString& text) { return text.toStdU16String(); }

// The window is laid out in logical pixels of 1/96 inch; Qt scales them on denser
// screens, so the layout never needs another factor.
inline constexpr double kTwipsPerPixel = 15.0;

inline int Pixels(int twips) { return static_cast<int>(std::lround(twips / kTwipsPerPixel)); }

inline QRect PixelRect(const TwipRect& r) {
  return QRect(Pixels(r.left), Pixels(r.top), Pixels(r.width), Pixels(r.height));
}

}  // namespace tz::ui
