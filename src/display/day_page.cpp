/*
 * Fills the day page's labels from the year bar and the selected month and day. The weekday's
 * colour and an empty holiday caption go in first, then a holiday overwrites them, taken either
 * from the law's worked-out days off or from the raw records. In the record branch the previous
 * day is tracked as well, because a holiday on a Sunday makes the following Monday a substitute.
 * The distance from today and the printed calendar's line come last.
 */
#include "display/day_page.h"

#include <optional>

#include "display/display_context.h"
#include "display/koyomi_marks.h"
#include "display/names.h"
#include "holiday/days_off.h"
#include "holiday/holiday.h"
#include "holiday/holy_list.h"
#include "holiday/rule_marks.h"
#include "platform/dates.h"
#include "platform/numbers.h"

namespace tz {
namespace {

// Which occurrence of its weekday a day is within the month: days 1 to 7 give 1, day 8 gives 2,
// day 31 gives 5.
int WeekOrdinal(int day) { return (day - 1) / 7 + 1; }

// The day before the selected one; none before 1 January of the calendar's first year.
std::optional<Date> PreviousDay(const Date& selected) {
  if (selected.day > 1) return MakeDate(selected.year, selected.month, selected.day - 1);
  int year = selected.month == 1 ? selected.year - 1 : selected.year;
  int month = selected.month == 1 ? 12 : selected.month - 1;
  if (!IsDate(year, month, 1)) return std::nullopt;
  Date first = MakeDate(year, month, 1);
  // The days from the first of the previous month to the selected first equal that month's length,
  // hence its last day: 1 May is 30 days after 1 April, giving 30 April.
  return MakeDate(year, month, DaysBetween(first, selected));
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

  // Weekday counts from 1 for Sunday to 7 for Saturday, while WeekChar and a rule's weekday count
  // from 0, hence the "- 1" wherever they meet.
  frm.Lbl_Date.SetForeColor(selectedWeekday == 1   ? frm.ColSun
                            : selectedWeekday == 7 ? frm.ColSat
                                                   : frm.ColWeek);
  frm.Lbl_Week.SetCaption(Text(WeekChar[selectedWeekday - 1]) + u"曜日");
  // Copied before the holiday colour is set, so on a holiday only the day number changes colour
  // and the weekday keeps its own.
  frm.Lbl_Week.SetForeColor(frm.Lbl_Date.ForeColor());
  frm.Lbl_Date.SetCaption(DecimalText(vs.SelDay));
  frm.Lbl_Holy.SetCaption(Text());

  if (ctx.law.MarksDaysOff(year)) {
    // Null names mean an ordinary day, which keeps the empty caption and the weekday's colour.
    const Text* names = ctx.law.daysOff.ForYear(ctx.holy, year).Names(vs.SelMonth, vs.SelDay);
    if (names) {
      frm.Lbl_Holy.SetCaption(*names);
      frm.Lbl_Date.SetForeColor(frm.ColHoly);
    }
  } else {
    // The loop runs through all records without stopping, so when several match, the last one sets
    // the caption.
    for (const HolidayRecord& record : ctx.holy.Records()) {
      if (!record.OnPage(year, vs.SelMonth)) continue;
      const DayRule& rule = record.rule;
      std::optional<Date> candidate;
      if (rule.form == DayRule::Form::kWeekday) {
        // The ordinal rounds to a whole number, and one too large for 16 bits fails.
        int ordinal = ToInt16(rule.ordinal);
        // A rule for the second Monday (weekday 1, ordinal 2) matches a selected Monday the 9th,
        // since (9 - 1) / 7 + 1 is 2. If the selected day does not fit, the day before is tried,
        // for the substitute test below.
        if (rule.weekday == selectedWeekday - 1 && ordinal == selectedOrdinal) candidate = selected;
        else if (previous && rule.weekday == previousWeekday - 1 && ordinal == previousOrdinal)
          candidate = previous;
      } else {
        // A fixed day in digits, leading zeros allowed; other spellings of a number name
        // no day.
        std::optional<int> day =
            rule.form == DayRule::Form::kEquinox ? EquinoxDay(year, vs.SelMonth) : rule.day;
        // A day the month does not have, such as 31 in April, leaves no candidate.
        if (day && IsDate(year, vs.SelMonth, *day)) candidate = MakeDate(year, vs.SelMonth, *day);
      }
      if (!candidate) continue;
      // A fixed day 3 that falls on a Sunday reaches this when day 4 is selected: the candidate is
      // yesterday and yesterday's weekday is 1.
      if (previous && *candidate == *previous && previousWeekday == 1) {
        frm.Lbl_Holy.SetCaption(u"振替休日");
        frm.Lbl_Date.SetForeColor(frm.ColHoly);
      }
      if (*candidate == selected) {
        frm.Lbl_Holy.SetCaption(record.name);
        frm.Lbl_Date.SetForeColor(frm.ColHoly);
      }
    }
  }

  frm.Lbl_Name.SetCaption(DistanceWord(DaysBetween(ctx.clock.Today(), selected)));
  ShowDayKoyomi(ctx);
}

}  // namespace tz
