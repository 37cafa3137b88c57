/*
 * Draws the month page or the day page from the view state and the year box. A new month or naming
 * style goes through Month_Refresh, which settles title, month length and selected day before
 * Disp_Redraw. A page switch or a new today needs Disp_Redraw alone.
 */
#include "display/redraw.h"

#include "display/display_context.h"
#include "display/day_page.h"
#include "display/koyomi_marks.h"
#include "display/month_grid.h"
#include "display/month_holy.h"
#include "display/names.h"
#include "platform/dates.h"
#include "platform/lookup.h"

namespace tz {

Text MonthTitle(int month, int kanjiMode) {
  if (kanjiMode == 1) return Text(Lookup(MonthName, month - 1));
  Text number = u"   " + DecimalText(month);
  return number.substr(number.size() - 4) + u"月";
}

int ShownYear(const Frm_Ca& frm) {
  const Text& text = frm.Txt_Year.GetText();
  return IsYearText(text) ? YearOfText(text) : frm.Vsc_Year.Value();
}

void Month_Refresh(const DisplayContext& ctx) {
  ViewState& vs = ctx.vs;
  ctx.frm.Txt_Month.SetText(MonthTitle(vs.SelMonth, vs.KanjiMode));
  vs.MonthDays = static_cast<int16_t>(MonthLength(ShownYear(ctx.frm), vs.SelMonth));
  // Lbl_Date_MouseUp steps back from the 1st with SelDay 32, cut here to the new month's last day,
  // such as 30 for April.
  if (vs.SelDay > vs.MonthDays) vs.SelDay = vs.MonthDays;
  Disp_Redraw(ctx);
  ctx.frm.Vsc_Month.SetValue(1);
}

void Disp_Redraw(const DisplayContext& ctx) {
  Frm_Ca& frm = ctx.frm;
  // Each button names what a click brings: DispMode 0, the month page, takes index 1, 日.
  frm.Cmd_Ca.SetCaption(Text(Lookup(CaCaption, 1 - ctx.vs.KanjiMode)));
  frm.Cmd_Disp.SetCaption(Text(Lookup(DispCaption, 1 - ctx.vs.DispMode)));
  if (ctx.vs.DispMode != 0) {
    frm.Fra_02.SetVisible(true);
    frm.Fra_01.SetVisible(false);
    Disp_Day(ctx);
  } else {
    frm.Fra_01.SetVisible(true);
    frm.Fra_02.SetVisible(false);
    // The grid goes first: the holiday marks find cells by their captions and append to tooltips
    // it has cleared.
    Disp_MonthGrid(ctx);
    Disp_MonthHoly(ctx);
    MarkMonthKoyomi(ctx);
  }
  ShowYearEra(ctx);
}

void Vsc_Year_Change(const DisplayContext& ctx) {
  ctx.frm.Txt_Year.SetText(DecimalText(ctx.frm.Vsc_Year.Value()));
}

void Cmd_Ca_Click(const DisplayContext& ctx) {
  ctx.vs.KanjiMode = static_cast<int16_t>(1 - ctx.vs.KanjiMode);
  ctx.frm.Cmd_Ca.SetCaption(Text(Lookup(CaCaption, 1 - ctx.vs.KanjiMode)));
  Month_Refresh(ctx);
}

void Cmd_Disp_Click(const DisplayContext& ctx) {
  ctx.vs.DispMode = static_cast<int16_t>(1 - ctx.vs.DispMode);
  Disp_Redraw(ctx);
}

void FollowToday(const DisplayContext& ctx) { Disp_Redraw(ctx); }

}  // namespace tz
