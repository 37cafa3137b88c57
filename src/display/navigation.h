// Moving through the calendar: month steps on the month bar, the year box checked at
// every change of its text, and day steps by clicks on the big day number.
#pragma once

namespace tz {

struct App;
class TextBox;

void Vsc_Month_Change(App& app);
void Txt_Year_Change(App& app);
// Deletes the character before the caret; fails with the caret at the start.
void Txt_DelPrev(TextBox& box);
// 1 left button: next day; 2 right button: previous day; any other: nothing.
void Lbl_Date_MouseUp(App& app, int button);

}  // namespace tz
