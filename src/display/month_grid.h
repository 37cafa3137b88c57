// The month page's 42 day cells, six weeks of seven days, Sunday first.
#pragma once

namespace tz {

struct DisplayContext;

// Rewrites caption, colour, bold and tooltip of every cell for the year in the year
// box and the selected month; today's cell is bold.
void Disp_MonthGrid(const DisplayContext& ctx);

// The cell that shows the selected day on the month page drawn now.
int SelectedCell(const DisplayContext& ctx);

}  // namespace tz
