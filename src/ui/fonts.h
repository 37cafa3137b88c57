// The window's fonts: the designed Japanese gothic where it is installed, otherwise
// another gothic whose half-width characters are exactly half as wide as the
// full-width ones, which the month title needs to line its figures up.
#pragma once

#include <QFont>
#include <QString>

namespace tz::ui {

// The family chosen for this run; looked up once.
const QString& GothicFamily();

// The gothic family at a size in points, as designed for 96 dpi.
QFont GothicFont(double points, bool bold = false);

// Whether a family is installed and draws "0" and the blank exactly half as wide as
// "日": such dual-width fonts are what Qt reports as proportional, so fixedPitch()
// cannot tell.
bool HasHalfWidthDigits(const QString& family);

}  // namespace tz::ui
