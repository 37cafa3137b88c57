// Today moves by itself: when the clock says another day (midnight, the clock or the
// time zone set), the page shown follows it as a step would draw it, and what the
// user selected stays.
#include <gtest/gtest.h>

#include <string>

#include "display/redraw.h"
#include "support/app_fixture.h"
#include "support/files.h"

namespace tz::testing {
namespace {

class TodayMovesTest : public AppTest {
 protected:
  // The cell of a day of May 2026, which begins on a Friday.
  const Label& MayCell(int day) const { return app->frm.Lbl_Day[day + 4]; }
};

TEST_F(TodayMovesTest, TheMonthPageMovesItsBoldDay) {
  struct Case {
    const char* what;
    Date jump;
    int boldDay;  // 0: none in May
  } cases[] = {
      {"midnight", {2026, 5, 11}, 11},
      {"the clock set back", {2026, 5, 2}, 2},
      {"the clock set into another month", {2026, 6, 1}, 0},
      {"a clock set within the day", {2026, 5, 10}, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    host.today = {2026, 5, 10};
    App& a = Start();
    ASSERT_TRUE(MayCell(10).Bold());
    host.today = c.jump;
    FollowToday(a.display);
    for (int day = 1; day <= 31; ++day) EXPECT_EQ(MayCell(day).Bold(), day == c.boldDay) << day;
    EXPECT_EQ(a.vs.SelMonth, 5);
    EXPECT_EQ(a.vs.SelDay, 10);
    EXPECT_EQ(a.frm.Txt_Year.GetText(), u"2026");
  }
}

TEST_F(TodayMovesTest, TheDayPageTellsTheNewDistance) {
  WriteFile(folder.File("TezuCa.ini"), "[Disp]\r\nType=1\r\n");
  struct Case {
    const char* what;
    Date jump;
    const char16_t* word;
  } cases[] = {
      {"midnight", {2026, 5, 11}, u"昨日"},
      {"two midnights, as after a suspend", {2026, 5, 12}, u"一昨日"},
      {"the clock set back a day", {2026, 5, 9}, u"明日"},
      {"the clock set far away", {2027, 1, 1}, u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    host.today = {2026, 5, 10};
    App& a = Start();
    ASSERT_EQ(a.frm.Lbl_Name.Caption(), u"今日");
    host.today = c.jump;
    FollowToday(a.display);
    EXPECT_EQ(a.frm.Lbl_Name.Caption(), c.word);
    EXPECT_EQ(a.frm.Lbl_Date.Caption(), u"10");
    EXPECT_EQ(a.vs.SelDay, 10);
  }
}

}  // namespace
}  // namespace tz::testing
