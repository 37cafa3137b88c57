#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "support/app_fixture.h"
#include "display/day_page.h"
#include "display/redraw.h"
#include "platform/dates.h"
#include "profile/cp932.h"

namespace tz::testing {
namespace {

// Both pages with the holiday law switched on by the data file.
class HolidayLawPagesTest : public AppTest {
 protected:
  App& StartWith(const std::vector<std::u16string>& records, const char* law = "ON") {
    std::string file = "[HolyDay]\r\nHolidayLaw=" + std::string(law) + "\r\n";
    for (size_t k = 0; k < records.size(); ++k)
      file += "Date-" + std::string(k < 10 ? "0" : "") + std::to_string(k) + "=" +
              Cp932FromText(records[k]) + "\r\n";
    folder.Write("TezuCaData.ini", file);
    return Start();
  }

  // Day → tooltip of every month-page cell in the holiday colour, for a month.
  std::map<int, std::u16string> MonthMarks(App& a, int year, int month) {
    a.vs.DispMode = 0;
    a.frm.Txt_Year.SetText(DecimalText(year));
    a.vs.SelMonth = static_cast<int16_t>(month);
    Month_Refresh(a.display);
    std::map<int, std::u16string> marks;
    int first = Weekday(MakeDate(year, month, 1));
    for (int i = 0; i < 42; ++i) {
      const Label& cell = a.frm.Lbl_Day[i];
      if (cell.ForeColor() == a.frm.ColHoly) marks[i - first + 2] = cell.ToolTip();
      else EXPECT_EQ(cell.ToolTip(), u"") << year << "/" << month << " cell " << i;
    }
    return marks;
  }

  // The day page's holiday label, or none when the day is not in the holiday colour.
  std::optional<std::u16string> DayMark(App& a, const Date& date) {
    a.vs.DispMode = 1;
    a.frm.Txt_Year.SetText(DecimalText(date.year));
    a.vs.SelMonth = static_cast<int16_t>(date.month);
    Month_Refresh(a.display);
    a.vs.SelDay = static_cast<int16_t>(date.day);
    Disp_Redraw(a.display);
    int weekday = Weekday(date);
    Rgb own = weekday == 1 ? a.frm.ColSun : weekday == 7 ? a.frm.ColSat : a.frm.ColWeek;
    EXPECT_EQ(a.frm.Lbl_Week.ForeColor(), own);
    if (a.frm.Lbl_Date.ForeColor() != a.frm.ColHoly) {
      EXPECT_EQ(a.frm.Lbl_Date.ForeColor(), own);
      EXPECT_EQ(a.frm.Lbl_Holy.Caption(), u"");
      return std::nullopt;
    }
    return a.frm.Lbl_Holy.Caption();
  }
};

TEST_F(HolidayLawPagesTest, DeliveredFileMarksTheLawsDaysOnBothPages) {
  std::ifstream in(std::string(TEZUCA_SOURCE_DIR) + "/data/TezuCaData.ini", std::ios::binary);
  folder.Write("TezuCaData.ini", std::string(std::istreambuf_iterator<char>(in), {}));
  App& a = Start();
  ASSERT_TRUE(a.law.on);
  EXPECT_EQ(MonthMarks(a, 2020, 7),
            (std::map<int, std::u16string>{{23, u"海の日"}, {24, u"スポーツの日"}}));
  EXPECT_EQ(MonthMarks(a, 2019, 4),
            (std::map<int, std::u16string>{{29, u"昭和の日"}, {30, u"国民の休日"}}));
  EXPECT_EQ(MonthMarks(a, 2010, 2), (std::map<int, std::u16string>{{11, u"建国記念の日"}}));
  EXPECT_EQ(DayMark(a, {2026, 5, 6}), u"振替休日");
  EXPECT_EQ(DayMark(a, {2026, 9, 22}), u"国民の休日");
  EXPECT_EQ(DayMark(a, {2019, 5, 1}), u"天皇の即位の日");
  EXPECT_EQ(DayMark(a, {2021, 8, 9}), u"振替休日");
  EXPECT_EQ(DayMark(a, {2021, 10, 11}), std::nullopt);
  EXPECT_EQ(DayMark(a, {2023, 1, 2}), u"振替休日");
}

// The month page's own rules mark the cell after a Sunday that ends the month and
// nothing in the next; the law makes the next month's 1st the substitute.
TEST_F(HolidayLawPagesTest, SubstituteAfterAMonthsLastDayFallsOnTheNextMonth) {
  App& a = StartWith({u"A_6_30"});
  EXPECT_EQ(MonthMarks(a, 2002, 6), (std::map<int, std::u16string>{{30, u"A"}}));
  EXPECT_EQ(MonthMarks(a, 2002, 7), (std::map<int, std::u16string>{{1, u"振替休日"}}));
  EXPECT_EQ(DayMark(a, {2002, 7, 1}), u"振替休日");
}

TEST_F(HolidayLawPagesTest, SeveralNamesAreJoinedInRecordOrderOnBothPages) {
  App& a = StartWith({u"A_9_10", u"B_9_月2", u"C_9_10"});
  EXPECT_EQ(MonthMarks(a, 2026, 9), (std::map<int, std::u16string>{{10, u"A、C"}, {14, u"B"}}));
  EXPECT_EQ(DayMark(a, {2026, 9, 10}), u"A、C");
}

// A record whose month is no number ends the records, as on the present pages, but the
// fill of the page goes on to its end.
TEST_F(HolidayLawPagesTest, RecordWithoutAMonthEndsTheRecordsNotThePage) {
  host.today = {2026, 9, 10};
  App& a = StartWith({u"A_9_10", u"broken", u"B_9_11"});
  EXPECT_EQ(MonthMarks(a, 2026, 9), (std::map<int, std::u16string>{{10, u"A"}}));
  EXPECT_EQ(DayMark(a, {2026, 9, 10}), u"A");
  EXPECT_EQ(a.frm.Lbl_Name.Caption(), u"今日");
  EXPECT_EQ(DayMark(a, {2026, 9, 11}), std::nullopt);
  EXPECT_EQ(a.frm.Lbl_Name.Caption(), u"明日");
}

// Records the present pages read differently: weekday rules on Sundays, unknown weekday
// characters, fractions, leading zeros, holidays on a month's last Sunday. Under the
// law both pages show the same for every day.
TEST_F(HolidayLawPagesTest, BothPagesAgreeOnEveryDay) {
  App& a =
      StartWith({u"A_1_日1", u"B_3_S", u"C_5_05", u"D_5_X2", u"E_6_月2.5", u"F_6_30", u"G_8_日5",
                 u"H_9_S", u"I_9_月3", u"J_11_3", u"K_11_3", u"L_12_31", u"M_1_1_2027-"});
  for (int year : {2002, 2026, 2027}) {
    for (int month = 1; month <= 12; ++month) {
      std::map<int, std::u16string> marks = MonthMarks(a, year, month);
      for (int day = 1; day <= MonthLength(year, month); ++day) {
        auto mark = marks.find(day);
        std::optional<std::u16string> expected;
        if (mark != marks.end()) expected = mark->second;
        EXPECT_EQ(DayMark(a, {year, month, day}), expected) << year << "/" << month << "/" << day;
      }
      EXPECT_LE(marks.empty() ? 0 : marks.rbegin()->first, MonthLength(year, month));
    }
  }
  EXPECT_EQ(DayMark(a, {2027, 1, 1}), u"M");
  EXPECT_EQ(DayMark(a, {2026, 1, 5}), u"振替休日");  // after Sunday 4 January
}

TEST_F(HolidayLawPagesTest, SwitchOffKeepsThePresentRules) {
  App& a = StartWith({u"A_5_3", u"B_5_4", u"C_5_5"}, "OFF");
  EXPECT_FALSE(a.law.on);
  EXPECT_EQ(MonthMarks(a, 2026, 5),
            (std::map<int, std::u16string>{{3, u"A"}, {4, u"振替休日、B"}, {5, u"C"}}));
  EXPECT_EQ(DayMark(a, {2026, 5, 4}), u"B");
  EXPECT_EQ(DayMark(a, {2026, 5, 6}), std::nullopt);
}

TEST_F(HolidayLawPagesTest, CalendarsEndsShowWithoutFailing) {
  App& a = StartWith({u"A_1_1", u"B_12_31", u"C_3_S", u"D_12_日4", u"E_1_金1"});
  EXPECT_EQ(MonthMarks(a, 100, 1), (std::map<int, std::u16string>{{1, u"A、E"}}));
  EXPECT_EQ(DayMark(a, {100, 1, 1}), u"A、E");
  EXPECT_EQ(MonthMarks(a, 100, 3), (std::map<int, std::u16string>{}));
  EXPECT_EQ(MonthMarks(a, 9999, 12),
            (std::map<int, std::u16string>{{26, u"D"}, {27, u"振替休日"}, {31, u"B"}}));
  EXPECT_EQ(DayMark(a, {9999, 12, 27}), u"振替休日");
  EXPECT_EQ(DayMark(a, {9999, 12, 31}), u"B");
}

}  // namespace
}  // namespace tz::testing
