// Days of the proleptic Gregorian calendar from the year 100 to 9999. Every
// operation on a year, month and day that name no such day fails.
#pragma once

#include "platform/text.h"

namespace tz {

inline constexpr int kFirstYear = 100;
inline constexpr int kLastYear = 9999;

struct Date {
  int year = 0;
  int month = 0;
  int day = 0;
  friend bool operator==(const Date&, const Date&) = default;
};

bool IsDate(long long year, long long month, long long day);
// The date, or a failure when year, month and day name no day of the calendar.
Date MakeDate(long long year, long long month, long long day);
// 1 = Sunday to 7 = Saturday.
int Weekday(const Date& date);
// Days from `from` to `to`: negative when `to` lies before `from`.
int DaysBetween(const Date& from, const Date& to);
Date AddDays(const Date& date, int days);
// The number of days of the month: 31 for December, otherwise the days from its first
// to the first of the next month. Fails when the month lies outside the calendar.
int MonthLength(long long year, long long month);

// The year of a date written as text: plain decimal digits without a sign, blanks
// or leading zeros. Anything else names no date and fails.
int YearOfText(const Text& text);
bool IsYearText(const Text& text);

}  // namespace tz
