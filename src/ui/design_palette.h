// The window's fixed colours. Its design fixes the colours of its text (black
// weekdays, red Sundays, blue Saturdays) and assumes the classic light system
// colours around them, so these are used whatever the desktop's theme.
#pragma once

#include <QPalette>

namespace tz::ui {

// The classic system colours: a light grey face, white text boxes, black text.
QPalette DesignPalette();

// Called before the QApplication is made: Qt then loads no platform theme for the
// desktop it finds (GTK's on GNOME and its relatives, KDE's on Plasma), only one
// that the user names in QT_QPA_PLATFORMTHEME, whose other settings then apply.
void LeaveOutDesktopTheme();

// Called once the QApplication is made: every window, tooltip and message box of
// the program takes the design's palette, also over one that a theme brings.
void UseDesignPalette();

}  // namespace tz::ui
