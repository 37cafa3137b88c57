// The icon the window carries itself: the program's icon at the smaller sizes.
#pragma once

#include <QIcon>

namespace tz::ui {

QIcon WindowIcon();

}  // namespace tz::ui
