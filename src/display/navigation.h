// Moving through the calendar: month steps on the month bar, the year box checked at
// every change of its text, and day steps by clicks on the big day number.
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

}  // namespace tz
