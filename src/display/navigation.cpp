#include "display/navigation.h"

#include "app/app.h"
#include "display/day_page.h"
#include "display/redraw.h"
#include "platform/dates.h"
#include "platform/failure.h"
#include "platform/numbers.h"

namespace tz {
namespace {

// A month step across a year's end writes the year text's number plus or minus one, and
// a step that would leave the calendar's years is refused before anything moves. Within
// a year the month is counted from the year text, so while that text names no year the
// step is refused too, and the page stays as it was drawn.
bool MonthStepAllowed(const App& app, int delta) {
  const Text& text = app.frm.Txt_Year.GetText();
  int month = app.vs.SelMonth;
  bool crossesYear = (delta > 0 && month == 12) || (delta < 0 && month == 1);
  if (!crossesYear) return IsYearText(text);
  double year = LeadingNumber(text) + delta;
  return year >= kFirstYear && year <= kLastYear;
}

void MonthStep(App& app, int delta) {
  ViewState& vs = app.vs;
  TextBox& year = app.frm.Txt_Year;
  if (MonthStepAllowed(app, delta)) {
    vs.SelMonth = static_cast<int16_t>(vs.SelMonth + delta);
    if (vs.SelMonth == 13 || vs.SelMonth == 0) {
      vs.SelMonth = delta > 0 ? 1 : 12;
      year.SetText(NumberText(LeadingNumber(year.GetText()) + delta));
    }
  }
  app.frm.Vsc_Month.SetValue(1);
}

}  // namespace

void Vsc_Month_Change(App& app) {
  switch (app.frm.Vsc_Month.Value()) {
    case 1:
      Month_Refresh(app);
      break;
    case 2:
      MonthStep(app, +1);
      break;
    case 0:
      MonthStep(app, -1);
      break;
  }
}

void Txt_Year_Change(App& app) {
  TextBox& box = app.frm.Txt_Year;
  ScrollBar& bar = app.frm.Vsc_Year;
  SkipOnFailure([&] {
    int caret = box.Caret();
    if (caret > 0 && box.GetText()[caret - 1] == u'-') Txt_DelPrev(box);
  });
  SkipOnFailure([&] {
    if (!IsNumber(box.GetText())) Txt_DelPrev(box);
  });
  SkipOnFailure([&] {
    if (box.GetText().size() > 4) Txt_DelPrev(box);
  });
  if (LeadingNumber(box.GetText()) < bar.Min()) return;
  SkipOnFailure([&] { bar.SetValue(ToInt16(LeadingNumber(box.GetText()))); });
  // The day page shows the bar's year: its month length and the selected day follow a
  // change of the year too, so that 29 February moved to a common year becomes the 28th.
  SkipOnFailure([&] {
    app.vs.MonthDays = static_cast<int16_t>(MonthLength(bar.Value(), app.vs.SelMonth));
    if (app.vs.SelDay > app.vs.MonthDays) app.vs.SelDay = app.vs.MonthDays;
  });
  SkipOnFailure([&] { Disp_Redraw(app); });
}

void Txt_DelPrev(TextBox& box) {
  int caret = box.Caret();
  if (caret == 0) throw Failure("nothing before the caret");
  const Text& text = box.GetText();
  box.SetText(text.substr(0, caret - 1) + text.substr(caret));
  box.SetCaret(caret - 1);
}

void Lbl_Date_MouseUp(App& app, int button) {
  ViewState& vs = app.vs;
  if (button == 1) {
    if (vs.SelDay < vs.MonthDays) {
      ++vs.SelDay;
      Disp_Day(app);
    } else if (MonthStepAllowed(app, +1)) {
      vs.SelDay = 1;
      app.frm.Vsc_Month.SetValue(2);
    }
  } else if (button == 2) {
    if (vs.SelDay > 1) {
      --vs.SelDay;
      Disp_Day(app);
    } else if (MonthStepAllowed(app, -1)) {
      vs.SelDay = 32;
      app.frm.Vsc_Month.SetValue(0);
    }
  }
}

}  // namespace tz
