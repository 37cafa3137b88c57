#include "display/month_holy.h"

#include "display/display_context.h"
#include "display/names.h"
#include "display/redraw.h"
#include "holiday/days_off.h"
#include "holiday/holiday.h"
#include "holiday/holy_list.h"

namespace tz {
namespace {

// The cell whose caption is the day; a day the month does not have marks none.
void MarkFixedDay(Frm_Ca& frm, int day, const Text& name) {
  const Text caption = DecimalText(day);
  for (int j = 0; j < 42; ++j) {
    if (frm.Lbl_Day[j].Caption() != caption) continue;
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

// The ordinal-th filled cell of the weekday's column; a first character that is no
// weekday counts as Monday, and an ordinal that is no whole number marks no cell.
void MarkWeekday(Frm_Ca& frm, const DayRule& rule, const Text& name) {
  int column = rule.weekday.value_or(1);
  double ordinal = rule.ordinal;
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
  if (ctx.law.MarksDaysOff(year)) {
    MarkDaysOff(frm, ctx.law.daysOff.ForYear(ctx.holy, year), month);
    return;
  }
  for (const HolidayRecord& record : ctx.holy.Records()) {
    if (!record.OnPage(year, month)) continue;
    const DayRule& rule = record.rule;
    switch (rule.form) {
      case DayRule::Form::kEquinox: MarkFixedDay(frm, EquinoxDay(year, month), record.name); break;
      // A day written with a leading zero is no cell's caption.
      case DayRule::Form::kNumber:
        if (rule.day && !rule.leadingZero) MarkFixedDay(frm, *rule.day, record.name);
        break;
      case DayRule::Form::kWeekday: MarkWeekday(frm, rule, record.name); break;
    }
  }
}

void Tip_Add(Label& label, const Text& text) {
  label.SetToolTip(label.ToolTip().empty() ? text : label.ToolTip() + u"、" + text);
}

}  // namespace tz
