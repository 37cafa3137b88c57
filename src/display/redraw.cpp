#include "display/redraw.h"

#include "app/app.h"
#include "display/day_page.h"
#include "display/month_grid.h"
#include "display/month_holy.h"
#include "display/names.h"
#include "platform/dates.h"

namespace tz {

Text MonthTitle(int month, int kanjiMode) {
  if (kanjiMode == 1) return Text(MonthName.at(month - 1));
  Text number = u"   " + DecimalText(month);
  return number.substr(number.size() - 4) + u"月";
}

int ShownYear(const App& app) {
  const Text& text = app.frm.Txt_Year.GetText();
  return IsYearText(text) ? YearOfText(text) : app.frm.Vsc_Year.Value();
}

void Month_Refresh(App& app) {
  ViewState& vs = app.vs;
  app.frm.Txt_Month.SetText(MonthTitle(vs.SelMonth, vs.KanjiMode));
  vs.MonthDays = static_cast<int16_t>(MonthLength(ShownYear(app), vs.SelMonth));
  if (vs.SelDay > vs.MonthDays) vs.SelDay = vs.MonthDays;
  Disp_Redraw(app);
  app.frm.Vsc_Month.SetValue(1);
}

void Disp_Redraw(App& app) {
  Frm_Ca& frm = app.frm;
  frm.Cmd_Ca.SetCaption(Text(CaCaption.at(1 - app.vs.KanjiMode)));
  frm.Cmd_Disp.SetCaption(Text(DispCaption.at(1 - app.vs.DispMode)));
  if (app.vs.DispMode != 0) {
    frm.Fra_02.SetVisible(true);
    frm.Fra_01.SetVisible(false);
    Disp_Day(app);
  } else {
    frm.Fra_01.SetVisible(true);
    frm.Fra_02.SetVisible(false);
    Disp_MonthGrid(app);
    Disp_MonthHoly(app);
  }
}

void Vsc_Year_Change(App& app) {
  app.frm.Txt_Year.SetText(DecimalText(app.frm.Vsc_Year.Value()));
}

void Cmd_Ca_Click(App& app) {
  app.vs.KanjiMode = static_cast<int16_t>(1 - app.vs.KanjiMode);
  app.frm.Cmd_Ca.SetCaption(Text(CaCaption.at(1 - app.vs.KanjiMode)));
  Month_Refresh(app);
}

void Cmd_Disp_Click(App& app) {
  app.vs.DispMode = static_cast<int16_t>(1 - app.vs.DispMode);
  Disp_Redraw(app);
}

}  // namespace tz
