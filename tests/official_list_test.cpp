/*
 * Tests the reading of the official holiday list, from raw bytes to a file on disk.
 * ReadOfficialList gives either the days sorted by date or the number of the first bad line;
 * LoadOfficialList adds the file access and the warning. The downloaded file serves as the
 * reference and is re-encoded in several ways, while small lists are broken one line at a time.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "holiday/official_list.h"
#include "profile/cp932.h"
#include "support/fake_host.h"
#include "support/files.h"
#include "support/temp_folder.h"

namespace tz::testing {
namespace {

// The Cabinet Office's list of 1955 to 2026, as it is downloaded: code page 932 with
// CR LF line ends.
std::string OfficialFile() {
  return ReadFile(std::string(TEZUCA_SOURCE_DIR) + "/tests/fixtures/official/syukujitsu.csv");
}

std::string Cp932(std::u16string_view text) { return Cp932FromText(text); }

// Days are written in the order the list holds them and dates without leading zeros, so comparing
// two texts checks the sorting as well as the content.
std::u16string Listed(const OfficialList& list) {
  std::u16string text;
  for (const OfficialDay& d : list.Days())
    text += DecimalText(d.date.year) + u"/" + DecimalText(d.date.month) + u"/" +
            DecimalText(d.date.day) + u"," + d.name + u"\n";
  return text;
}

TEST(OfficialListTest, ReadsTheFileAsDownloaded) {
  OfficialListReading reading = ReadOfficialList(OfficialFile());
  ASSERT_TRUE(reading.list);
  const OfficialList& list = *reading.list;
  ASSERT_EQ(list.Days().size(), 1050u);
  EXPECT_EQ(list.Days().front().date, (Date{1955, 1, 1}));
  EXPECT_EQ(list.Days().front().name, u"元日");
  EXPECT_EQ(list.Days().back().date, (Date{2026, 11, 23}));
  auto [from, to] = list.Between({2019, 4, 29}, {2019, 5, 6});
  std::u16string golden;
  // The pointer to stands one past the last day, and both end dates belong to the range: 29 April
  // and 6 May give the first and last of the eight names.
  for (const OfficialDay* d = from; d != to; ++d) golden += d->name + u" ";
  EXPECT_EQ(golden, u"昭和の日 休日 休日（祝日扱い） 休日 憲法記念日 みどりの日 こどもの日 休日 ");
  for (int year : {1955, 1989, 2026}) EXPECT_TRUE(list.Lists(year)) << year;
  for (int year : {1954, 2027}) EXPECT_FALSE(list.Lists(year)) << year;
}

TEST(OfficialListTest, ReadsEachEncodingAndLineEnd) {
  const std::string cp932 = OfficialFile();
  const Text text = TextFromCp932(cp932);
  Text lf = text;
  // Only the CR of each pair is erased, so the LF stays and that pair no longer matches; the
  // search then finds the next one until none is left.
  for (size_t at; (at = lf.find(u"\r\n")) != Text::npos;) lf.erase(at, 1);
  struct Case {
    const char* name;
    std::string file;
  } cases[] = {
      {"UTF-8", ToUtf8(text)},
      {"UTF-8 with its mark", "\xEF\xBB\xBF" + ToUtf8(text)},
      {"UTF-8 with LF", ToUtf8(lf)},
      {"code page 932 with LF", Cp932(lf)},
      {"no line end after the last line", cp932.substr(0, cp932.size() - 2)},
      {"empty lines after the last line", cp932 + "\r\n\r\n"},
      {"an empty last line without its line end", cp932 + "\n"},
  };
  const std::u16string expected = Listed(*ReadOfficialList(cp932).list);
  for (const Case& c : cases) {
    OfficialListReading reading = ReadOfficialList(c.file);
    ASSERT_TRUE(reading.list) << c.name << ": line " << reading.badLine;
    EXPECT_EQ(Listed(*reading.list), expected) << c.name;
  }
}

TEST(OfficialListTest, DaysInAnyOrderWithLeadingZeros) {
  OfficialListReading reading =
      ReadOfficialList(Cp932(u"国民の祝日・休日月日,国民の祝日・休日名称\r\n"
                             u"2026/09/22,休日\r\n2026/1/1,元日\r\n2025/12/31,X\r\n"));
  ASSERT_TRUE(reading.list);
  // The file gives the days latest first; they come out by date, and 09 is read as 9.
  EXPECT_EQ(Listed(*reading.list), u"2025/12/31,X\n2026/1/1,元日\n2026/9/22,休日\n");
  OfficialListReading header =
      ReadOfficialList(Cp932(u"国民の祝日・休日月日,国民の祝日・休日名称\r\n"));
  ASSERT_TRUE(header.list);
  EXPECT_TRUE(header.list->Days().empty());
}

// A list is used whole or not at all: the first line that is not of the form is named.
TEST(OfficialListTest, NamesTheFirstLineNotOfTheForm) {
  const std::u16string head =
      u"国民の祝日・休日月日,国民の祝日・休日名称\r\n2026/1/1,元日\r\n2026/9/22,休日\r\n";
  struct Case {
    const char* name;
    std::string file;
    int line;
  } cases[] = {
      {"empty file", "", 1},
      {"another header", Cp932(u"日付,名称\r\n2026/1/1,元日\r\n"), 1},
      {"the header with a third column",
       Cp932(u"国民の祝日・休日月日,国民の祝日・休日名称,備考\r\n2026/1/1,元日\r\n"), 1},
      {"no header", Cp932(u"2026/1/1,元日\r\n"), 1},
      {"no comma", Cp932(head + u"2026/5/3憲法記念日\r\n"), 4},
      {"a name with a comma", Cp932(head + u"2026/5/3,憲法記念日,祝日\r\n"), 4},
      {"no name", Cp932(head + u"2026/5/3,\r\n"), 4},
      {"29 February of a common year", Cp932(head + u"2026/2/29,X\r\n"), 4},
      {"31 April", Cp932(head + u"2026/4/31,X\r\n"), 4},
      {"month 13", Cp932(head + u"2026/13/1,X\r\n"), 4},
      {"day 0", Cp932(head + u"2026/5/0,X\r\n"), 4},
      {"a day named twice", Cp932(head + u"2026/5/3,X\r\n2026/01/01,元日\r\n"), 5},
      {"an empty line between", Cp932(head + u"\r\n2026/5/3,X\r\n"), 4},
      {"empty lines between", Cp932(head + u"\r\n\n\r\n2026/5/3,X\r\n\r\n"), 4},
      {"a blank line at the end", Cp932(head + u" \r\n"), 4},
      {"two digits of the year", Cp932(head + u"26/5/3,X\r\n"), 4},
      {"five digits of the year", Cp932(head + u"02026/5/3,X\r\n"), 4},
      {"three digits of a month", Cp932(head + u"2026/005/3,X\r\n"), 4},
      {"dashes", Cp932(head + u"2026-05-03,X\r\n"), 4},
      {"a blank before the date", Cp932(head + u" 2026/5/3,X\r\n"), 4},
      {"a year before the calendar", Cp932(head + u"0099/5/3,X\r\n"), 4},
      {"a broken character in the name", Cp932(head) + "2026/5/3,\x81\x20\r\n", 4},
      {"a lone CR ending a line",
       Cp932(u"国民の祝日・休日月日,国民の祝日・休日名称\r2026/1/1,元日\r"), 1},
  };
  for (const Case& c : cases) {
    OfficialListReading reading = ReadOfficialList(c.file);
    EXPECT_FALSE(reading.list) << c.name;
    EXPECT_EQ(reading.badLine, c.line) << c.name;
  }
}

TEST(OfficialListTest, LoadWarnsOncePerFileAndGivesNothingOnFailure) {
  TempFolder folder;
  const std::string path = folder.File("syukujitsu.csv");
  struct Case {
    const char* name;
    // Run inside the loop, not while the table is built, because the cases share one path.
    std::function<void()> make;
    bool read;
    std::u16string_view warning;  // a part of the one warning; "" for none
  } cases[] = {
      {"no file", [] {}, false, u""},
      {"the list", [&] { WriteFile(path, OfficialFile()); }, true, u""},
      {"a broken line", [&] { WriteFile(path, OfficialFile() + "2027/1/1\r\n"); }, false,
       u"1052行目が「年/月/日,名称」の形ではありません"},
      {"another header", [&] { WriteFile(path, "date,name\r\n2026/1/1,x\r\n"); }, false,
       u"1行目が見出し「国民の祝日・休日月日,国民の祝日・休日名称」ではありません"},
      {"a folder in its place", [&] { std::filesystem::create_directory(path); }, false,
       u"ファイルではなくフォルダーです"},
  };
  for (const Case& c : cases) {
    // Clears what the case before left, file or folder, and does nothing when the path is absent.
    std::filesystem::remove_all(path);
    c.make();
    FakeHost host;
    // New for each case but shared by both loads below, so a second failure on the same path must
    // add no warning, while the next case can warn again.
    FailedReads failed;
    ProfileContext ctx{folder.File("TezuCa.ini"), host, "", &failed};
    EXPECT_EQ(LoadOfficialList(ctx, path).has_value(), c.read) << c.name;
    EXPECT_EQ(LoadOfficialList(ctx, path).has_value(), c.read) << c.name << ", read again";
    // A missing file gives no list, but it is no failure to warn about.
    if (c.warning.empty()) {
      EXPECT_TRUE(host.warnings.empty()) << c.name;
      continue;
    }
    ASSERT_EQ(host.warnings.size(), 1u) << c.name;
    EXPECT_NE(host.warnings[0].find(FromUtf8(path)), Text::npos) << c.name;
    EXPECT_NE(host.warnings[0].find(c.warning), Text::npos)
        << c.name << ": " << ToUtf8(host.warnings[0]);
  }
}

}  // namespace
}  // namespace tz::testing
