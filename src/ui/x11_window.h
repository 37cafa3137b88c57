// What the calendar tells an X window manager beyond what Qt tells it: names that
// older readers of window names read right, and the window brought to the front
// when the program is started a second time, with the launcher's feedback of that
// start ended. Elsewhere than on X, Qt's own means.
#pragma once

#include <QByteArray>
#include <QWidget>

namespace tz::ui {

// The legacy window and icon names (WM_NAME, WM_ICON_NAME), which are Latin-1 text
// and which Qt fills with the caption's UTF-8 bytes, become `latinName` and
// `latinIconName`, and the icon name of today's readers (_NET_WM_ICON_NAME)
// `iconName`. Call before the window is first shown.
void NameTheWindow(QWidget& window, const QByteArray& latinName, const QByteArray& latinIconName,
                   const QString& iconName);

// Brings the window to the front and gives it the focus, out of the taskbar when it
// was minimised. `startupId` is the second start's startup notification id
// (DESKTOP_STARTUP_ID), "" without one: its time stamp tells the window manager
// that the user asked for this just now, and its launch feedback ends.
void BringToFront(QWidget& window, const QByteArray& startupId);

// Ends the launcher's feedback of this start, `startupId` (DESKTOP_STARTUP_ID), which
// shows no window: for a second start that could not hand its id to the running copy.
void EndLaunchFeedback(const QByteArray& startupId);

}  // namespace tz::ui
