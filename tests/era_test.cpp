/*
 * Checks how a table of eras turns a date or a year into Japanese era text, and how the records
 * behind such a table are parsed, written back and loaded from a data file. The kModern table
 * serves both as input to the text tests and as the expected result of loading the delivered file,
 * so the two must change together.
 */
#include <gtest/gtest.h>

#include "koyomi/era.h"
#include "support/fake_host.h"
#include "support/temp_folder.h"

namespace tz::testing {
namespace {

// Ascending by first day; an era runs until the day before the next one begins.
const Eras kModern = {{u"明治", {1868, 10, 23}},
                      {u"大正", {1912, 7, 30}},
                      {u"昭和", {1926, 12, 25}},
                      {u"平成", {1989, 1, 8}},
                      {u"令和", {2019, 5, 1}}};

// The year number is the date's year minus the era's first year plus one, so 1989-1-7 gives 1989 -
// 1926 + 1 = 64. Year one is written 元年, and a date before the first era gives empty text.
TEST(EraTest, FirstAndLastDaysOfEachEra) {
  struct Row {
    Date date;
    std::u16string text;
  } rows[] = {
      {{1868, 10, 22}, u""},        {{1868, 10, 23}, u"明治元年"}, {{1912, 7, 29}, u"明治45年"},
      {{1912, 7, 30}, u"大正元年"}, {{1926, 12, 24}, u"大正15年"}, {{1926, 12, 25}, u"昭和元年"},
      {{1989, 1, 7}, u"昭和64年"},  {{1989, 1, 8}, u"平成元年"},   {{2019, 4, 30}, u"平成31年"},
      {{2019, 5, 1}, u"令和元年"},  {{2026, 5, 10}, u"令和8年"},   {{9999, 12, 31}, u"令和7981年"},
  };
  for (const Row& r : rows)
    EXPECT_EQ(ToUtf8(EraYearText(kModern, r.date)), ToUtf8(r.text))
        << r.date.year << "-" << r.date.month << "-" << r.date.day;
}

// The ending era comes first, then the new one after a full-width slash. 1868 has a single name
// because the table holds nothing before 明治.
TEST(EraTest, YearNamesBothErasOfTheYearOneBegan) {
  struct Row {
    int year;
    std::u16string text;
  } rows[] = {{1867, u""},
              {1868, u"明治元年"},
              {1912, u"明治45年／大正元年"},
              {1926, u"大正15年／昭和元年"},
              {1989, u"昭和64年／平成元年"},
              {2019, u"平成31年／令和元年"},
              {2020, u"令和2年"}};
  for (const Row& r : rows)
    EXPECT_EQ(ToUtf8(YearEraText(kModern, r.year)), ToUtf8(r.text)) << r.year;
  EXPECT_EQ(ToUtf8(YearEraText({{u"甲", {2000, 1, 1}}}, 2000)), "甲元年");
}

// A record needs a name and exactly three numbers forming a real date; leading zeros pass, but
// signs, spaces and trailing characters do not.
TEST(EraTest, RecordsReadAsWritten) {
  struct Row {
    std::u16string record;
    bool ok;
  } rows[] = {
      {u"令和_2019_5_1", true},
      {u"令和_2019_05_01", true},
      {u"_2019_5_1", false},
      {u"令和_2019_5", false},
      {u"令和_2019_5_1_", false},
      {u"令和_2019_2_30", false},
      {u"令和_2019_5_1x", false},
      {u"令和_+2019_5_1", false},
      {u"令和_99_5_1", false},
      {u"令和_ 2019_5_1", false},
      {u"", false},
  };
  for (const Row& r : rows) {
    std::optional<Era> era = ParseEraRecord(r.record);
    EXPECT_EQ(era.has_value(), r.ok) << ToUtf8(r.record);
    if (era) {
      // Compares eras rather than strings, so 2019_05_01 passes even if it is written back without
      // its zeros.
      EXPECT_EQ(ParseEraRecord(EraRecordText(*era)), era) << ToUtf8(r.record);
    }
  }
}

TEST(EraTest, DeliveredDataFileHoldsTheFiveModernEras) {
  FakeHost host;
  EXPECT_EQ(LoadEras(ProfileContext{"/nonexistent-tezuca-folder/TezuCa.ini", host},
                     std::string(TEZUCA_SOURCE_DIR) + "/data/TezuCaData.ini"),
            kModern);
}

// Era-02 parses but starts in 1800, before the 1868 era already taken, so it is dropped; Era-03
// after it is still read.
TEST(EraTest, OutOfOrderAndBrokenRecordsAreSkipped) {
  TempFolder folder;
  FakeHost host;
  folder.Write("TezuCaData.ini",
               "[Era]\r\nEra-00=明治_1868_10_23\r\nEra-01=bad\r\nEra-02=古_1800_1_1\r\n"
               "Era-03=大正_1912_7_30\r\nEra-04=\r\n[HolyDay]\r\nDate-00=元日_1_1\r\n");
  EXPECT_EQ(LoadEras(ProfileContext{folder.path() + "/TezuCa.ini", host},
                     folder.path() + "/TezuCaData.ini"),
            (Eras{{u"明治", {1868, 10, 23}}, {u"大正", {1912, 7, 30}}}));
}

}  // namespace
}  // namespace tz::testing
