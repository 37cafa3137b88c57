// Moving through the calendar: month steps on the month bar, the year box checked at
// every change of its text, day steps by clicks on the big day number or by the keys
// on the month page's days, and the way back to today.
#pragma once

namespace tz {

struct DisplayContext;
class TextBox;

void Vsc_Month_Change(const DisplayContext& ctx);
void Txt_Year_Change(const DisplayContext& ctx);
// Deletes the character before the caret; fails with the caret at the start.
void Txt_DelPrev(TextBox& box);
// 1 left button: next day; 2 right button: previous day; any other: nothing.
void Lbl_Date_MouseUp(const DisplayContext& ctx, int button);
// Moves the selected day, the one the month page's keyboard focus stands on, by
// `days` (±1 a day, ±7 a week). A move out of the shown month takes the month arrow's
// step there and lands on the day it reached; a step the arrows would refuse leaves
// everything as it was.
void StepSelectedDay(const DisplayContext& ctx, int days);
// Opens the day page on the selected day, as the page button does from the month page.
void OpenSelectedDay(const DisplayContext& ctx);
// Shows today's month, on the day page today, by the ways the user has: today's year
// written into the year box as if typed there, then the month arrows' steps within
// that year, then the day.
void ShowToday(const DisplayContext& ctx);

}  // namespace tz
