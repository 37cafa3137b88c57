/*
 * Starts the application against a fake host and a test folder, then checks what the first page
 * shows and which files and host values were touched. The host supplies the date, the folder and
 * whether another instance runs, so these and the settings files must be in place before Start.
 * Afterwards the tests read the form, the view state and the host's recorded position and
 * warnings. The last test checks the month title by itself.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "display/redraw.h"
#include "platform/failure.h"
#include "support/app_fixture.h"
#include "support/files.h"

namespace tz::testing {
namespace {

using StartupTest = AppTest;

// No settings file is written here, so these are the values used without one, including the month
// page as the first page.
TEST_F(StartupTest, OpensOnTodaysMonthPageWithDefaults) {
  host.today = {2026, 12, 20};
  App& a = Start();
  ASSERT_TRUE(shown);
  EXPECT_EQ(a.frm.Caption, u"てずカレンダー Ver0.12");
  EXPECT_EQ(a.frm.Txt_Year.GetText(), u"2026");
  EXPECT_EQ(a.frm.Vsc_Year.Value(), 2026);
  EXPECT_EQ(a.frm.Txt_Month.GetText(), u"  12月");
  EXPECT_EQ(a.vs.SelMonth, 12);
  EXPECT_EQ(a.vs.SelDay, 20);
  EXPECT_EQ(a.vs.MonthDays, 31);
  EXPECT_EQ(a.frm.Cmd_Ca.Caption(), u"陰暦");
  // The button names the other page: 日 while the month page shows, 月 while the day page does.
  EXPECT_EQ(a.frm.Cmd_Disp.Caption(), u"日");
  EXPECT_TRUE(a.frm.Fra_01.Visible());
  EXPECT_FALSE(a.frm.Fra_02.Visible());
  // The month bar reads 1 in December, so its value is not the month number and must not be
  // compared with SelMonth.
  EXPECT_EQ(a.frm.Vsc_Month.Value(), 1);
  // The week starts on Sunday: column 0 is red, column 6, Saturday, is blue and a weekday is
  // black.
  EXPECT_EQ(a.frm.Lbl_Head[0].ForeColor(), (Rgb{240, 0, 0}));
  EXPECT_EQ(a.frm.Lbl_Head[6].ForeColor(), (Rgb{0, 0, 240}));
  EXPECT_EQ(a.frm.Lbl_Head[3].ForeColor(), (Rgb{0, 0, 0}));
  EXPECT_EQ(a.IniPath, folder.path() + "/TezuCa.ini");
  EXPECT_EQ(a.DataPath, folder.path() + "/TezuCaData.ini");
  EXPECT_TRUE(host.warnings.empty());
}

TEST_F(StartupTest, DayPageFromSettingsShowsToday) {
  folder.Write("TezuCa.ini", "[Disp]\r\nType=1\r\n");
  host.today = {2026, 5, 10};
  App& a = Start();
  EXPECT_TRUE(a.frm.Fra_02.Visible());
  EXPECT_FALSE(a.frm.Fra_01.Visible());
  EXPECT_EQ(a.frm.Cmd_Disp.Caption(), u"月");
  EXPECT_EQ(a.frm.Lbl_Date.Caption(), u"10");
  EXPECT_EQ(a.frm.Lbl_Name.Caption(), u"今日");
}

// The settings of one start come from one reading of the file: here another program
// replaces the file while the start shows the holiday file's warning, after the page
// was read from it and before the position was.
TEST_F(StartupTest, SettingsOfOneStartComeFromOneReading) {
  // The base call comes first so that the warning is still recorded for the count below; only then
  // is the file replaced, with different values for all three settings.
  struct RewritingHost : FakeHost {
    std::string settings;
    void ShowWarning(const Text& message) override {
      FakeHost::ShowWarning(message);
      WriteFile(settings, "[Disp]\r\nType=0\r\n[Window]\r\nTop=3000\r\nLeft=4500\r\n");
    }
  } rewriting;
  rewriting.folder = folder.path();
  rewriting.settings = folder.File("TezuCa.ini");
  folder.Write("TezuCa.ini", "[Disp]\r\nType=1\r\n[Window]\r\nTop=1500\r\nLeft=1500\r\n");
  // A folder under the holiday file's name cannot be read as a file, which brings up the warning
  // that triggers the replacement.
  std::filesystem::create_directory(folder.File("TezuCaData.ini"));
  // The app is built by hand because it has to run on this host instead of the fixture's.
  App a(rewriting);
  ASSERT_TRUE(Main(a));
  // Without this one warning the file would never have been replaced, and the checks below would
  // pass without proving anything.
  ASSERT_EQ(rewriting.warnings.size(), 1u);
  EXPECT_TRUE(a.frm.Fra_02.Visible());
  EXPECT_EQ(rewriting.top, 1500);
  EXPECT_EQ(rewriting.left, 1500);
}

// Joining folder, slash and name without a special case would give "//TezuCa.ini".
TEST_F(StartupTest, RootFolderGetsNoSecondSlash) {
  host.folder = "/";
  App& a = Start();
  EXPECT_EQ(a.IniPath, "/TezuCa.ini");
  EXPECT_EQ(a.DataPath, "/TezuCaData.ini");
}

TEST_F(StartupTest, SecondInstanceShowsNothingAndTouchesNoFile) {
  namespace fs = std::filesystem;
  const std::string settings = "[Window]\r\nTop=1500\r\n[Disp]\r\nType=1\r\n";
  const std::string data = "[HolyDay]\r\nDate-00=A_5_10\r\n";
  folder.Write("TezuCa.ini", settings);
  folder.Write("TezuCaData.ini", data);
  // Times well in the past, so that any write would show even on a coarse clock.
  const auto past = fs::file_time_type::clock::now() - std::chrono::hours(48);
  for (const char* name : {"TezuCa.ini", "TezuCaData.ini"})
    fs::last_write_time(folder.File(name), past);
  host.otherInstance = true;
  // -1 marks the position as untouched. The settings hold Top=1500, so applying them would show.
  host.top = host.left = -1;

  App& a = Start();
  EXPECT_FALSE(shown);
  EXPECT_TRUE(a.IniPath.empty());
  // Caption and year are still those the form is built with, which shows that the start ended
  // before filling it.
  EXPECT_EQ(a.frm.Caption, u"カレンダー");
  EXPECT_EQ(a.frm.Txt_Year.GetText(), u"1999");
  EXPECT_TRUE(a.holy.empty());
  EXPECT_EQ(host.top, -1);
  EXPECT_EQ(host.left, -1);
  EXPECT_EQ(folder.Read("TezuCa.ini"), settings);
  EXPECT_EQ(folder.Read("TezuCaData.ini"), data);
  // Equal contents alone would miss a rewrite with the same text; the unchanged time rules that
  // out, and the file list below rules out new files.
  for (const char* name : {"TezuCa.ini", "TezuCaData.ini"})
    EXPECT_EQ(fs::last_write_time(folder.File(name)), past) << name;
  EXPECT_EQ(FileNames(folder.path()), (std::vector<std::string>{"TezuCa.ini", "TezuCaData.ini"}));
}

TEST_F(StartupTest, FirstAndLastYearsOfTheCalendarOpenOnToday) {
  // The year bar is designed at 100, so a today in that year changes no value.
  const struct {
    Date today;
    int monthDays;
  } cases[] = {{{9999, 12, 31}, 31},
               {{100, 1, 1}, 31},
               {{100, 7, 7}, 31},
               {{100, 2, 28}, 28},  // 100 is no leap year
               {{9999, 11, 30}, 30}};
  // The cases include both ends of the range: 31 December 9999 has no following month within it,
  // and 1 January 100 no preceding one.
  for (const auto& c : cases) {
    host.today = c.today;
    App& a = Start();
    EXPECT_TRUE(shown);
    EXPECT_EQ(a.frm.Txt_Year.GetText(), DecimalText(c.today.year));
    EXPECT_EQ(a.vs.MonthDays, c.monthDays) << c.today.year << "/" << c.today.month;
    EXPECT_EQ(a.vs.SelDay, c.today.day);
  }
}

// Style 0 right-aligns the number in four characters, so 1 gets three spaces and 10 gets two;
// style 1 gives the traditional name without padding.
TEST(MonthTitleTest, FormatsBothStyles) {
  struct Case {
    int month, kanji;
    std::u16string title;
  } cases[] = {{1, 0, u"   1月"}, {9, 0, u"   9月"}, {10, 0, u"  10月"}, {12, 0, u"  12月"},
               {1, 1, u"睦月"},   {6, 1, u"水無月"}, {12, 1, u"師走"}};
  for (const Case& c : cases) EXPECT_EQ(MonthTitle(c.month, c.kanji), c.title) << c.month;
  // No traditional name outside 1..12: the step fails as any bad value does.
  EXPECT_THROW(MonthTitle(0, 1), Failure);
  EXPECT_THROW(MonthTitle(13, 1), Failure);
}

}  // namespace
}  // namespace tz::testing
