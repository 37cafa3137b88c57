/*
 * Checks and calculates calendar days by turning year, month and day into a day count with
 * std::chrono and back. MakeDate is the gate for results: AddDays and MonthLength pass through it,
 * so a day outside the calendar throws Failure. Weekday and DaysBetween do not check their
 * arguments and rely on dates that are already valid.
 */
#include "platform/dates.h"

#include <chrono>
#include <optional>

#include "platform/failure.h"
#include "platform/numbers.h"

namespace tz {
namespace {

std::chrono::sys_days Days(const Date& d) {
  return std::chrono::year_month_day{std::chrono::year{d.year},
                                     std::chrono::month{static_cast<unsigned>(d.month)},
                                     std::chrono::day{static_cast<unsigned>(d.day)}};
}

// The year that a plain decimal text names, if it names one of the calendar's.
std::optional<int> ParseYearText(const Text& text) {
  // Refuses "02026" and "0999" by their form; "99" gets past here and fails the kFirstYear test.
  if (text.empty() || text.size() > 4 || text[0] == u'0') return std::nullopt;
  std::optional<int> year = DigitsValue(text, kLastYear);
  if (!year || *year < kFirstYear) return std::nullopt;
  return year;
}

}  // namespace

bool IsDate(long long year, long long month, long long day) {
  // The ranges are tested before the casts narrow the values: month 4294967297 would turn into 1
  // as an unsigned. What is left for ok() is a day such as 30 February.
  if (year < kFirstYear || year > kLastYear || month < 1 || month > 12 || day < 1 || day > 31)
    return false;
  return std::chrono::year_month_day{std::chrono::year{static_cast<int>(year)},
                                     std::chrono::month{static_cast<unsigned>(month)},
                                     std::chrono::day{static_cast<unsigned>(day)}}
      .ok();
}

Date MakeDate(long long year, long long month, long long day) {
  if (!IsDate(year, month, day)) throw Failure("no such date");
  return Date{static_cast<int>(year), static_cast<int>(month), static_cast<int>(day)};
}

int Weekday(const Date& date) {
  // c_encoding gives 0 for Sunday to 6 for Saturday.
  return static_cast<int>(std::chrono::weekday{Days(date)}.c_encoding()) + 1;
}

int DaysBetween(const Date& from, const Date& to) {
  return static_cast<int>((Days(to) - Days(from)).count());
}

Date AddDays(const Date& date, int days) {
  std::chrono::year_month_day ymd{Days(date) + std::chrono::days{days}};
  // 9999-12-31 plus one day gives the year 10000, which MakeDate refuses.
  return MakeDate(static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()),
                  static_cast<unsigned>(ymd.day()));
}

int MonthLength(long long year, long long month) {
  // Made before the December return, so that a year outside the calendar fails for December too.
  Date first = MakeDate(year, month, 1);
  // December always has 31 days; counting it to 1 January of the next year would leave
  // December of the calendar's last year without a length.
  if (month == 12) return 31;
  return DaysBetween(first, MakeDate(year, month + 1, 1));
}

bool IsYearText(const Text& text) { return ParseYearText(text).has_value(); }

int YearOfText(const Text& text) {
  std::optional<int> year = ParseYearText(text);
  if (!year) throw Failure("not a year");
  return *year;
}

}  // namespace tz
