// What the display procedures work on: the window's models, the view state, the
// holiday table with the law's switch, the clock and the printed calendar. The program owns these
// parts and hands them on.
#pragma once

#include "holiday/days_off.h"
#include "holiday/holy_list.h"
#include "koyomi/koyomi_book.h"
#include "platform/clock.h"
#include "window/frm_ca.h"
#include "window/view_state.h"

namespace tz {

struct DisplayContext {
  Frm_Ca& frm;
  ViewState& vs;
  const HolyList& holy;
  HolidayLaw& law;  // the data file's switch, and the days off worked out so far
  const Clock& clock;
  KoyomiBook& koyomi;  // the printed calendar's items, with its table and eras
};

}  // namespace tz
