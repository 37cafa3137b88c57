// The icon the window carries itself: the program's icon at the smaller sizes.
#pragma once

#include <QIcon>
#include <QWidget>

namespace tz::ui {

QIcon WindowIcon();

// Gives the window its icon once its first frame is on the screen: reading and
// decoding the images is about a millisecond of the start-up, and the window
// manager takes the icon whenever it comes.
void SetWindowIconAfterFirstPaint(QWidget& window);

}  // namespace tz::ui
