/*
 * Adds the printed calendar's facts to labels that hold the page: month cells gain a tooltip line,
 * the day page a caption, the year box a tooltip. Each procedure reads the switches in the shared
 * KoyomiBook afresh, so a change of items takes effect through a redraw.
 */
#include "display/koyomi_marks.h"

#include "display/display_context.h"
#include "display/redraw.h"
#include "koyomi/koyomi_book.h"
#include "platform/dates.h"

namespace tz {
namespace {

// The separator goes only between two non-empty parts, so a missing fact leaves no stray space or
// line break.
void Join(Text& line, const Text& part, std::u16string_view between) {
  if (part.empty()) return;
  if (!line.empty()) line += between;
  line += part;
}

}  // namespace

void MarkMonthKoyomi(const DisplayContext& ctx) {
  KoyomiBook& book = ctx.koyomi;
  if (!book.items.AnyDayFact()) return;
  int year = ShownYear(ctx.frm);
  int day = 0;
  for (Label& cell : ctx.frm.Lbl_Day) {
    if (cell.Caption().empty()) {
      // Blank cells before the first are skipped; a blank after some day has been counted means
      // the month is over.
      if (day > 0) return;
      continue;
    }
    Text line = book.DayLine(MakeDate(year, ctx.vs.SelMonth, ++day));
    if (line.empty()) continue;
    // The line is appended to the tooltip already there, so running this twice without resetting
    // the tooltips would repeat it.
    Text tip = cell.ToolTip();
    Join(tip, line, u"\n");
    cell.SetToolTip(std::move(tip));
  }
}

void ShowDayKoyomi(const DisplayContext& ctx) {
  KoyomiBook& book = ctx.koyomi;
  Frm_Ca& frm = ctx.frm;
  Text line;
  if (book.items.Any()) {
    Date date = MakeDate(frm.Vsc_Year.Value(), ctx.vs.SelMonth, ctx.vs.SelDay);
    line = book.EraYear(date);
    // The facts are split in two so that the old-calendar date can join the era year ahead of the
    // rest.
    KoyomiItems lunar{false, book.items.kyureki, false, false};
    KoyomiItems rest{false, false, book.items.rokuyo, book.items.sekki};
    const Koyomi* calendar = book.items.AnyDayFact() ? book.Calendar() : nullptr;
    // Without a table the line keeps just what EraYear gave.
    if (calendar) {
      DayKoyomi facts = calendar->Day(date);
      Join(line, KoyomiDayLine(facts, lunar), u" ");
      Join(line, KoyomiDayLine(facts, rest), u" ");
    }
  }
  // Set even when empty, which clears the previous day's line.
  frm.Lbl_Koyomi.SetCaption(std::move(line));
}

void ShowYearEra(const DisplayContext& ctx) {
  KoyomiBook& book = ctx.koyomi;
  ctx.frm.Txt_Year.SetToolTip(book.items.era ? YearEraText(book.EraList(), ShownYear(ctx.frm))
                                             : Text());
}

void SetKoyomiItems(const DisplayContext& ctx, const KoyomiItems& items) {
  // Stored before the redraw, since the marking procedures take the items from the book.
  ctx.koyomi.items = items;
  Disp_Redraw(ctx);
}

}  // namespace tz
