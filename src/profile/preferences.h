// The settings kept between runs in the settings file: the window's top and left
// edges, the page shown and the style of the month title.
#pragma once

#include <cstdint>

#include "platform/window_placement.h"
#include "profile/ini.h"

namespace tz {

// The page shown (0 month page, 1 day page) and the month title's style (0 number,
// 1 traditional name).
struct PageModes {
  int16_t DispMode = 0;
  int16_t KanjiMode = 0;
};

// The two modes as the settings file gives them.
PageModes Pref_Load(const ProfileContext& ctx);
// Places the window where it was left, on the monitor it was left on or the one
// nearest to it, pulled back inside that monitor.
void RestoreWindowPosition(const ProfileContext& ctx, WindowPlacement& placement);
// Writes each setting that differs from the file, reading the file afresh each time.
void Pref_Save(const ProfileContext& ctx, WindowEdges edges, PageModes modes);

}  // namespace tz
