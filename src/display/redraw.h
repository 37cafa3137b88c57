// Turning the view state into the display: the month title and month length, the
// two buttons, which page shows, and the year box kept in step with the year bar.
#pragma once

#include "platform/text.h"

namespace tz {

struct DisplayContext;
struct Frm_Ca;

// The year that the title's month and the month page belong to: the year box's year,
// or, while the box holds a text that names no year, the last year it accepted.
int ShownYear(const Frm_Ca& frm);

void Month_Refresh(const DisplayContext& ctx);
void Disp_Redraw(const DisplayContext& ctx);
void Vsc_Year_Change(const DisplayContext& ctx);
void Cmd_Ca_Click(const DisplayContext& ctx);
void Cmd_Disp_Click(const DisplayContext& ctx);
// Today has become another day, or may have (midnight, the clock or the time zone
// set): the page shown is drawn again as a step draws it, so that the bold day,
// 今日 and the other distance words follow the clock. What is selected stays.
void FollowToday(const DisplayContext& ctx);

// The title of month 1..12: its number right-aligned in four characters and "月", or
// its traditional name.
Text MonthTitle(int month, int kanjiMode);

}  // namespace tz
