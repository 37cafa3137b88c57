#include "display/navigation.h"

#include "display/display_context.h"
#include "display/day_page.h"
#include "display/redraw.h"
#include "platform/dates.h"
#include "platform/failure.h"
#include "platform/numbers.h"

namespace tz {
namespace {

// A month step across a year's end writes the year text's number plus or minus one, and
// a step that would leave the calendar's years is refused before anything moves. While
// the year text names no year, the page shows the last year the box accepted, a year
// the box no longer shows: a step inside the year is refused then too, so that the
// month only moves from a year that the user can read in the box.
bool MonthStepAllowed(const DisplayContext& ctx, int delta) {
  const Text& text = ctx.frm.Txt_Year.GetText();
  int month = ctx.vs.SelMonth;
  bool crossesYear = (delta > 0 && month == 12) || (delta < 0 && month == 1);
  if (!crossesYear) return IsYearText(text);
  double year = LeadingNumber(text) + delta;
  return year >= kFirstYear && year <= kLastYear;
}

void MonthStep(const DisplayContext& ctx, int delta) {
  ViewState& vs = ctx.vs;
  TextBox& year = ctx.frm.Txt_Year;
  if (MonthStepAllowed(ctx, delta)) {
    vs.SelMonth = static_cast<int16_t>(vs.SelMonth + delta);
    if (vs.SelMonth == 13 || vs.SelMonth == 0) {
      vs.SelMonth = delta > 0 ? 1 : 12;
      year.SetText(NumberText(LeadingNumber(year.GetText()) + delta));
    }
  }
  ctx.frm.Vsc_Month.SetValue(1);
}

}  // namespace

void Vsc_Month_Change(const DisplayContext& ctx) {
  switch (ctx.frm.Vsc_Month.Value()) {
    case 1: Month_Refresh(ctx); break;
    case 2: MonthStep(ctx, +1); break;
    case 0: MonthStep(ctx, -1); break;
  }
}

void Txt_Year_Change(const DisplayContext& ctx) {
  TextBox& box = ctx.frm.Txt_Year;
  ScrollBar& bar = ctx.frm.Vsc_Year;
  SkipOnFailure([&] {
    int caret = box.Caret();
    if (caret > 0 && CharSpan(box.GetText(), caret - 1, 1) == u"-") Txt_DelPrev(box);
  });
  SkipOnFailure([&] {
    if (!IsNumber(box.GetText())) Txt_DelPrev(box);
  });
  SkipOnFailure([&] {
    if (box.Length() > 4) Txt_DelPrev(box);
  });
  if (LeadingNumber(box.GetText()) < bar.Min()) return;
  SkipOnFailure([&] { bar.SetValue(ToInt16(LeadingNumber(box.GetText()))); });
  // The day page shows the bar's year: its month length and the selected day follow a
  // change of the year too, so that 29 February moved to a common year becomes the 28th.
  SkipOnFailure([&] {
    ctx.vs.MonthDays = static_cast<int16_t>(MonthLength(bar.Value(), ctx.vs.SelMonth));
    if (ctx.vs.SelDay > ctx.vs.MonthDays) ctx.vs.SelDay = ctx.vs.MonthDays;
  });
  SkipOnFailure([&] { Disp_Redraw(ctx); });
}

void Txt_DelPrev(TextBox& box) {
  int caret = box.Caret();
  if (caret == 0) throw Failure("nothing before the caret");
  const Text& text = box.GetText();
  box.SetText(Text(CharSpan(text, 0, caret - 1)) + Text(CharSpan(text, caret)));
  box.SetCaret(caret - 1);
}

void Lbl_Date_MouseUp(const DisplayContext& ctx, int button) {
  ViewState& vs = ctx.vs;
  if (button == 1) {
    if (vs.SelDay < vs.MonthDays) {
      ++vs.SelDay;
      Disp_Day(ctx);
    } else if (MonthStepAllowed(ctx, +1)) {
      vs.SelDay = 1;
      ctx.frm.Vsc_Month.SetValue(2);
    }
  } else if (button == 2) {
    if (vs.SelDay > 1) {
      --vs.SelDay;
      Disp_Day(ctx);
    } else if (MonthStepAllowed(ctx, -1)) {
      vs.SelDay = 32;
      ctx.frm.Vsc_Month.SetValue(0);
    }
  }
}

void StepSelectedDay(const DisplayContext& ctx, int days) {
  ViewState& vs = ctx.vs;
  int target = vs.SelDay + days;
  if (target >= 1 && target <= vs.MonthDays) {
    vs.SelDay = static_cast<int16_t>(target);
    return;
  }
  int delta = target < 1 ? -1 : +1;
  if (!MonthStepAllowed(ctx, delta)) return;
  if (delta > 0) {
    target -= vs.MonthDays;
  } else {
    // December is the month before January in any year; inside a year the step is
    // only allowed while the box names the shown year.
    int month = vs.SelMonth;
    target += month == 1 ? 31 : MonthLength(ShownYear(ctx.frm), month - 1);
  }
  vs.SelDay = static_cast<int16_t>(target);
  ctx.frm.Vsc_Month.SetValue(delta > 0 ? 2 : 0);
}

void OpenSelectedDay(const DisplayContext& ctx) {
  if (ctx.vs.DispMode == 0) Cmd_Disp_Click(ctx);
}

void ShowToday(const DisplayContext& ctx) {
  Date today = ctx.clock.Today();
  ctx.frm.Txt_Year.SetText(DecimalText(today.year));
  ViewState& vs = ctx.vs;
  // Each step is one arrow's; one that changes nothing (refused) ends the walk.
  while (vs.SelMonth != today.month) {
    int before = vs.SelMonth;
    ctx.frm.Vsc_Month.SetValue(today.month > vs.SelMonth ? 2 : 0);
    if (vs.SelMonth == before) return;
  }
  if (vs.SelDay == today.day) return;
  vs.SelDay = static_cast<int16_t>(today.day);
  Disp_Redraw(ctx);
}

}  // namespace tz
