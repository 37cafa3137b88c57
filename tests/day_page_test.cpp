/*
 * Checks what the day page shows for a date and a table of holiday records: the number, the
 * weekday, the holiday name, their colours and the word for the distance from today. ShowDay puts
 * the records, year, month and day where Disp_Day reads them and then calls it. One test runs a
 * table of cases, and the others cover the distance words, records that stop the fill halfway and
 * the first day of the calendar. The pages are filled in a fixed order, which the halted fills
 * make visible.
 */
#include <gtest/gtest.h>

#include <vector>

#include "display/day_page.h"
#include "platform/failure.h"
#include "support/page_fixture.h"

namespace tz::testing {
namespace {

enum Colour { Sun, Sat, Week, Holy };

// A record reads name_month_day, with the years it holds in as an optional fourth field. The day
// is a number, S for the equinox, or a weekday character with its ordinal: 月2 is the second
// Monday.
struct DayCase {
  const char* what;
  std::vector<std::u16string> records;
  Date date;
  std::u16string holy;  // what Lbl_Holy shows
  Colour dateColour;
  std::u16string week;
  // Kept apart from dateColour because a holiday colours the number but not the weekday: a holiday
  // on a Monday has Holy for the one and Week for the other.
  Colour weekColour;
};

class DayPageTest : public PageTest {
 protected:
  // The day page of `date`, filled with `records` as the holiday table.
  void ShowDay(const Date& date, std::vector<std::u16string> records = {}) {
    holy = std::move(records);
    // The year is held by the year bar alone; ViewState has only the month and day.
    frm.Vsc_Year.SetValue(date.year);
    vs.SelMonth = static_cast<int16_t>(date.month);
    vs.SelDay = static_cast<int16_t>(date.day);
    Disp_Day(page);
  }
  Rgb ColourOf(Colour c) const {
    switch (c) {
      case Sun: return frm.ColSun;
      case Sat: return frm.ColSat;
      case Week: return frm.ColWeek;
      case Holy: return frm.ColHoly;
    }
    // Reached by no enumerator; it gives the function a result after the switch.
    return {};
  }
};

TEST_F(DayPageTest, ShowsDayWeekdayAndHoliday) {
  // A Monday also shows a substitute holiday when the day before fits a record. For a weekday rule
  // the month compared is the Monday's own: on 1 July 2002, A_7_日5 is met by 30 June, the fifth
  // Sunday of June. A fixed day needs its real month, so A_6_30 gives nothing there. When several
  // records fit, the last one in the table decides. Half ordinals round to the even number, 2.5 to
  // 2 and 3.5 to 4.
  const DayCase cases[] = {
      {"plain Saturday", {}, {2001, 11, 24}, u"", Sat, u"土曜日", Sat},
      {"fixed-day holiday",
       {u"勤労感謝の日_11_23"},
       {2001, 11, 23},
       u"勤労感謝の日",
       Holy,
       u"金曜日",
       Week},
      {"equinox on a Sunday", {u"秋分の日_9_S"}, {2001, 9, 23}, u"秋分の日", Holy, u"日曜日", Sun},
      {"Monday after a Sunday equinox",
       {u"秋分の日_9_S"},
       {2001, 9, 24},
       u"振替休日",
       Holy,
       u"月曜日",
       Week},
      {"second Monday", {u"成人の日_1_月2"}, {2001, 1, 8}, u"成人の日", Holy, u"月曜日", Week},
      {"third Monday is no holiday",
       {u"成人の日_1_月2"},
       {2001, 1, 15},
       u"",
       Week,
       u"月曜日",
       Week},
      {"second Sunday", {u"A_5_日2"}, {2001, 5, 13}, u"A", Holy, u"日曜日", Sun},
      {"Monday after a second Sunday",
       {u"A_5_日2"},
       {2001, 5, 14},
       u"振替休日",
       Holy,
       u"月曜日",
       Week},
      // 4 May 2008 is a Sunday: the later record decides what the Monday shows.
      {"later record names the Monday",
       {u"みどりの日_5_4", u"こどもの日_5_5"},
       {2008, 5, 5},
       u"こどもの日",
       Holy,
       u"月曜日",
       Week},
      {"later substitute names the Monday",
       {u"こどもの日_5_5", u"みどりの日_5_4"},
       {2008, 5, 5},
       u"振替休日",
       Holy,
       u"月曜日",
       Week},
      {"no chain to Tuesday",
       {u"みどりの日_5_4", u"こどもの日_5_5"},
       {2008, 5, 6},
       u"",
       Week,
       u"火曜日",
       Week},
      // 30 June 2002 is a Sunday, the fifth of its month.
      {"no substitute for a fixed day of the last month",
       {u"A_6_30"},
       {2002, 7, 1},
       u"",
       Week,
       u"月曜日",
       Week},
      {"Sunday rule met by the day before, in June",
       {u"A_7_日5"},
       {2002, 7, 1},
       u"振替休日",
       Holy,
       u"月曜日",
       Week},
      {"day with a leading zero", {u"A_5_05"}, {2026, 5, 5}, u"A", Holy, u"火曜日", Week},
      {"days that are no day of the month",
       {u"A_6_31", u"B_6_0", u"C_6_-1"},
       {2026, 6, 30},
       u"",
       Week,
       u"火曜日",
       Week},
      {"days that are no plain digits",
       {u"A_5_5.0", u"B_5_+5", u"C_5_5e0", u"D_5_ 5 "},
       {2026, 5, 5},
       u"",
       Week,
       u"火曜日",
       Week},
      // 月2.5 rounds to the second Monday, 月3.5 to the fourth.
      {"ordinal 2.5 rounds to 2", {u"A_6_月2.5"}, {2026, 6, 8}, u"A", Holy, u"月曜日", Week},
      {"ordinal 3.5 rounds to 4", {u"A_6_月3.5"}, {2026, 6, 22}, u"A", Holy, u"月曜日", Week},
      {"ordinal 3.5 is not the third", {u"A_6_月3.5"}, {2026, 6, 15}, u"", Week, u"月曜日", Week},
      {"unknown weekday character", {u"A_6_X1"}, {2026, 6, 1}, u"", Week, u"月曜日", Week},
      // The day before 1 March: 29 February 2004 and 28 February 2021 are Sundays.
      {"Sunday rule met by 29 February",
       {u"A_3_日5"},
       {2004, 3, 1},
       u"振替休日",
       Holy,
       u"月曜日",
       Week},
      {"Sunday rule met by 28 February",
       {u"A_3_日4"},
       {2021, 3, 1},
       u"振替休日",
       Holy,
       u"月曜日",
       Week},
      {"fourth-Sunday rule and a fifth Sunday",
       {u"A_3_日4"},
       {2004, 3, 1},
       u"",
       Week,
       u"月曜日",
       Week},
      // The day before 1 January 2018 is 31 December 2017, a fifth Sunday.
      {"Sunday rule met by 31 December",
       {u"A_1_日5"},
       {2018, 1, 1},
       u"振替休日",
       Holy,
       u"月曜日",
       Week},
      {"two records of one day", {u"A_5_3", u"B_5_3"}, {2026, 5, 3}, u"B", Holy, u"日曜日", Sun},
      {"first of the month", {u"A_5_1"}, {2026, 5, 1}, u"A", Holy, u"金曜日", Week},
      // Records hold in the years of their fourth field, or in every year when it
      // cannot be read.
      {"record of the year's range",
       {u"A_5_1_2025", u"B_5_1_2026-"},
       {2026, 5, 1},
       u"B",
       Holy,
       u"金曜日",
       Week},
      {"range record before another",
       {u"B_5_1_2026-", u"A_5_1_2025"},
       {2026, 5, 1},
       u"B",
       Holy,
       u"金曜日",
       Week},
      {"year outside both ranges", {u"A_5_1_2019,2027-"}, {2026, 5, 1}, u"", Week, u"金曜日", Week},
      {"range that cannot be read",
       {u"A_5_1_2027-2019"},
       {2026, 5, 1},
       u"A",
       Holy,
       u"金曜日",
       Week},
      {"Sunday of its year", {u"A_5_日1_2026"}, {2026, 5, 4}, u"振替休日", Holy, u"月曜日", Week},
      {"Sunday of another year", {u"A_5_日1_2025"}, {2026, 5, 4}, u"", Week, u"月曜日", Week},
  };
  for (const DayCase& c : cases) {
    ShowDay(c.date, c.records);
    // Names the case and its date in a failure message, as all cases share one loop.
    std::string where = std::string(c.what) + ", " + std::to_string(c.date.year) + "/" +
                        std::to_string(c.date.month) + "/" + std::to_string(c.date.day);
    EXPECT_EQ(frm.Lbl_Date.Caption(), DecimalText(c.date.day)) << where;
    EXPECT_EQ(frm.Lbl_Holy.Caption(), c.holy) << where;
    EXPECT_EQ(frm.Lbl_Date.ForeColor(), ColourOf(c.dateColour)) << where;
    EXPECT_EQ(frm.Lbl_Week.Caption(), c.week) << where;
    EXPECT_EQ(frm.Lbl_Week.ForeColor(), ColourOf(c.weekColour)) << where;
  }
}

// The cases lie on both sides of New Year, so the distance has to be counted in days and not from
// day numbers: 2 January 2027 is three days after 30 December 2026. One day beyond either end the
// word is empty.
TEST_F(DayPageTest, DistanceWordsReachThreeDaysAheadAndTwoBack) {
  clock.today = {2026, 12, 30};
  const struct {
    Date date;
    std::u16string word;
  } cases[] = {{{2026, 12, 27}, u""},       {{2026, 12, 28}, u"一昨日"}, {{2026, 12, 29}, u"昨日"},
               {{2026, 12, 30}, u"今日"},   {{2026, 12, 31}, u"明日"},   {{2027, 1, 1}, u"明後日"},
               {{2027, 1, 2}, u"明々後日"}, {{2027, 1, 3}, u""}};
  for (const auto& c : cases) {
    ShowDay(c.date);
    EXPECT_EQ(frm.Lbl_Name.Caption(), c.word) << c.date.day;
  }
}

// The number, the weekday and the empty holiday name are set before the records are read, the
// distance word after them. A record that fails therefore leaves a page that is part new and part
// old.
TEST_F(DayPageTest, RecordWithoutAMonthStopsTheFillAndKeepsTheWord) {
  clock.today = {2026, 6, 8};
  ShowDay({2026, 6, 8});
  ASSERT_EQ(frm.Lbl_Name.Caption(), u"今日");
  // The 9th is a Tuesday, so the first record does not fit it; the second has no month field and
  // throws before the third is read.
  holy = {u"A_6_月2", u"broken", u"B_6_8"};
  vs.SelDay = 9;
  EXPECT_THROW(Disp_Day(page), Failure);
  EXPECT_EQ(frm.Lbl_Date.Caption(), u"9");
  EXPECT_EQ(frm.Lbl_Week.Caption(), u"火曜日");
  EXPECT_EQ(frm.Lbl_Holy.Caption(), u"");
  // Still the word of the 8th, although the page now shows the 9th.
  EXPECT_EQ(frm.Lbl_Name.Caption(), u"今日");
}

// 99999 is more than a 16-bit integer holds (32767), which is a Failure and not merely a record
// that never fits.
TEST_F(DayPageTest, OrdinalOutsideSixteenBitsStopsTheFill) {
  clock.today = {2026, 6, 8};
  ShowDay({2026, 6, 7});
  holy = {u"A_6_月2", u"B_6_月99999", u"C_6_8"};
  vs.SelDay = 8;
  EXPECT_THROW(Disp_Day(page), Failure);
  // 8 June 2026 is the second Monday, so A was already shown when the next record threw. C, which
  // fits the same day, was never reached and could not replace it.
  EXPECT_EQ(frm.Lbl_Holy.Caption(), u"A");
  // The word of the 7th, shown before, stays because the fill stopped ahead of it.
  EXPECT_EQ(frm.Lbl_Name.Caption(), u"昨日");
}

// The substitute rule looks at the day before, which does not exist for 1 January 100. The page
// must fill all the same, without a Failure. That day is also the first Friday of its month, so
// both records fit and the later one, B, is shown.
TEST_F(DayPageTest, FirstDayOfTheCalendarShowsWithoutItsPreviousDay) {
  ShowDay({100, 1, 1}, {u"A_1_1", u"B_1_金1"});
  EXPECT_EQ(frm.Lbl_Date.Caption(), u"1");
  EXPECT_EQ(frm.Lbl_Week.Caption(), u"金曜日");
  EXPECT_EQ(frm.Lbl_Holy.Caption(), u"B");
}

}  // namespace
}  // namespace tz::testing
