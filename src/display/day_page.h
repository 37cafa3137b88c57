// The day page: the selected day in large figures, its weekday, its holiday or
// substitute holiday (from the year's days off when the holiday law is on), and how far
// it lies from today.
#pragma once

#include "platform/text.h"

namespace tz {

struct DisplayContext;

void Disp_Day(const DisplayContext& ctx);

// "一昨日" … "明々後日" for -2 … 3 days from today, "" otherwise.
Text DistanceWord(int days);

}  // namespace tz
