// Holiday marks of the month page, found among the cells the grid has just filled, or
// taken from the year's days off when the data file switches the holiday law on.
#pragma once

#include "platform/text.h"

namespace tz {

struct DisplayContext;
class Label;

// Colours each holiday of the shown month and adds its name to the cell's tooltip; a
// fixed-day or equinox holiday on a Sunday makes the Monday after it "振替休日". Under the
// law, each day off of the month gets its names instead.
void Disp_MonthHoly(const DisplayContext& ctx);

// Adds a name to a cell's tooltip, after "、" when it already holds one.
void Tip_Add(Label& label, const Text& text);

}  // namespace tz
