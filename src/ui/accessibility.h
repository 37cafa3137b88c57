// Roles and values for the hand-drawn widgets, so that a screen reader tells a
// label from a scroll bar and reads a bar's value.
#pragma once

namespace tz::ui {

// Registers the interfaces with Qt's accessibility; later calls do nothing.
void InstallAccessibility();

}  // namespace tz::ui
