// A holiday record read once from its text: the name, the month, the day rule and
// the years. The pages and the law each apply it by their own rules, some of which
// depend on how a field was written; the record keeps what they need of that.
#pragma once

#include <cstdint>
#include <optional>

#include "holiday/record_years.h"
#include "platform/text.h"

namespace tz {

// The third field of a record.
struct DayRule {
  enum class Form : uint8_t {
    kEquinox,  // exactly the equinox mark
    kNumber,   // any text that reads as a number: a day when written in plain digits
    kWeekday,  // anything else: a weekday character and an ordinal
  };

  Form form = Form::kWeekday;
  // kNumber: the day when the field is ASCII digits alone, at most 31.
  std::optional<int> day;
  // kNumber: the digits begin with a zero ("05"), so the field is no day's caption.
  bool leadingZero = false;
  // kWeekday: 0 Sunday to 6 Saturday, when the first character is a weekday character.
  std::optional<int> weekday;
  // kWeekday: the number that follows the first character; 0 when none does.
  double ordinal = 0;
};

struct HolidayRecord {
  Text name;
  // False when the month field is no number: every reader stops at such a record.
  bool monthIsNumber = false;
  int month = 0;  // 1 to 12; 0 when the number names no month
  DayRule rule;
  RecordYears years;

  // Whether a page applies the record to the month of the year. Fails when the month
  // is no number, as a strict reading of the field does: the page stops there.
  bool OnPage(int year, int shownMonth) const;
};

// The one reader of a record's text.
HolidayRecord ReadHolidayRecord(std::u16string_view text);

}  // namespace tz
