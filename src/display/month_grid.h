// The month page's 42 day cells, six weeks of seven days, Sunday first.
#pragma once

namespace tz {

struct App;

// Rewrites caption, colour, bold and tooltip of every cell for the year in the year
// box and the selected month; today's cell is bold.
void Disp_MonthGrid(App& app);

}  // namespace tz
