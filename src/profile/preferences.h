// The settings kept between runs in the settings file: the window's top and left
// edges, the page shown and the style of the month title.
#pragma once

#include "display/view_state.h"
#include "platform/window_placement.h"
#include "profile/ini.h"

namespace tz {

// Sets DispMode and KanjiMode from the settings file.
void Pref_Load(const ProfileContext& ctx, ViewState& vs);
// Places the window where it was left, pulled back inside the screen.
void Pref_RestorePosition(const ProfileContext& ctx, WindowPlacement& window);
// Writes each setting that differs from the file, reading the file afresh each time.
void Pref_Save(const ProfileContext& ctx, const WindowPlacement& window, const ViewState& vs);

}  // namespace tz
