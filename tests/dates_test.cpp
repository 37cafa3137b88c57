/*
 * Checks the date arithmetic at the edges of its calendar, which runs from 1 January 100 to 31
 * December 9999 in Gregorian rules throughout. What falls outside makes IsDate return false and
 * the other functions throw Failure.
 */
#include <gtest/gtest.h>

#include "platform/dates.h"
#include "platform/failure.h"

namespace tz {
namespace {

TEST(DatesTest, OnlyDaysOfTheCalendarAreDates) {
  EXPECT_TRUE(IsDate(2024, 2, 29));
  EXPECT_FALSE(IsDate(2023, 2, 29));
  EXPECT_TRUE(IsDate(2000, 2, 29));
  EXPECT_FALSE(IsDate(2100, 2, 29));
  EXPECT_TRUE(IsDate(100, 1, 1));
  EXPECT_TRUE(IsDate(9999, 12, 31));
  EXPECT_FALSE(IsDate(99, 12, 31));
  EXPECT_FALSE(IsDate(10000, 1, 1));
  EXPECT_FALSE(IsDate(2024, 0, 1));
  EXPECT_FALSE(IsDate(2024, 13, 1));
  EXPECT_FALSE(IsDate(2024, 4, 31));
  EXPECT_FALSE(IsDate(2024, 5, 0));
  EXPECT_THROW(MakeDate(2024, 6, 31), Failure);
  // 4294967297 is 2^32 + 1: cut to 32 bits it would pass as month 1, so the range must be checked
  // at full width.
  EXPECT_THROW(MakeDate(2024, 4294967297LL, 1), Failure);
}

// Sunday is 1 and Saturday 7, not 0 to 6.
TEST(DatesTest, WeekdaysCountFromSunday) {
  EXPECT_EQ(Weekday(MakeDate(2026, 5, 10)), 1);  // Sunday
  EXPECT_EQ(Weekday(MakeDate(2001, 12, 1)), 7);  // Saturday
  EXPECT_EQ(Weekday(MakeDate(2001, 11, 23)), 6);
  EXPECT_EQ(Weekday(MakeDate(100, 1, 1)), 6);  // proleptic Gregorian: a Friday
}

// December 9999 has no following first of the month within the calendar, yet must still give 31.
TEST(DatesTest, MonthLengthCountsToTheNextFirst) {
  struct Case {
    int year, month, days;
  } cases[] = {{2024, 2, 29},  {2023, 2, 28}, {2000, 2, 29},  {2100, 2, 28}, {2024, 4, 30},
               {2024, 12, 31}, {100, 1, 31},  {9999, 11, 30}, {9999, 12, 31}};
  for (const Case& c : cases)
    EXPECT_EQ(MonthLength(c.year, c.month), c.days) << c.year << "/" << c.month;
  EXPECT_THROW(MonthLength(10000, 1), Failure);
  EXPECT_THROW(MonthLength(2024, 0), Failure);
}

TEST(DatesTest, DifferencesAndSteps) {
  EXPECT_EQ(DaysBetween(MakeDate(2026, 5, 10), MakeDate(2026, 5, 13)), 3);
  EXPECT_EQ(DaysBetween(MakeDate(2026, 1, 1), MakeDate(2025, 12, 30)), -2);
  EXPECT_EQ(AddDays(MakeDate(2024, 2, 28), 1), (Date{2024, 2, 29}));
  // The day after the last one is a Failure, not a year 10000.
  EXPECT_THROW(AddDays(MakeDate(9999, 12, 31), 1), Failure);
}

// Leading zeros, signs, spaces and full-width digits are refused, even where the number itself
// would be in range.
TEST(DatesTest, YearTextMustBePlainDigits) {
  EXPECT_EQ(YearOfText(u"2024"), 2024);
  EXPECT_EQ(YearOfText(u"150"), 150);
  for (const char16_t* bad : {u"", u"0150", u"150.", u" 2024", u"2024 ", u"+2024", u"99", u"10000",
                              u"20a4", u"２０２４", u"-150"})
    EXPECT_THROW(YearOfText(bad), Failure) << ToUtf8(bad);
}

}  // namespace
}  // namespace tz
