// Roles and values for the hand-drawn widgets, so that a screen reader tells a
// label from a scroll bar and reads a bar's value.
#pragma once

#include <QAccessible>
#include <QString>

#include "ui/side_thread.h"

class QWidget;

namespace tz::ui {

// Registers the interfaces with Qt's accessibility; later calls do nothing.
void InstallAccessibility();

// Tells a screen reader of a change that no control with the focus tells, as a
// notification of the window's that shows for a moment. Outlives no window.
class Announcer {
 public:
  explicit Announcer(QWidget* window);
  ~Announcer();
  void Say(const QString& text);

  Announcer(const Announcer&) = delete;
  Announcer& operator=(const Announcer&) = delete;

 private:
  QAccessible::Id id_ = 0;
};

// On the desktops where Qt's accessibility speaks AT-SPI over D-Bus (X11, Wayland),
// Qt connects to the session bus when a window first asks whether assistive
// technology listens, and the window waits for it. This opens that same connection
// on a thread of its own while the window is being made; Qt then finds it open.
// Make it after the application, before the window.
class AccessibilityBusConnector {
 public:
  AccessibilityBusConnector();
  ~AccessibilityBusConnector();
  AccessibilityBusConnector(const AccessibilityBusConnector&) = delete;
  AccessibilityBusConnector& operator=(const AccessibilityBusConnector&) = delete;

 private:
  SideThread thread_;
};

}  // namespace tz::ui
