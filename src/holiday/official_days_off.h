// A year's days off as the official list gives them, for the years it lists.
#pragma once

#include "holiday/days_off.h"
#include "holiday/official_list.h"

namespace tz {

// The list's days of `year` with their names; a day it names "休日" is named as the
// rule of the law that makes it, "振替休日" or "国民の休日", worked out from the
// list's other days, and keeps "休日" when neither rule does.
DaysOff OfficialDaysOff(const OfficialList& list, int year);

}  // namespace tz
