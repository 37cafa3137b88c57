#include "app/input_map.h"

#include <cstdlib>

#include "app/app.h"
#include "display/koyomi_marks.h"
#include "display/navigation.h"
#include "display/redraw.h"
#include "platform/controls.h"

namespace tz {

void BindControlEvents(App& app) {
  Frm_Ca& frm = app.frm;
  const DisplayContext& display = app.display;
  frm.Vsc_Year.Change = [&display] { Vsc_Year_Change(display); };
  frm.Txt_Year.Change = [&display] { Txt_Year_Change(display); };
  frm.Vsc_Month.Change = [&display] { Vsc_Month_Change(display); };
  frm.Cmd_Ca.Click = [&display] { Cmd_Ca_Click(display); };
  frm.Cmd_Disp.Click = [&display] { Cmd_Disp_Click(display); };
  frm.Lbl_Date.MouseUp = [&display](int button) { Lbl_Date_MouseUp(display, button); };
}

namespace {

// The days that an arrow key moves the selected day by: a day or a week.
int DaysOfArrow(Key key) {
  switch (key) {
    case Key::kLeft: return -1;
    case Key::kRight: return +1;
    case Key::kUp: return -7;
    case Key::kDown: return +7;
    default: return 0;
  }
}

}  // namespace

bool PressKey(App& app, Key key, KeyFocus focus, bool repeated) {
  Frm_Ca& frm = app.frm;
  const DisplayContext& display = app.display;
  switch (key) {
    // Wherever the focus stands: Page Up and Page Down step the month as the month
    // arrows do, Home shows today's month.
    case Key::kPageUp: frm.Vsc_Month.UserStep(-1); return true;
    case Key::kPageDown: frm.Vsc_Month.UserStep(+1); return true;
    case Key::kHome: RunEvent("Key", "Home", [&display] { ShowToday(display); }); return true;
    case Key::kLeft:
    case Key::kRight:
    case Key::kUp:
    case Key::kDown: {
      const int days = DaysOfArrow(key);
      if (focus == KeyFocus::kMonthDay) {
        RunEvent("Key", "Arrow", [&display, days] { StepSelectedDay(display, days); });
        return true;
      }
      // The day number steps as its clicks do: the left button's next day, the
      // right's previous one.
      if (focus == KeyFocus::kDayNumber && (days == 1 || days == -1)) {
        frm.Lbl_Date.UserMouseUp(days > 0 ? 1 : 2);
        return true;
      }
      return false;
    }
    // Opens the selected day's page, once for a key held down.
    case Key::kEnter:
    case Key::kSpace:
      if (focus != KeyFocus::kMonthDay || repeated) return false;
      RunEvent("Key", "Open", [&display] { OpenSelectedDay(display); });
      return true;
  }
  return false;
}

void TurnWheel(App& app, Page page, int notches) {
  // The wheel steps a page as the user would: the month page by the month arrows, the
  // day page by the clicks on its number (left for the next day).
  Frm_Ca& frm = app.frm;
  for (int i = 0; i < std::abs(notches); ++i) {
    if (page == Page::kMonth) frm.Vsc_Month.UserStep(notches > 0 ? +1 : -1);
    else frm.Lbl_Date.UserMouseUp(notches > 0 ? 1 : 2);
  }
}

void CheckKoyomiItem(App& app, bool KoyomiItems::*item, bool on) {
  KoyomiItems items = app.koyomi.items;
  items.*item = on;
  RunEvent("Menu", "Koyomi", [&] { SetKoyomiItems(app.display, items); });
}

void ClockMoved(App& app) {
  RunEvent("Clock", "Today", [&app] { FollowToday(app.display); });
}

}  // namespace tz
