/*
 * Turns one holiday text into a record that the pages and the law share. ReadHolidayRecord takes
 * name, month, day rule and years from fields 1 to 4. A month that is no number is just noted
 * there; the failure comes when OnPage is asked.
 */
#include "holiday/holiday_record.h"

#include <algorithm>

#include "holiday/holiday.h"
#include "holiday/rule_marks.h"
#include "platform/failure.h"
#include "platform/numbers.h"

namespace tz {
namespace {

DayRule ReadDayRule(const Text& text) {
  // An empty field keeps the defaults, no weekday and ordinal 0, which mark no day.
  DayRule rule;
  if (text == EquinoxMark) {
    rule.form = DayRule::Form::kEquinox;
  } else if (IsNumber(text)) {
    rule.form = DayRule::Form::kNumber;
    rule.day = DigitsValue(text, 31);
    rule.leadingZero = text[0] == u'0';
  } else if (!text.empty()) {
    auto column = std::find_if(WeekChar.begin(), WeekChar.end(),
                               [&](std::u16string_view c) { return c[0] == text[0]; });
    if (column != WeekChar.end()) rule.weekday = static_cast<int>(column - WeekChar.begin());
    rule.ordinal = LeadingNumber(std::u16string_view(text).substr(1));
  }
  return rule;
}

}  // namespace

HolidayRecord ReadHolidayRecord(std::u16string_view text) {
  HolidayRecord record;
  record.name = Str_Field(text, 1);
  std::optional<double> month = TryStrictNumber(Str_Field(text, 2));
  record.monthIsNumber = month.has_value();
  // 13 or 2.5 leaves month 0, which matches no page but does not stop the readers.
  if (month && *month >= 1 && *month <= 12 && *month == static_cast<int>(*month))
    record.month = static_cast<int>(*month);
  record.rule = ReadDayRule(Str_Field(text, 3));
  record.years = RecordYears(Str_Field(text, 4));
  return record;
}

bool HolidayRecord::OnPage(int year, int shownMonth) const {
  // Tested before the years, so such a record stops the page even in a year it does not cover.
  if (!monthIsNumber) throw Failure("not a number");
  return month == shownMonth && years.Holds(year);
}

}  // namespace tz
