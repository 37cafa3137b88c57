// Roles and values for the hand-drawn widgets, so that a screen reader tells a
// label from a scroll bar and reads a bar's value.
#pragma once

#include "ui/side_thread.h"

namespace tz::ui {

// Registers the interfaces with Qt's accessibility; later calls do nothing.
void InstallAccessibility();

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
