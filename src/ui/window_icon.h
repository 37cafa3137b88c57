// The icon the window carries itself: the program's icon at the smaller sizes.
#pragma once

#include <QIcon>
#include <QImage>
#include <QList>
#include <QWidget>

namespace tz::ui {

// The icon's images, one per size, over the pixels the build decoded from the
// rendered PNGs: making the icon at start decodes nothing, so none of the PNG and
// zlib libraries' pages are read into memory for it.
QList<QImage> WindowIconImages();
QIcon WindowIcon();

// Gives the window its icon once its first frame is on the screen: the window
// manager takes the icon whenever it comes.
void SetWindowIconAfterFirstPaint(QWidget& window);

}  // namespace tz::ui
