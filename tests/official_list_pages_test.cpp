// Both pages with the Cabinet Office's list beside the holiday file.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "app/app.h"
#include "app/startup.h"
#include "display/redraw.h"
#include "platform/dates.h"
#include "profile/cp932.h"
#include "support/fake_host.h"
#include "support/files.h"
#include "support/temp_folder.h"

namespace tz::testing {
namespace {

std::string Fixture(const char* path) {
  return ReadFile(std::string(TEZUCA_SOURCE_DIR) + "/" + path);
}

// A program started in a folder of its own, with a fixed today.
struct Program {
  Program(const std::string& data, const std::optional<std::string>& list) {
    folder.Write("TezuCaData.ini", data);
    if (list) folder.Write("syukujitsu.csv", *list);
    host.folder = folder.path();
    app = std::make_unique<App>(host);
    EXPECT_TRUE(Main(*app));
  }

  // The holiday colour and name of each day of the month, as the month page shows it.
  std::map<int, std::u16string> Month(int year, int month) {
    App& a = *app;
    a.vs.DispMode = 0;
    a.frm.Txt_Year.SetText(DecimalText(year));
    a.vs.SelMonth = static_cast<int16_t>(month);
    Month_Refresh(a.display);
    std::map<int, std::u16string> marks;
    for (const Label& cell : a.frm.Lbl_Day)
      if (cell.ForeColor() == a.frm.ColHoly)
        marks[std::stoi(ToUtf8(cell.Caption()))] = cell.ToolTip();
    return marks;
  }

  // The day page's name of a day in the holiday colour; none on another day.
  std::optional<std::u16string> Day(const Date& date) {
    App& a = *app;
    a.vs.DispMode = 1;
    a.frm.Txt_Year.SetText(DecimalText(date.year));
    a.vs.SelMonth = static_cast<int16_t>(date.month);
    Month_Refresh(a.display);
    a.vs.SelDay = static_cast<int16_t>(date.day);
    Disp_Redraw(a.display);
    if (a.frm.Lbl_Date.ForeColor() != a.frm.ColHoly) return std::nullopt;
    return a.frm.Lbl_Holy.Caption();
  }

  TempFolder folder;
  FakeHost host;
  std::unique_ptr<App> app;
};

// For 1955 to 2026 the delivered records and the list give the same days off, and the
// same names but for the three days the list names by its own conventions.
TEST(OfficialListPagesTest, DeliveredFileAndTheListGiveTheSameDays) {
  const std::string data = Fixture("data/TezuCaData.ini");
  Program records(data, std::nullopt);
  Program listed(data, Fixture("tests/fixtures/official/syukujitsu.csv"));
  const std::map<std::string, std::pair<std::u16string, std::u16string>> ownNames = {
      {"2019-5-1", {u"天皇の即位の日", u"休日（祝日扱い）"}},
      {"2019-10-14", {u"体育の日", u"体育の日（スポーツの日）"}},
      {"2019-10-22", {u"即位礼正殿の儀", u"休日（祝日扱い）"}},
  };
  int days = 0;
  for (int year = 1955; year <= 2026; ++year) {
    for (int month = 1; month <= 12; ++month) {
      std::map<int, std::u16string> want = records.Month(year, month);
      std::map<int, std::u16string> got = listed.Month(year, month);
      for (auto& [day, name] : want) {
        auto own = ownNames.find(std::to_string(year) + "-" + std::to_string(month) + "-" +
                                 std::to_string(day));
        if (own == ownNames.end()) continue;
        EXPECT_EQ(name, own->second.first) << year << "-" << month << "-" << day;
        name = own->second.second;
      }
      EXPECT_EQ(got, want) << year << "-" << month;
      days += static_cast<int>(got.size());
      for (int day = 1; day <= MonthLength(year, month); ++day) {
        std::optional<std::u16string> name = listed.Day({year, month, day});
        std::optional<std::u16string> expected;
        if (want.count(day)) expected = want[day];
        EXPECT_EQ(name, expected) << year << "-" << month << "-" << day;
      }
    }
  }
  EXPECT_EQ(days, 1050);
  EXPECT_TRUE(records.host.warnings.empty());
  EXPECT_TRUE(listed.host.warnings.empty());
}

// A small list for 2024 and 2026; records that hold in every year.
const char16_t kRecordsText[] =
    u"[HolyDay]\r\nHolidayLaw=ON\r\nDate-00=元日_1_1\r\nDate-01=記念日_6_1\r\n";
const char16_t kListText[] =
    u"国民の祝日・休日月日,国民の祝日・休日名称\r\n"
    u"2024/1/1,元日\r\n"
    u"2026/1/1,元日\r\n2026/5/3,憲法記念日\r\n2026/5/4,みどりの日\r\n2026/5/5,こどもの日\r\n"
    u"2026/5/6,休日\r\n2026/9/21,敬老の日\r\n2026/9/22,休日\r\n2026/9/23,秋分の日\r\n"
    u"2026/11/2,休日\r\n";

TEST(OfficialListPagesTest, TheListSpeaksForTheYearsItLists) {
  struct Case {
    const char* name;
    std::u16string data;
    std::optional<std::u16string> recorded;  // what the records make of 1 June
  } cases[] = {
      {"the law on", kRecordsText, u"記念日"},
      {"the law off", u"[HolyDay]\r\nDate-00=元日_1_1\r\nDate-01=記念日_6_1\r\n", u"記念日"},
      {"no records", u"", std::nullopt},
  };
  for (const Case& c : cases) {
    Program p(Cp932FromText(c.data), Cp932FromText(kListText));
    const std::vector<std::pair<Date, std::optional<std::u16string>>> days = {
        {{2026, 5, 6}, u"振替休日"},
        {{2026, 9, 22}, u"国民の休日"},
        {{2026, 11, 2}, u"休日"},  // made by neither rule
        {{2026, 6, 1}, std::nullopt},
        {{2026, 1, 1}, u"元日"},
        {{2024, 6, 1}, std::nullopt},
        // Years the list does not name, between its years or around them: the records.
        {{2025, 6, 1}, c.recorded},
        {{2023, 6, 1}, c.recorded},
        {{2027, 6, 1}, c.recorded},
        {{2027, 9, 22}, std::nullopt},
    };
    for (const auto& [date, name] : days) {
      EXPECT_EQ(p.Day(date), name)
          << c.name << " " << date.year << "-" << date.month << "-" << date.day;
      std::map<int, std::u16string> month = p.Month(date.year, date.month);
      EXPECT_EQ(month.count(date.day) ? std::optional(month[date.day]) : std::nullopt, name)
          << c.name << " month page " << date.year << "-" << date.month << "-" << date.day;
    }
    EXPECT_TRUE(p.host.warnings.empty()) << c.name;
  }
}

// A list that cannot be used warns once, naming the file, and the records alone hold.
TEST(OfficialListPagesTest, ABrokenListWarnsOnceAndTheRecordsHold) {
  const std::u16string list = kListText;
  struct Case {
    const char* name;
    std::optional<std::string> file;  // none: a folder in its place
    std::u16string_view warning;      // "" for none
  } cases[] = {
      {"no list", "", u""},
      {"a broken line", Cp932FromText(list + u"2026/12/32,X\r\n"), u"12行目"},
      {"another header", Cp932FromText(u"日付,名称\r\n" + list.substr(list.find(u'\n') + 1)),
       u"1行目"},
      {"a folder in its place", std::nullopt, u"フォルダー"},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    folder.Write("TezuCaData.ini", Cp932FromText(kRecordsText));
    if (!c.file) std::filesystem::create_directory(folder.File("syukujitsu.csv"));
    else if (!c.file->empty()) folder.Write("syukujitsu.csv", *c.file);
    FakeHost host;
    host.folder = folder.path();
    App a(host);
    ASSERT_TRUE(Main(a)) << c.name;
    for (int i = 0; i < 30; ++i) a.frm.Vsc_Month.UserStep(+1);
    if (c.warning.empty()) {
      EXPECT_TRUE(host.warnings.empty()) << c.name;
    } else {
      ASSERT_EQ(host.warnings.size(), 1u) << c.name;
      EXPECT_NE(host.warnings[0].find(FromUtf8(folder.File("syukujitsu.csv"))), Text::npos)
          << c.name;
      EXPECT_NE(host.warnings[0].find(c.warning), Text::npos)
          << c.name << ": " << ToUtf8(host.warnings[0]);
    }
    a.vs.DispMode = 1;
    a.frm.Txt_Year.SetText(u"2026");
    for (auto [month, day, name] : {std::tuple{6, 1, u"記念日"}, std::tuple{11, 2, u""}}) {
      a.vs.SelMonth = static_cast<int16_t>(month);
      Month_Refresh(a.display);
      a.vs.SelDay = static_cast<int16_t>(day);
      Disp_Redraw(a.display);
      EXPECT_EQ(a.frm.Lbl_Holy.Caption(), name) << c.name << " " << month << "-" << day;
    }
  }
}

}  // namespace
}  // namespace tz::testing
