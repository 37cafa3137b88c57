#include "display/month_grid.h"

#include <cstdio>

#include "display/display_context.h"
#include "display/redraw.h"
#include "platform/dates.h"

namespace tz {

void Disp_MonthGrid(const DisplayContext& ctx) {
  Frm_Ca& frm = ctx.frm;
  int month = ctx.vs.SelMonth;
  int year = ShownYear(ctx.frm);
  Text monthKey = DecimalText(year) + u"/" + DecimalText(month);

  int dayCount = MonthLength(year, month);
  int first = Weekday(MakeDate(year, month, 1));

  // Today counts only when its year is written in exactly four digits.
  Date today = ctx.clock.Today();
  char todayKey[16];
  std::snprintf(todayKey, sizeof todayKey, "%04d/%d", today.year, today.month);
  int todayDay = FromUtf8(todayKey) == monthKey ? today.day : -1;

  for (int i = 0; i < 42; ++i) {
    Label& cell = frm.Lbl_Day[i];
    cell.SetToolTip(Text());
    cell.SetBold(false);
    int column = i % 7;
    cell.SetForeColor(column == 0 ? frm.ColSun : column == 6 ? frm.ColSat : frm.ColWeek);
    int day = i - first + 2;
    if (i + 1 < first || i >= first + dayCount - 1) {
      cell.SetCaption(Text());
    } else {
      cell.SetCaption(DecimalText(day));
      if (day == todayDay) cell.SetBold(true);
    }
  }
}

}  // namespace tz
