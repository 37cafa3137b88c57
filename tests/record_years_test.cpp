/*
 * Checks how RecordYears turns the year field of a record into the set of years it holds. A field
 * that reads as a whole limits the record to its years, ranges and comma lists, within 100 to
 * 9999; one that does not puts no limit on the year. The tests cover these two outcomes in turn
 * and then a long list, asking EveryYear for the outcome and Holds for single years.
 */
#include <gtest/gtest.h>

#include <vector>

#include "holiday/record_years.h"
#include "platform/text.h"

namespace tz::testing {
namespace {

// The years in notHolds mostly lie just outside an end or in a gap, where an off-by-one would
// show: 2020 and 2021 for "2003-2019,2022-".
TEST(RecordYearsTest, ReadsYearsRangesAndOpenRanges) {
  struct Case {
    std::u16string field;
    std::vector<int> holds, notHolds;
  } cases[] = {
      {u"2019", {2019}, {2018, 2020}},
      {u"2003-2019", {2003, 2010, 2019}, {2002, 2020}},
      {u"2020-", {2020, 9999}, {2019, 100}},
      {u"-2002", {100, 2002}, {2003}},
      {u"2003-2019,2022-", {2003, 2019, 2022, 2050}, {2002, 2020, 2021}},
      {u"2020,2021", {2020, 2021}, {2019, 2022}},
      {u" 2003 - 2019 , 2022 - ", {2003, 2019, 2022}, {2020, 2021}},
      {u"100-9999", {100, 9999}, {}},
      {u"2019-2019", {2019}, {2018, 2020}},
      {u"2010,2003-2005", {2004, 2010}, {2006, 2009}},
      // Leading zeros count for nothing, in four characters or more.
      {u"0100", {100}, {99, 101, 2019}},
      {u"02019", {2019}, {2018, 2020}},
      {u"0002003-02019,000002022-", {2003, 2019, 2022}, {2002, 2020, 2021}},
  };
  for (const Case& c : cases) {
    RecordYears years(c.field);
    // EveryYear tells whether the field was unreadable, not how much it covers: "100-9999" spans
    // the whole range and still gives false.
    EXPECT_FALSE(years.EveryYear()) << ToUtf8(c.field);
    for (int y : c.holds) EXPECT_TRUE(years.Holds(y)) << ToUtf8(c.field) << " " << y;
    for (int y : c.notHolds) EXPECT_FALSE(years.Holds(y)) << ToUtf8(c.field) << " " << y;
  }
}

// Whatever cannot be read as a whole is no year field at all: the record holds every
// year, as a reader that ignores the field takes it.
TEST(RecordYearsTest, FieldThatCannotBeReadHoldsEveryYear) {
  // Limits apply to the value, not the length: "0099" is 99 and too small, while "0100" above is
  // fine. The 21-digit number does not fit even in 64 bits.
  const std::u16string fields[] = {
      u"",
      u" ",
      u"-",
      u"2019-2003",
      u"99",
      u"10000",
      u"0",
      u"99-2000",
      u"0099",
      u"010000",
      u"2000-10000",
      u"123456789012345678901",
      u"2003,,2005",
      u",",
      u",,,,,,,,,,",
      u"2003,",
      u",2003",
      u"２０２０",
      u"2020年",
      u"abc",
      u"2003--2019",
      u"2003-2019-2022",
      u"+2020",
      u"2020.0",
      u"2e3",
      u"2003;2005",
      u"-2019-",
      u"2003-2019,garbage",
      u"2003-2019,2022-,x",
  };
  for (const std::u16string& field : fields) {
    RecordYears years(field);
    EXPECT_TRUE(years.EveryYear()) << ToUtf8(field);
    // 100, 2000 and 2020 lie outside 2003-2019, so a reader that kept the good part of
    // "2003-2019,garbage" would fail here.
    for (int y : {100, 2000, 2019, 2020, 9999})
      EXPECT_TRUE(years.Holds(y)) << ToUtf8(field) << " " << y;
  }
}

TEST(RecordYearsTest, ManyItemsAreAllRead) {
  std::u16string field;
  // The comma goes before each item but the first, since a leading one would make the whole field
  // unreadable. The result has 26 items, "2000,2002" up to "2050".
  for (int y = 2000; y <= 2050; y += 2) field += (field.empty() ? u"" : u",") + DecimalText(y);
  RecordYears years(field);
  for (int y = 1999; y <= 2051; ++y)
    EXPECT_EQ(years.Holds(y), y % 2 == 0 && y >= 2000 && y <= 2050) << y;
}

}  // namespace
}  // namespace tz::testing
