#include "display/month_grid.h"

#include "display/display_context.h"
#include "display/redraw.h"
#include "platform/dates.h"

namespace tz {

void Disp_MonthGrid(const DisplayContext& ctx) {
  Frm_Ca& frm = ctx.frm;
  int month = ctx.vs.SelMonth;
  int year = ShownYear(ctx.frm);

  int dayCount = MonthLength(year, month);
  int first = Weekday(MakeDate(year, month, 1));

  // Today is bold only from the year 1000 on: today's year is taken in four digits,
  // and before 1000 that form (0100) is not the year as written (100).
  Date today = ctx.clock.Today();
  bool todayShown = today.year >= 1000 && today.year == year && today.month == month;
  int todayDay = todayShown ? today.day : -1;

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

int SelectedCell(const DisplayContext& ctx) {
  int first = Weekday(MakeDate(ShownYear(ctx.frm), ctx.vs.SelMonth, 1));
  return first - 2 + ctx.vs.SelDay;
}

}  // namespace tz
