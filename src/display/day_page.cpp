#include "display/day_page.h"

#include <optional>

#include "display/display_context.h"
#include "display/names.h"
#include "holiday/days_off.h"
#include "holiday/holiday.h"
#include "holiday/record_years.h"
#include "platform/dates.h"
#include "platform/numbers.h"

namespace tz {
namespace {

int WeekOrdinal(int day) { return (day - 1) / 7 + 1; }

// The day before the selected one; none before 1 January of the calendar's first year.
std::optional<Date> PreviousDay(const Date& selected) {
  if (selected.day > 1) return MakeDate(selected.year, selected.month, selected.day - 1);
  int year = selected.month == 1 ? selected.year - 1 : selected.year;
  int month = selected.month == 1 ? 12 : selected.month - 1;
  if (!IsDate(year, month, 1)) return std::nullopt;
  Date first = MakeDate(year, month, 1);
  return MakeDate(year, month, DaysBetween(first, selected));
}

// A fixed day names a day of the month when it is written in decimal digits; leading
// zeros count, signs, points, exponents and blanks do not, as on the month page.
std::optional<int> FixedDay(const Text& rule) {
  int day = 0;
  for (char16_t c : rule) {
    if (c < u'0' || c > u'9') return std::nullopt;
    day = day * 10 + (c - u'0');
    if (day > 31) return std::nullopt;
  }
  return day;
}

}  // namespace

Text DistanceWord(int days) {
  switch (days) {
    case -2: return u"一昨日";
    case -1: return u"昨日";
    case 0: return u"今日";
    case 1: return u"明日";
    case 2: return u"明後日";
    case 3: return u"明々後日";
    default: return Text();
  }
}

void Disp_Day(const DisplayContext& ctx) {
  Frm_Ca& frm = ctx.frm;
  const ViewState& vs = ctx.vs;
  int year = frm.Vsc_Year.Value();
  int selectedOrdinal = WeekOrdinal(vs.SelDay);
  Date selected = MakeDate(year, vs.SelMonth, vs.SelDay);
  int selectedWeekday = Weekday(selected);
  std::optional<Date> previous = PreviousDay(selected);
  int previousOrdinal = previous ? WeekOrdinal(previous->day) : 0;
  int previousWeekday = previous ? Weekday(*previous) : 0;

  frm.Lbl_Date.SetForeColor(selectedWeekday == 1   ? frm.ColSun
                            : selectedWeekday == 7 ? frm.ColSat
                                                   : frm.ColWeek);
  frm.Lbl_Week.SetCaption(Text(WeekChar[selectedWeekday - 1]) + u"曜日");
  frm.Lbl_Week.SetForeColor(frm.Lbl_Date.ForeColor());
  frm.Lbl_Date.SetCaption(DecimalText(vs.SelDay));
  frm.Lbl_Holy.SetCaption(Text());

  if (ctx.law.on) {
    const Text* names = ctx.law.daysOff.ForYear(ctx.holy, year).Names(vs.SelMonth, vs.SelDay);
    if (names) {
      frm.Lbl_Holy.SetCaption(*names);
      frm.Lbl_Date.SetForeColor(frm.ColHoly);
    }
  } else {
    for (const Text& record : ctx.holy) {
      if (StrictNumber(Str_Field(record, 2)) != vs.SelMonth) continue;
      if (!RecordYears(Str_Field(record, 4)).Holds(year)) continue;
      Text rule = Str_Field(record, 3);
      if (rule == EquinoxMark) rule = Holy_Equinox(static_cast<int16_t>(year), vs.SelMonth);
      std::optional<Date> candidate;
      if (IsNumber(rule)) {
        std::optional<int> day = FixedDay(rule);
        if (day && IsDate(year, vs.SelMonth, *day)) candidate = MakeDate(year, vs.SelMonth, *day);
      } else {
        std::u16string_view rest = rule.empty() ? std::u16string_view() : std::u16string_view(rule).substr(1);
        int ordinal = ToInt16(LeadingNumber(rest));
        char16_t first = rule.empty() ? 0 : rule[0];
        if (first != 0 && first == WeekChar[selectedWeekday - 1][0] && ordinal == selectedOrdinal)
          candidate = selected;
        else if (previous && first != 0 && first == WeekChar[previousWeekday - 1][0] &&
                 ordinal == previousOrdinal)
          candidate = previous;
      }
      if (!candidate) continue;
      if (previous && *candidate == *previous && previousWeekday == 1) {
        frm.Lbl_Holy.SetCaption(u"振替休日");
        frm.Lbl_Date.SetForeColor(frm.ColHoly);
      }
      if (*candidate == selected) {
        frm.Lbl_Holy.SetCaption(Str_Field(record, 1));
        frm.Lbl_Date.SetForeColor(frm.ColHoly);
      }
    }
  }

  frm.Lbl_Name.SetCaption(DistanceWord(DaysBetween(ctx.clock.Today(), selected)));
}

}  // namespace tz
