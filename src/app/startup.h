// The frame of a run: start-up before the window shows, and the close.
#pragma once

#include "platform/text.h"

namespace tz {

struct App;

// Refuses a second instance (false: show nothing and end), works out the two file
// paths, loads the settings and the holiday table, and prepares the window with
// Form_Load; the caller then shows it.
bool Main(App& app);
// The caption's words after the program's name: " Ver0.12" for version 0.12.
Text CaptionVersion();
// Caption, colours, position, today's date as the selection, the first page.
void Form_Load(App& app);
// The window is about to close, for whatever reason: saves what changed, and shows
// one warning naming the file and the cause when a setting could not be kept.
void Form_QueryUnload(App& app);

}  // namespace tz
