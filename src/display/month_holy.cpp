#include "display/month_holy.h"

#include "display/display_context.h"
#include "display/names.h"
#include "display/redraw.h"
#include "holiday/days_off.h"
#include "holiday/holiday.h"
#include "holiday/record_years.h"
#include "platform/numbers.h"

namespace tz {
namespace {

void MarkFixedDay(Frm_Ca& frm, const Text& day, const Text& name) {
  for (int j = 0; j < 42; ++j) {
    if (frm.Lbl_Day[j].Caption() != day) continue;
    frm.Lbl_Day[j].SetForeColor(frm.ColHoly);
    Tip_Add(frm.Lbl_Day[j], name);
    // A filled cell is at most cell 36, so a Sunday's Monday always exists.
    if (j % 7 == 0 && frm.Lbl_Day[j + 1].ForeColor() != frm.ColHoly) {
      frm.Lbl_Day[j + 1].SetForeColor(frm.ColHoly);
      frm.Lbl_Day[j + 1].SetToolTip(u"振替休日");
    }
    return;
  }
}

void MarkWeekday(Frm_Ca& frm, const Text& rule, const Text& name) {
  int column = 1;
  if (!rule.empty()) {
    for (int k = 0; k < 7; ++k) {
      if (WeekChar[k][0] == rule[0]) {
        column = k;
        break;
      }
    }
  }
  double ordinal = rule.empty() ? 0 : LeadingNumber(std::u16string_view(rule).substr(1));
  int count = 0;
  for (int i = column; i < 42; i += 7) {
    if (frm.Lbl_Day[i].Caption().empty()) continue;
    if (++count == ordinal) {
      frm.Lbl_Day[i].SetForeColor(frm.ColHoly);
      Tip_Add(frm.Lbl_Day[i], name);
      return;
    }
  }
}

// Under the law every cell of the month takes its marks from the year's days off.
void MarkDaysOff(Frm_Ca& frm, const DaysOff& days, int month) {
  int day = 0;
  for (Label& cell : frm.Lbl_Day) {
    if (cell.Caption().empty()) {
      if (day > 0) return;
      continue;
    }
    const Text* names = days.Names(month, ++day);
    if (!names) continue;
    cell.SetForeColor(frm.ColHoly);
    cell.SetToolTip(*names);
  }
}

}  // namespace

void Disp_MonthHoly(const DisplayContext& ctx) {
  Frm_Ca& frm = ctx.frm;
  int month = ctx.vs.SelMonth;
  int year = ShownYear(ctx.frm);
  if (ctx.law.on) {
    MarkDaysOff(frm, ctx.law.daysOff.ForYear(ctx.holy, year), month);
    return;
  }
  for (const Text& record : ctx.holy) {
    if (StrictNumber(Str_Field(record, 2)) != month) continue;
    if (!RecordYears(Str_Field(record, 4)).Holds(year)) continue;
    Text rule = Str_Field(record, 3);
    if (rule == EquinoxMark) rule = Holy_Equinox(static_cast<int16_t>(year), static_cast<int16_t>(month));
    if (IsNumber(rule))
      MarkFixedDay(frm, rule, Str_Field(record, 1));
    else
      MarkWeekday(frm, rule, Str_Field(record, 1));
  }
}

void Tip_Add(Label& label, const Text& text) {
  label.SetToolTip(label.ToolTip().empty() ? text : label.ToolTip() + u"、" + text);
}

}  // namespace tz
