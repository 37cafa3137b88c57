/*
 * Checks the calendar facts computed from a table of sun and moon events, and the reading and
 * writing of that table. Most tests ask the shipped table, through one Koyomi shared by the whole
 * run, about days with known answers; others build a small table or a set of facts by hand to
 * reach one rule. Days travel as day numbers inside the table and are turned back into dates for
 * comparison and messages. Expected lists are compared as one text, so a missing, extra or
 * misplaced entry fails.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "koyomi/koyomi.h"
#include "koyomi/koyomi_text.h"

namespace tz::testing {
namespace {

// Read once, on the first call, and shared by the tests. A table that does not read fails the test
// that came first and leaves an empty table, so later failures may be mere consequences of that
// one.
const KoyomiTable& ShippedTable() {
  static const KoyomiTable table = [] {
    std::ifstream in(std::string(TEZUCA_SOURCE_DIR) + "/data/TezuCaKoyomi.txt", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::optional<KoyomiTable> read = ReadKoyomiTable(bytes);
    // EXPECT and not ASSERT: ASSERT leaves with a bare return, which a function that returns a
    // value cannot have.
    EXPECT_TRUE(read) << "the shipped table does not read";
    return read.value_or(KoyomiTable{});
  }();
  return table;
}

const Koyomi& Shipped() {
  static const Koyomi koyomi(ShippedTable());
  return koyomi;
}

constexpr KoyomiItems kAll{true, true, true, true};

std::string Joined(const std::vector<std::u16string_view>& names) {
  std::string out;
  for (std::u16string_view n : names) out += (out.empty() ? "" : " ") + ToUtf8(n);
  return out;
}

TEST(KoyomiTest, KnownDays) {
  // Picks the one fact of the day that a row checks; the others go unexamined.
  enum What { Lunar, Rokuyo, Sekki, Zassetsu };
  struct Row {
    const char* name;
    Date date;
    What what;
    std::u16string expected;
  } rows[] = {
      {"2021 節分", {2021, 2, 2}, Zassetsu, u"節分"},
      {"2021 立春", {2021, 2, 3}, Sekki, u"立春"},
      {"2025 冬至", {2025, 12, 22}, Sekki, u"冬至"},
      {"旧正月 2026", {2026, 2, 17}, Lunar, u"旧1月1日"},
      {"旧正月 2026 先勝", {2026, 2, 17}, Rokuyo, u"先勝"},
      {"the eve of 旧正月 2026", {2026, 2, 16}, Lunar, u"旧12月29日"},
      {"2026-10-10", {2026, 10, 10}, Rokuyo, u"先勝"},
      {"旧正月 2023", {2023, 1, 22}, Lunar, u"旧1月1日"},
      {"旧正月 2024", {2024, 2, 10}, Lunar, u"旧1月1日"},
      {"旧正月 2025", {2025, 1, 29}, Lunar, u"旧1月1日"},
      {"閏2月 2023", {2023, 3, 22}, Lunar, u"旧閏2月1日"},
      {"閏4月 2020", {2020, 5, 23}, Lunar, u"旧閏4月1日"},
      {"閏5月 2017", {2017, 6, 24}, Lunar, u"旧閏5月1日"},
      {"閏9月 2014", {2014, 10, 24}, Lunar, u"旧閏9月1日"},
      {"閏3月 2012", {2012, 4, 21}, Lunar, u"旧閏3月1日"},
      {"八十八夜 2026", {2026, 5, 2}, Zassetsu, u"八十八夜"},
      {"二百十日 2026", {2026, 9, 1}, Zassetsu, u"二百十日"},
      {"二百二十日 2026", {2026, 9, 11}, Zassetsu, u"二百二十日"},
      {"彼岸入り 2026 spring", {2026, 3, 17}, Zassetsu, u"彼岸入り"},
      {"彼岸明け 2026 autumn", {2026, 9, 26}, Zassetsu, u"彼岸明け"},
      {"白露 1964 at 23:59:26", {1964, 9, 7}, Sekki, u"白露"},
      {"the reform's first day", {1873, 1, 1}, Lunar, u"旧12月3日"},
  };
  for (const Row& r : rows) {
    DayKoyomi facts = Shipped().Day(r.date);
    std::u16string got;
    switch (r.what) {
      // A day without a lunar date gives an empty text, and a rokuyo of -1 does the same below, so
      // a missing fact fails as a plain difference.
      case Lunar: got = facts.lunar ? LunarDateText(*facts.lunar) : u""; break;
      case Rokuyo: got = facts.rokuyo >= 0 ? Text(RokuyoName(facts.rokuyo)) : u""; break;
      case Sekki: got = Text(facts.sekki); break;
      case Zassetsu:
        // A day can carry several of these names, so the expected one need only be among them. If
        // it is not, got becomes the joined list and the failure shows what the day does carry.
        got = std::find(facts.zassetsu.begin(), facts.zassetsu.end(), r.expected) !=
                      facts.zassetsu.end()
                  ? r.expected
                  : FromUtf8(Joined(facts.zassetsu));
        break;
    }
    EXPECT_EQ(ToUtf8(got), ToUtf8(r.expected)) << r.name;
  }
}

// Day 0 is 1970-01-01. The tests use this as the inverse of KoyomiDayNumber.
Date DateOfDay(int day) { return AddDays(Date{1970, 1, 1}, day); }

// The zero padding makes texts of four-digit years sort as their dates do.
std::string DateText(const Date& d) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.year, d.month, d.day);
  return buf;
}

// The months from autumn 2033 to spring 2034, where only one month lies between the
// months of 秋分 and 冬至: 閏11月 follows the month of 冬至.
TEST(KoyomiTest, MonthsOfTwentyThirtyThree) {
  const char* expected =
      "2033-07-26 7\n2033-08-25 8\n2033-09-23 9\n2033-10-23 10\n2033-11-22 11\n"
      "2033-12-22 閏11\n2034-01-20 12\n2034-02-19 1\n2034-03-20 2\n2034-04-19 3\n";
  std::string got;
  for (const LunarMonth& m : Shipped().Months()) {
    Date first = DateOfDay(m.firstDay);
    // Year and month are packed into one number, so July 2033 is 203307 and April 2034 is 203404.
    // Both ends are kept: the list runs from the month begun on 2033-07-26 to the one begun on
    // 2034-04-19.
    if (first.year * 100 + first.month < 203307 || first.year * 100 + first.month > 203404)
      continue;
    got += DateText(first) + " " + (m.leap ? "閏" : "") + std::to_string(m.number) + "\n";
  }
  EXPECT_EQ(got, expected);
}

// The month a 中気 names: 春分 (0°) 2月, 冬至 (270°) 11月.
int ChukiMonth(int longitude) { return (longitude / 30 + 1) % 12 + 1; }

// Every month of 1873–2100 where the plain rules (a month takes the number of its
// 中気, one without is the leap month of the one before) do not hold: the windows the
// README names, and nothing else.
TEST(KoyomiTest, RulesBreakOnlyInTheNamedWindows) {
  std::string got;
  const int first = KoyomiDayNumber(kKoyomiFirstDay), last = KoyomiDayNumber(kKoyomiLastDay);
  for (const LunarMonth& m : Shipped().Months()) {
    // A lunar month has at most 30 days, so one begun 29 days before the first day can still reach
    // it with its last day. Months begun earlier lie wholly outside the range.
    if (m.firstDay < first - 29 || m.firstDay > last) continue;
    ASSERT_NE(m.number, 0) << DateText(DateOfDay(m.firstDay));
    // A leap month is plain with no 中気, another month with exactly one that names its own number.
    // The month of 1985-01-21 has one, 雨水 at 330°, but (330 / 30 + 1) % 12 + 1 = 1 and its number
    // is 12, so it is listed.
    bool plain =
        m.leap ? m.chuki.empty() : m.chuki.size() == 1 && ChukiMonth(m.chuki[0]) == m.number;
    if (plain) continue;
    got += DateText(DateOfDay(m.firstDay)) + " " + (m.leap ? "閏" : "") + std::to_string(m.number) +
           " [";
    for (int c : m.chuki) got += " " + ToUtf8(SekkiName(c));
    got += " ]\n";
  }
  // An empty pair of brackets marks a month that has no 中気 and still is not a leap month. 閏11月 of
  // 2033 is absent although it belongs to the same window, because a leap month without one
  // follows the plain rule.
  EXPECT_EQ(got,
            "1965-09-25 9 [ ]\n"
            "1965-10-24 10 [ 霜降 小雪 ]\n"
            "1984-12-22 11 [ 冬至 大寒 ]\n"
            "1985-01-21 12 [ 雨水 ]\n"
            "1985-02-20 1 [ ]\n"
            "2033-08-25 8 [ ]\n"
            "2033-09-23 9 [ 秋分 ]\n"
            "2033-10-23 10 [ 霜降 ]\n"
            "2033-11-22 11 [ 小雪 冬至 ]\n"
            "2034-01-20 12 [ 大寒 雨水 ]\n"
            "2034-02-19 1 [ ]\n"
            "2052-12-21 11 [ 冬至 大寒 ]\n"
            "2053-01-20 12 [ 雨水 ]\n"
            "2053-02-19 1 [ ]\n");
}

// The events of 1873–2100 within three minutes of midnight JST, where a second of
// the ephemeris or of ΔT decides the day: a table made another way must agree.
TEST(KoyomiTest, EventsNearMidnight) {
  // S lines give a longitude of the sun, N lines a new moon. Both kinds stand in one sequence by
  // time, as the writer puts them out.
  const char* expected =
      "S 300 1880-01-21 00:01:16\n"
      "S 117 1881-07-19 23:57:52\n"
      "N 1884-04-25 23:57:37\n"
      "S 297 1888-01-17 23:57:18\n"
      "S 060 1892-05-20 23:59:34\n"
      "S 000 1894-03-20 23:59:22\n"
      "N 1908-09-25 23:59:07\n"
      "N 1913-12-27 23:58:27\n"
      "S 045 1915-05-07 00:02:43\n"
      "S 240 1916-11-22 23:57:44\n"
      "S 180 1917-09-24 00:00:06\n"
      "S 135 1919-08-08 23:58:01\n"
      "S 000 1927-03-21 23:59:02\n"
      "S 300 1950-01-20 23:59:35\n"
      "S 285 1953-01-06 00:02:02\n"
      "S 330 1964-02-19 23:57:17\n"
      "S 165 1964-09-07 23:59:26\n"
      "S 080 1967-06-12 00:01:27\n"
      "S 135 1981-08-07 23:57:09\n"
      "S 195 1982-10-09 00:02:08\n"
      "S 030 1987-04-20 23:57:32\n"
      "S 210 1998-10-23 23:58:35\n"
      "S 117 2001-07-20 00:02:58\n"
      "N 2005-12-02 00:00:55\n"
      "N 2012-06-20 00:02:05\n"
      "S 015 2013-04-05 00:02:27\n"
      "N 2017-02-26 23:58:21\n"
      "S 240 2019-11-22 23:58:54\n"
      "S 315 2021-02-03 23:58:45\n"
      "S 090 2023-06-21 23:57:46\n"
      "S 330 2030-02-18 23:59:49\n"
      "S 117 2030-07-19 23:58:16\n"
      "N 2035-01-10 00:02:56\n"
      "N 2044-11-19 23:57:33\n"
      "N 2051-11-03 23:58:56\n"
      "S 300 2053-01-19 23:58:59\n"
      "S 297 2061-01-17 00:00:33\n"
      "S 225 2064-11-07 00:01:20\n"
      "N 2071-04-01 00:02:54\n"
      "N 2074-08-22 23:59:06\n"
      "N 2092-02-08 00:02:29\n"
      "S 270 2095-12-22 00:00:36\n"
      "N 2097-01-13 23:59:48\n";
  std::string got;
  std::istringstream lines(WriteKoyomiTable(ShippedTable()));
  for (std::string line; std::getline(lines, line);) {
    // Fields are counted from the end of the line, because S lines carry a longitude and N lines
    // do not, while the last 19 characters are date and time in both.
    std::string date = line.substr(line.size() - 19, 10);
    int second = std::stoi(line.substr(line.size() - 8, 2)) * 3600 +
                 std::stoi(line.substr(line.size() - 5, 2)) * 60 +
                 std::stoi(line.substr(line.size() - 2));
    // The dates compare as text thanks to their fixed width. The limits are 180 and 86400 - 180 =
    // 86220 seconds: 00:02:58 is second 178 and 23:57:52 is second 86272, so both are kept, while
    // 00:03:00 would not be.
    if (date >= "1873-01-01" && date <= "2100-12-31" && (second < 180 || second >= 86400 - 180))
      got += line + "\n";
  }
  EXPECT_EQ(got, expected);
}

// The table itself starts in January 1872, so the empty answer for 1872-12-31 comes from the range
// and not from a lack of events.
TEST(KoyomiTest, NothingOutsideTheRange) {
  for (Date d : {Date{1872, 12, 31}, Date{2101, 1, 1}, Date{1600, 6, 1}, Date{9999, 12, 31}}) {
    DayKoyomi facts = Shipped().Day(d);
    EXPECT_FALSE(facts.lunar) << DateText(d);
    EXPECT_EQ(facts.rokuyo, -1) << DateText(d);
    EXPECT_EQ(KoyomiDayLine(facts, kAll), u"") << DateText(d);
  }
  EXPECT_TRUE(Shipped().Day(kKoyomiFirstDay).lunar);
  EXPECT_TRUE(Shipped().Day(kKoyomiLastDay).lunar);
}

// A table of one equinox and the moons around it, the equinox five days from either
// 戊 day: the morning takes the earlier one, noon and after the later one.
TEST(KoyomiTest, ShanichiHalfwayTakesTheEarlierDayBeforeNoon) {
  // 2026-03-20 is a 癸 day, halfway between the 戊 days of the 15th and the 25th.
  const int equinox = KoyomiDayNumber(Date{2026, 3, 20});
  struct Row {
    const char* name;
    // 11:59:59 is the last second that takes the earlier day; noon itself already belongs to the
    // later one.
    int second;
    Date shanichi;
  } rows[] = {{"morning", 11 * 3600 + 59 * 60 + 59, {2026, 3, 15}},
              {"noon", 12 * 3600, {2026, 3, 25}},
              {"evening", 23 * 3600, {2026, 3, 25}}};
  for (const Row& r : rows) {
    KoyomiTable table;
    // One sun event at longitude 0 and no moons: 社日 has to come from the equinox alone.
    table.sun = {{0, {equinox, r.second}}};
    Koyomi koyomi(table);
    // Six days to either side cover both candidates, five days away, and a day beyond each. Since
    // each day is compared, a second 社日 or one on a neighbouring day fails too.
    for (int day = equinox - 6; day <= equinox + 6; ++day) {
      std::vector<std::u16string_view> z = koyomi.Day(DateOfDay(day)).zassetsu;
      bool shanichi = std::find(z.begin(), z.end(), u"社日") != z.end();
      EXPECT_EQ(shanichi, DateOfDay(day) == r.shanichi)
          << r.name << " " << DateText(DateOfDay(day));
    }
  }
}

// Puts the same rule to the shipped table. It asks just that the expected day carries the name,
// not that the days around it lack it.
TEST(KoyomiTest, ShanichiIsTheNearestTsuchinoeDay) {
  // 春分 2026 comes at 23:46 on a 癸 day, halfway, so the
  // later 戊 day; 秋分 2026 on 9/23, a 庚 day, two days after one.
  struct Row {
    const char* name;
    Date date;
  } rows[] = {{"spring 2026", {2026, 3, 25}}, {"autumn 2026", {2026, 9, 21}}};
  for (const Row& r : rows) {
    std::vector<std::u16string_view> z = Shipped().Day(r.date).zassetsu;
    EXPECT_NE(std::find(z.begin(), z.end(), u"社日"), z.end()) << r.name << " " << Joined(z);
  }
}

TEST(KoyomiTest, DayLineShowsWhatIsOnInItsOrder) {
  // The facts are made by hand and need not agree with each other: the line has to print the
  // rokuyo it is given, here 2 for 先勝, and not work one out from the lunar date.
  DayKoyomi facts{LunarDate{3, 19, false}, 2, u"立夏", {u"八十八夜"}};
  struct Row {
    const char* name;
    KoyomiItems items;
    std::u16string line;
  } rows[] = {
      {"all", kAll, u"先勝・旧3月19日・立夏・八十八夜"},
      {"rokuyo", {false, false, true, false}, u"先勝"},
      {"kyureki", {false, true, false, false}, u"旧3月19日"},
      {"sekki", {false, false, false, true}, u"立夏・八十八夜"},
      {"era alone", {true, false, false, false}, u""},
  };
  for (const Row& r : rows)
    EXPECT_EQ(ToUtf8(KoyomiDayLine(facts, r.items)), ToUtf8(r.line)) << r.name;
  EXPECT_EQ(LunarDateText(LunarDate{11, 1, true}), u"旧閏11月1日");
  // With no facts the line is empty even with all items on, so no lone separator is left.
  EXPECT_EQ(KoyomiDayLine(DayKoyomi{}, kAll), u"");
}

TEST(KoyomiTableTest, RefusesEveryBrokenLine) {
  // Read successfully first, so that the refusals below come from the fault in each row and not
  // from the general form of the lines. It also shows that a comment line is accepted.
  const std::string good = "; c\nS 000 2026-03-20 23:46:00\nN 2026-04-17 11:52:00\n";
  ASSERT_TRUE(ReadKoyomiTable(good));
  struct Row {
    const char* name;
    std::string bytes;
  } rows[] = {
      {"no last line end", "N 2026-04-17 11:52:00"},
      {"unknown kind", "X 2026-04-17 11:52:00\n"},
      {"longitude not in the cycle", "S 001 2026-03-20 23:46:00\n"},
      {"no such day", "N 2026-02-30 11:52:00\n"},
      {"hour 24", "N 2026-04-17 24:00:00\n"},
      {"blank at the end", "N 2026-04-17 11:52:00 \n"},
      {"longitude skipped", "S 000 2026-03-20 23:46:00\nS 027 2026-04-20 00:00:00\n"},
      {"moons too close", "N 2026-04-17 11:52:00\nN 2026-05-15 11:52:00\n"},
      {"moons too far", "N 2026-04-17 11:52:00\nN 2026-05-18 11:52:00\n"},
      {"sun back in time", "S 000 2026-03-20 23:46:00\nS 015 2026-03-19 00:00:00\n"},
  };
  // One bad line refuses the whole table. The moon rows lie just outside a real lunation of 29 or
  // 30 days: 17 April to 15 May is 28 days, to 18 May 31. In the skipped row 27 is a longitude of
  // the cycle, but 15 has to come before it.
  for (const Row& r : rows) EXPECT_FALSE(ReadKoyomiTable(r.bytes)) << r.name;
}

TEST(KoyomiTableTest, WritesWhatItReads) {
  std::string written = WriteKoyomiTable(ShippedTable());
  // Compares the tables and not the bytes, since comment lines in the shipped file are not part of
  // what is read.
  EXPECT_EQ(ReadKoyomiTable(written), ShippedTable());
  // The events must begin well before 1873: its first day is the 3rd of a lunar month, which
  // therefore began in 1872.
  EXPECT_EQ(ShippedTable().sun.front().at.day, KoyomiDayNumber(Date{1872, 1, 6}));
  // Windows line ends are read as well, but the writer puts out bare line feeds.
  std::optional<KoyomiTable> crlf = ReadKoyomiTable("N 2026-04-17 11:52:00\r\n");
  ASSERT_TRUE(crlf);
  EXPECT_EQ(WriteKoyomiTable(*crlf), "N 2026-04-17 11:52:00\n");
}

}  // namespace
}  // namespace tz::testing
