// The printed calendar's facts on the pages: a line in each day's tooltip on the month
// page and one above the day page's number, and the era years in the year box's
// tooltip. With every item off they change nothing.
#pragma once

namespace tz {

struct DisplayContext;
struct KoyomiItems;

// After the holiday marks: each filled cell's tooltip gains the line of its facts.
void MarkMonthKoyomi(const DisplayContext& ctx);
// The day page's line: the era year and 旧暦, then 六曜, 節気 and 雑節.
void ShowDayKoyomi(const DisplayContext& ctx);
// The era years of the shown year, as the year box's tooltip.
void ShowYearEra(const DisplayContext& ctx);

// Switches the items to `items` and draws the page again.
void SetKoyomiItems(const DisplayContext& ctx, const KoyomiItems& items);

}  // namespace tz
