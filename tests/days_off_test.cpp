#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "holiday/days_off.h"
#include "holiday/holiday.h"
#include "platform/dates.h"
#include "support/fake_host.h"

namespace tz::testing {
namespace {

struct DayCase {
  Date date;
  std::u16string names;  // "" for a working day
};

// What the year's days off give a date: its names, or "" on a working day; a day off
// whose names are empty shows as "(off)".
std::u16string NamesOn(const DaysOff& days, const Date& date) {
  const Text* names = days.Names(date.month, date.day);
  if (!names) return u"";
  return names->empty() ? u"(off)" : *names;
}

void ExpectDays(const HolyList& records, const std::vector<DayCase>& cases) {
  for (const DayCase& c : cases) {
    DaysOff days = ComputeDaysOff(records, c.date.year);
    EXPECT_EQ(ToUtf8(NamesOn(days, c.date)), ToUtf8(c.names))
        << c.date.year << "-" << c.date.month << "-" << c.date.day;
  }
}

HolyList DeliveredRecords() {
  FakeHost host;
  return Holy_Load(ProfileContext{"/nonexistent-tezuca-folder/TezuCa.ini", host},
                   std::string(TEZUCA_SOURCE_DIR) + "/data/TezuCaData.ini", true);
}

// Dates checked by hand against the published list of national holidays and days off.
TEST(DaysOffTest, DeliveredRecordsGiveTheLawsDays) {
  HolyList records = DeliveredRecords();
  ASSERT_EQ(records.size(), 36u);
  ExpectDays(
      records,
      {
          // The earlier law: no substitute before 12 April 1973, the fixed days of 成人の日,
          // 体育の日 and 敬老の日, 天皇誕生日 on 29 April, and the days of the imperial house.
          {{1955, 1, 15}, u"成人の日"},
          {{1956, 4, 30}, u""},
          {{1959, 4, 10}, u"結婚の儀"},
          {{1966, 2, 11}, u""},
          {{1967, 2, 11}, u"建国記念の日"},
          {{1966, 9, 15}, u"敬老の日"},
          {{1966, 10, 10}, u"体育の日"},
          {{1973, 4, 30}, u"振替休日"},
          {{1985, 4, 29}, u"天皇誕生日"},
          {{1985, 5, 4}, u""},
          {{1986, 5, 4}, u""},
          {{1988, 5, 4}, u"国民の休日"},
          {{1989, 2, 24}, u"大喪の礼"},
          {{1989, 4, 29}, u"みどりの日"},
          {{1988, 12, 23}, u""},
          {{1989, 12, 23}, u"天皇誕生日"},
          {{1990, 11, 12}, u"即位礼正殿の儀"},
          {{1993, 6, 9}, u"結婚の儀"},
          {{1995, 7, 20}, u""},
          {{1996, 7, 20}, u"海の日"},
          {{1999, 1, 15}, u"成人の日"},
          {{1999, 1, 11}, u""},
          {{1999, 10, 10}, u"体育の日"},
          {{1999, 10, 11}, u"振替休日"},
          // The accession in 2019: 1 May between 昭和の日 and 憲法記念日, with a day off each side.
          {{2019, 4, 29}, u"昭和の日"},
          {{2019, 4, 30}, u"国民の休日"},
          {{2019, 5, 1}, u"天皇の即位の日"},
          {{2019, 5, 2}, u"国民の休日"},
          {{2019, 5, 3}, u"憲法記念日"},
          {{2019, 5, 4}, u"みどりの日"},
          {{2019, 5, 5}, u"こどもの日"},
          {{2019, 5, 6}, u"振替休日"},
          {{2019, 5, 7}, u""},
          {{2019, 10, 14}, u"体育の日"},
          {{2019, 10, 22}, u"即位礼正殿の儀"},
          {{2019, 2, 23}, u""},
          {{2019, 12, 23}, u""},
          {{2018, 12, 23}, u"天皇誕生日"},
          {{2018, 12, 24}, u"振替休日"},
          // The Olympic years move 海の日, スポーツの日 and 山の日.
          {{2020, 7, 20}, u""},
          {{2020, 7, 23}, u"海の日"},
          {{2020, 7, 24}, u"スポーツの日"},
          {{2020, 8, 10}, u"山の日"},
          {{2020, 8, 11}, u""},
          {{2020, 10, 12}, u""},
          {{2020, 2, 23}, u"天皇誕生日"},
          {{2020, 2, 24}, u"振替休日"},
          {{2020, 5, 6}, u"振替休日"},
          {{2021, 7, 19}, u""},
          {{2021, 7, 22}, u"海の日"},
          {{2021, 7, 23}, u"スポーツの日"},
          {{2021, 8, 8}, u"山の日"},
          {{2021, 8, 9}, u"振替休日"},
          {{2021, 8, 11}, u""},
          {{2021, 10, 11}, u""},
          {{2022, 7, 18}, u"海の日"},
          {{2022, 8, 11}, u"山の日"},
          {{2022, 10, 10}, u"スポーツの日"},
          // Substitutes under the rule since 2007: the first following day that is no holiday.
          {{2026, 5, 3}, u"憲法記念日"},
          {{2026, 5, 4}, u"みどりの日"},
          {{2026, 5, 6}, u"振替休日"},
          {{2009, 5, 6}, u"振替休日"},
          {{2008, 5, 6}, u"振替休日"},
          {{2023, 1, 1}, u"元日"},
          {{2023, 1, 2}, u"振替休日"},
          {{2050, 3, 21}, u"振替休日"},
          // Days between 敬老の日 and 秋分の日.
          {{2026, 9, 21}, u"敬老の日"},
          {{2026, 9, 22}, u"国民の休日"},
          {{2026, 9, 23}, u"秋分の日"},
          {{2032, 9, 21}, u"国民の休日"},
          {{2037, 9, 22}, u"国民の休日"},
          {{2009, 9, 22}, u"国民の休日"},
          {{2015, 9, 22}, u"国民の休日"},
          {{2027, 9, 22}, u""},
          // Before 2007: 4 May between two holidays, but not on a Sunday; the Monday after a
          // Sunday holiday.
          {{2000, 5, 4}, u"国民の休日"},
          {{2002, 5, 4}, u"国民の休日"},
          {{2003, 5, 4}, u""},
          {{2006, 5, 4}, u"国民の休日"},
          {{2001, 9, 24}, u"振替休日"},
          {{2002, 9, 16}, u"振替休日"},
          {{2000, 7, 20}, u"海の日"},
          {{2003, 7, 21}, u"海の日"},
          {{2002, 9, 15}, u"敬老の日"},
          {{2003, 9, 15}, u"敬老の日"},
          {{2000, 1, 10}, u"成人の日"},
          {{2006, 4, 29}, u"みどりの日"},
          {{2007, 4, 29}, u"昭和の日"},
          {{2015, 8, 11}, u""},
          {{2016, 8, 11}, u"山の日"},
      });
}

TEST(DaysOffTest, SubstituteRuleOfEachPeriod) {
  ExpectDays({u"A_4_8", u"B_4_29"}, {
                                        {{1973, 4, 9}, u""},  // a Sunday before 12 April 1973
                                        {{1973, 4, 30}, u"振替休日"},
                                    });
  // 3 May a Sunday: until 2006 only a free Monday is a substitute; from 2007 the first
  // day after the run of holidays.
  HolyList golden = {u"A_5_3", u"B_5_4", u"C_5_5"};
  ExpectDays(golden, {{{1998, 5, 4}, u"B"},
                      {{1998, 5, 6}, u""},
                      {{2009, 5, 4}, u"B"},
                      {{2009, 5, 6}, u"振替休日"}});
  // Without the 4th, the Monday after Sunday 3 May is a substitute, no 国民の休日.
  ExpectDays({u"A_5_3", u"C_5_5"},
             {{{1998, 5, 4}, u"振替休日"}, {{2009, 5, 4}, u"振替休日"}, {{2009, 5, 6}, u""}});
  // Two Sunday holidays in one run give one substitute.
  ExpectDays({u"A_5_日1", u"B_5_4", u"C_5_5", u"D_5_6", u"E_5_7", u"F_5_8", u"G_5_9", u"H_5_10"},
             {{{2026, 5, 11}, u"振替休日"}, {{2026, 5, 12}, u""}});
  // A Sunday holiday on 31 December makes 2 January off when 1 January is a holiday.
  ExpectDays({u"A_12_31", u"B_1_1"},
             {{{2023, 12, 31}, u"A"}, {{2024, 1, 1}, u"B"}, {{2024, 1, 2}, u"振替休日"}});
  // A run of holidays from Sunday 24 December 2023 into January.
  ExpectDays({u"A_12_24", u"B_12_25", u"C_12_26", u"D_12_27", u"E_12_28", u"F_12_29", u"G_12_30",
              u"H_12_31", u"I_1_1", u"J_1_2"},
             {{{2024, 1, 2}, u"J"}, {{2024, 1, 3}, u"振替休日"}, {{2023, 12, 25}, u"B"}});
}

TEST(DaysOffTest, CitizensHolidayOfEachPeriod) {
  ExpectDays({u"A_12_26", u"B_12_28"}, {{{1984, 12, 27}, u""}, {{1985, 12, 27}, u"国民の休日"}});
  // A Sunday between two holidays: an ordinary Sunday until 2006, a day off since 2007.
  ExpectDays({u"A_6_3", u"B_6_5"}, {{{2006, 6, 4}, u""}});
  ExpectDays({u"A_6_2", u"B_6_4"}, {{{2007, 6, 3}, u"国民の休日"}});
  // Across the year's end, both ways.
  ExpectDays({u"A_12_30", u"B_1_1"}, {{{2025, 12, 31}, u"国民の休日"}});
  ExpectDays({u"A_12_31", u"B_1_2"}, {{{2026, 1, 1}, u"国民の休日"}});
  // A substitute keeps its name where it also lies between two holidays.
  ExpectDays({u"A_5_3", u"C_5_5"}, {{{2015, 5, 4}, u"振替休日"}});
}

TEST(DaysOffTest, RecordsAreReadAsThePagesReadThem) {
  // Names joined as the month page joins its tooltips.
  ExpectDays({u"A_5_5", u"B_5_5", u"_5_5"}, {{{2026, 5, 5}, u"A、B、"}});
  ExpectDays({u"_5_5", u"A_5_5"}, {{{2026, 5, 5}, u"A"}});
  ExpectDays({u"_5_7"}, {{{2026, 5, 7}, u"(off)"}});
  // A month that is no number ends the list; a month of no calendar month is skipped.
  ExpectDays({u"A_5_7", u"broken", u"B_5_8"}, {{{2026, 5, 7}, u"A"}, {{2026, 5, 8}, u""}});
  ExpectDays({u"A_13_7", u"B_0_7", u"C_5.5_7", u"D_05_8", u"E_ 5.0 _11"},
             {{{2026, 5, 7}, u""}, {{2026, 5, 8}, u"D"}, {{2026, 5, 11}, u"E"}});
  // Day rules: leading zeros count, other spellings of a number and unknown weekdays
  // name no day; an ordinal must be whole and within the month.
  ExpectDays({u"A_5_07", u"B_5_8.0", u"C_5_+9", u"D_4_31", u"E_5_X2", u"F_5_月2.5", u"G_5_月5",
              u"H_5_水4", u"I_5_", u"J_5_土0", u"K_5_月2"},
             {{{2026, 5, 7}, u"A"},
              {{2026, 5, 8}, u""},
              {{2026, 5, 9}, u""},
              {{2026, 5, 11}, u"K"},
              {{2026, 5, 25}, u""},
              {{2026, 5, 27}, u"H"}});
  ExpectDays({u"A_3_S", u"B_9_S", u"C_5_S"},
             {{{2026, 3, 20}, u"A"}, {{2026, 9, 23}, u"B"}, {{2026, 5, 23}, u"C"}});
}

TEST(DaysOffTest, YearsOfARecord) {
  HolyList records = {u"A_5_7_2019",       u"B_5_8_2003-2019,2022-", u"C_5_11_x",
                      u"D_5_12_2019-2003", u"E_5_13_２０２０",       u"F_5_14_99999999999999999999",
                      u"G_5_15_,,,,,,"};
  ExpectDays(records, {
                          {{2019, 5, 7}, u"A"},
                          {{2020, 5, 7}, u""},
                          {{2019, 5, 8}, u"B"},
                          {{2020, 5, 8}, u""},
                          {{2022, 5, 8}, u"B"},
                          {{2002, 5, 8}, u""},
                          // Unreadable years: every year, and nothing after them is lost.
                          {{100, 5, 11}, u"C"},
                          {{9999, 5, 11}, u"C"},
                          {{2020, 5, 12}, u"D"},
                          {{2020, 5, 13}, u"E"},
                          {{2020, 5, 14}, u"F"},
                          {{2020, 5, 15}, u"G"},
                      });
}

TEST(DaysOffTest, CalendarEndsDoNotFail) {
  HolyList records = DeliveredRecords();
  for (const char16_t* r : {u"A_12_26", u"B_12_27", u"C_12_28", u"D_12_29", u"E_12_30", u"F_12_31",
                            u"G_1_1", u"H_12_S", u"I_1_日1"})
    records.push_back(r);
  for (int year : {kFirstYear, kFirstYear + 1, 2000, kLastYear - 1, kLastYear}) {
    DaysOff days = ComputeDaysOff(records, year);
    EXPECT_EQ(days.Year(), year);
    EXPECT_EQ(NamesOn(days, {year, 12, 31}), u"F") << year;
  }
  // The equinox formula leaves the month at both ends: no day is named.
  DaysOff first = ComputeDaysOff({u"A_3_S"}, kFirstYear);
  DaysOff last = ComputeDaysOff({u"A_3_S"}, kLastYear);
  for (int day = 1; day <= 31; ++day) {
    EXPECT_EQ(first.Names(3, day), nullptr);
    EXPECT_EQ(last.Names(3, day), nullptr);
  }
  // Days and years outside the calendar are working days.
  EXPECT_EQ(first.Names(2, 30), nullptr);
  EXPECT_EQ(first.Names(13, 1), nullptr);
  EXPECT_EQ(ComputeDaysOff({u"A_1_1"}, kLastYear + 1).Names(1, 1), nullptr);
  EXPECT_EQ(ComputeDaysOff({u"A_1_1"}, kFirstYear - 1).Names(1, 1), nullptr);
}

TEST(DaysOffCacheTest, KeepsYearsAndFollowsTheRecords) {
  DaysOffCache cache;
  HolyList records = {u"A_5_5"};
  const DaysOff* first = &cache.ForYear(records, 2026);
  EXPECT_EQ(NamesOn(*first, {2026, 5, 5}), u"A");
  EXPECT_EQ(&cache.ForYear(records, 2026), first);
  EXPECT_EQ(NamesOn(cache.ForYear(records, 2027), {2027, 5, 5}), u"A");
  EXPECT_EQ(NamesOn(cache.ForYear(records, 2026), {2026, 5, 5}), u"A");
  records = {u"B_5_6"};
  EXPECT_EQ(NamesOn(cache.ForYear(records, 2026), {2026, 5, 5}), u"");
  EXPECT_EQ(NamesOn(cache.ForYear(records, 2026), {2026, 5, 6}), u"B");
  for (int year = 2000; year < 2010; ++year)
    EXPECT_EQ(NamesOn(cache.ForYear(records, year), {year, 5, 6}), u"B") << year;
}

TEST(DaysOffCacheTest, AsksItsSourceOncePerYear) {
  std::vector<int> asked;
  DaysOffCache cache([&](const HolyList& records, int year) {
    asked.push_back(year);
    DaysOff days = ComputeDaysOff(records, year);
    if (year == 2027) days.Add(0, u"Published");
    return days;
  });
  HolyList records = {u"A_5_5"};
  EXPECT_EQ(NamesOn(cache.ForYear(records, 2027), {2027, 1, 1}), u"Published");
  EXPECT_EQ(NamesOn(cache.ForYear(records, 2027), {2027, 5, 5}), u"A");
  EXPECT_EQ(NamesOn(cache.ForYear(records, 2026), {2026, 1, 1}), u"");
  EXPECT_EQ(asked, (std::vector<int>{2027, 2026}));
}

}  // namespace
}  // namespace tz::testing
