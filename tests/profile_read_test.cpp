// Reading profile files through Ini_Get: the format rules over small fixture files,
// the 255-byte limit, failures, and files no one should ever feed the reader.
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "profile/ini.h"
#include "support/child_process.h"
#include "support/fake_host.h"
#include "support/files.h"
#include "support/print_case.h"
#include "support/temp_folder.h"

namespace tz {
namespace {

using namespace std::literals;
namespace fs = std::filesystem;
using namespace testing;
using testing::PrintTo;

Text Repeat(std::u16string_view piece, int times) {
  Text out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

// ---- The format, over fixture files -------------------------------------------------

struct ReadCase {
  const char* name;
  const char* file;
  std::u16string_view section;
  std::u16string_view key;
  std::u16string_view def;
  std::u16string_view expected;
};

const ReadCase kReadCases[] = {
    // Code page 932 names and values.
    {"JapaneseSectionKeyAndValue", "japanese.ini", u"祝日", u"名前", u"-", u"勤労感謝の日"},
    {"HolidayRecord", "japanese.ini", u"HolyDay", u"Date-00", u"", u"勤労感謝の日_11_23"},
    {"HalfWidthKana", "japanese.ini", u"A", u"ｶﾅ", u"-", u"半角カナ"},
    {"MissingKeyGivesDefault", "japanese.ini", u"HolyDay", u"Date-29", u"none", u"none"},
    {"MissingSectionGivesDefault", "japanese.ini", u"Holy", u"Date-00", u"none", u"none"},
    // Trail bytes that equal ASCII letters or "]" are no letters and no brackets:
    // 帰 is 8B 41 and 蟻 is 8B 61; ゾ is 83 5D.
    {"KanjiSectionMatchesItself", "japanese.ini", u"帰", u"帰", u"-", u"kaeru"},
    {"TrailByteNotFoldedInSection", "japanese.ini", u"蟻", u"帰", u"-", u"-"},
    {"TrailByteNotFoldedInKey", "japanese.ini", u"帰", u"蟻", u"-", u"-"},
    {"TrailByteIsNoClosingBracket", "japanese.ini", u"ゾ", u"Z", u"-", u"zo"},
    {"OpenBracketWithTrailByteIsNoHeader", "japanese.ini", u"A", u"K", u"-", u"still in A"},

    // Names ignore ASCII case only; values keep theirs.
    {"SectionAndKeyIgnoreAsciiCase", "case.ini", u"WINDOW", u"top", u"-", u"120"},
    {"ValueKeepsCase", "case.ini", u"window", u"mixedcase", u"-", u"KeepsCase"},
    {"FullWidthLettersNotFolded", "case.ini", u"Window", u"ｆｕｌｌ", u"-", u"-"},
    {"FullWidthLettersMatchThemselves", "case.ini", u"Window", u"Ｆｕｌｌ", u"-", u"fullwidth"},

    // CR LF, LF and a lone CR all end a line; blank lines count for nothing.
    {"CrLfLine", "line_ends.ini", u"A", u"CrLf", u"-", u"1"},
    {"LfLine", "line_ends.ini", u"A", u"Lf", u"-", u"2"},
    {"CrLine", "line_ends.ini", u"A", u"Cr", u"-", u"3"},
    {"HeaderEndedByLoneCr", "line_ends.ini", u"B", u"InB", u"-", u"5"},
    {"KeyOfNextSectionNotSeen", "line_ends.ini", u"A", u"InB", u"-", u"-"},
    {"LastLineWithoutLineEnd", "line_ends.ini", u"C", u"Last", u"-", u"4"},

    // Blanks (09-0D, 1A, 20) around names and values, also inside the brackets and in
    // the names passed in; inner blanks and the full-width space stay.
    {"BlanksTrimmed", "blanks.ini", u"Spaced Section", u"Key", u"-", u"value with  inner  blanks"},
    {"BlanksTrimmedFromNamesPassedIn", "blanks.ini", u" \tSpaced Section\r\n", u"\x1aKey\v", u"-",
     u"value with  inner  blanks"},
    {"InnerBlankOfNameCounts", "blanks.ini", u"Spaced  Section", u"Key", u"-", u"-"},
    {"FullWidthSpaceKept", "blanks.ini", u"Spaced Section", u"Wide", u"-", u"　全角　"},
    {"DefaultLosesTrailingSpaces", "blanks.ini", u"None", u"None", u"dflt   ", u"dflt"},
    {"DefaultKeepsLeadingSpaces", "blanks.ini", u"None", u"None", u"  x  ", u"  x"},

    // One matching pair of quotes goes.
    {"DoubleQuotesRemoved", "quotes.ini", u"Q", u"Double", u"-", u"quoted value"},
    {"SingleQuotesRemoved", "quotes.ini", u"Q", u"Single", u"-", u"single"},
    {"BlanksInsideQuotesKept", "quotes.ini", u"Q", u"Spaced", u"-", u" keep inner blanks "},
    {"UnbalancedQuoteKept", "quotes.ini", u"Q", u"Unbalanced", u"-", u"\"open"},
    {"MixedQuotesKept", "quotes.ini", u"Q", u"Mixed", u"-", u"\"mixed'"},
    {"LoneQuoteKept", "quotes.ini", u"Q", u"Lone", u"-", u"\""},
    {"EmptyQuotesGiveEmptyValue", "quotes.ini", u"Q", u"EmptyQuotes", u"-", u""},
    {"InnerQuotesKept", "quotes.ini", u"Q", u"Inner", u"-", u"a\"b\"c"},
    {"OnlyOnePairRemoved", "quotes.ini", u"Q", u"Twice", u"-", u"\"twice\""},
    {"QuotesAroundKanji", "quotes.ini", u"Q", u"Kanji", u"-", u"勤労感謝の日"},

    // No comment syntax; the first "=" splits; no "=", no key.
    {"SemicolonStartsAKeyName", "no_comments.ini", u"C", u";Key", u"-", u"semicolon"},
    {"SemicolonLineIsNotKeyWithoutIt", "no_comments.ini", u"C", u"Key", u"-", u"-"},
    {"SemicolonInValueKept", "no_comments.ini", u"C", u"Value", u"-", u"v ; note"},
    {"HashStartsAKeyName", "no_comments.ini", u"C", u"#Hash", u"-", u"hash"},
    {"LineWithoutEqualsIsNoKey", "no_comments.ini", u"C", u"NoEquals", u"dflt", u"dflt"},
    {"EmptyValueIsNotDefault", "no_comments.ini", u"C", u"Empty", u"dflt", u""},
    {"BlankValueIsNotDefault", "no_comments.ini", u"C", u"Blank", u"dflt", u""},
    {"SplitAtFirstEquals", "no_comments.ini", u"C", u"Split", u"-", u"a=b=c"},
    {"InnerBlanksOfKeyCount", "no_comments.ini", u"C", u"Spaces In Key", u"-", u"inner kept"},

    // Only the first section of a name, and its first line of a key.
    {"FirstOfDuplicateKeysWins", "duplicates.ini", u"Dup", u"Key", u"-", u"first"},
    {"DuplicateKeysDifferingInCase", "duplicates.ini", u"DUP", u"key", u"-", u"first"},
    {"SecondSectionOfANameNotSearched", "duplicates.ini", u"Dup", u"OnlyInSecond", u"-", u"-"},
    {"SectionBetweenDuplicates", "duplicates.ini", u"Other", u"X", u"-", u"1"},

    // A section name runs to the last "]"; "[Name" alone is no header.
    {"BrokenHeaderLeavesKeyInSection", "headers.ini", u"Outer", u"Key", u"-", u"in outer"},
    {"BrokenHeaderNamesNoSection", "headers.ini", u"Broken", u"Key", u"-", u"-"},
    {"NameRunsToLastBracket", "headers.ini", u"Runs]To]Last", u"K", u"-", u"runs"},
    {"NameDoesNotStopAtFirstBracket", "headers.ini", u"Runs", u"K", u"-", u"-"},
    {"TextAfterBracketIgnored", "headers.ini", u"Trailing", u"T", u"-", u"trail"},

    // A NUL byte ends the name or value it stands in, in the file and in the names
    // passed in.
    {"NulEndsValue", "nul.ini", u"N", u"Value", u"-", u"ab"},
    {"NulEndsKey", "nul.ini", u"N", u"Ke", u"-", u"kv"},
    {"NulEndsSectionName", "nul.ini", u"Se", u"S", u"-", u"s"},
    {"NulEndsNamePassedIn", "nul.ini", u"N\0ignored"sv, u"Value", u"-", u"ab"},
    {"NulEndsDefault", "nul.ini", u"N", u"None", u"de\0fault"sv, u"de"},

    // A UTF-8 byte-order mark makes the file UTF-8; what code page 932 lacks is "?".
    {"Utf8File", "utf8_bom.ini", u"祝日", u"名前", u"-", u"勤労感謝の日"},
    {"Utf8CharacterOutsideCp932", "utf8_bom.ini", u"祝日", u"Emoji", u"-", u"?"},
    {"Utf8EuroSignOutsideCp932", "utf8_bom.ini", u"祝日", u"Euro", u"-", u"?"},
    {"Utf8FullWidthTilde", "utf8_bom.ini", u"祝日", u"Tilde", u"-", u"～"},

    // Bytes that are no code page 932 character read as U+FFFD and spoil nothing else.
    {"InvalidSingleBytes", "invalid_bytes.ini", u"I", u"Bad", u"-", u"a\uFFFDb\uFFFDc"},
    {"LeadByteAtEndOfValue", "invalid_bytes.ini", u"I", u"LoneLead", u"-", u"x\uFFFD"},
    {"UnassignedDoubleByte", "invalid_bytes.ini", u"I", u"BadPair", u"-", u"y\uFFFDz"},
    {"LineAfterInvalidBytes", "invalid_bytes.ini", u"I", u"Next", u"-", u"ok"},
};

class ProfileRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ProfileRead, GivesValueOrDefault) {
  const ReadCase& c = GetParam();
  testing::FakeHost host;
  ProfileContext ctx{"/nonexistent-settings.ini", host};
  EXPECT_EQ(ToUtf8(Ini_Get(ctx, c.section, c.key, c.def, Fixture(c.file))), ToUtf8(c.expected));
  EXPECT_TRUE(host.warnings.empty());
}

INSTANTIATE_TEST_SUITE_P(ProfileFixtures, ProfileRead, ::testing::ValuesIn(kReadCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- 255 bytes at most ----------------------------------------------------------------

struct LimitCase {
  const char* name;
  const char* file;
  std::u16string_view section;
  std::u16string_view key;
  Text def;
  Text expected;
};

Text Digits(int count) {
  Text out;
  for (int i = 0; i < count; ++i) out += static_cast<char16_t>(u'0' + i % 10);
  return out;
}

class ProfileReadLimit : public ::testing::TestWithParam<LimitCase> {};

TEST_P(ProfileReadLimit, CutsToWholeCharactersWithin255Bytes) {
  const LimitCase& c = GetParam();
  testing::FakeHost host;
  ProfileContext ctx{"/nonexistent-settings.ini", host};
  Text got = Ini_Get(ctx, c.section, c.key, c.def, Fixture(c.file));
  EXPECT_EQ(got.size(), c.expected.size());
  EXPECT_EQ(ToUtf8(got), ToUtf8(c.expected));
  EXPECT_TRUE(host.warnings.empty());
}

// 漢 is two bytes: 127 of them fill 254 bytes; after one single-byte character the
// 128th would end at byte 256, so it is dropped rather than cut in half.
INSTANTIATE_TEST_SUITE_P(ProfileFixtures, ProfileReadLimit,
                         ::testing::Values(LimitCase{"Ascii300GivesFirst255", "long.ini", u"L",
                                                     u"Ascii300", u"", Digits(255)},
                                           LimitCase{"Kanji200Gives127", "long.ini", u"L",
                                                     u"Kanji200", u"", Repeat(u"漢", 127)},
                                           LimitCase{"KanjiEndingAtByte255Kept", "long.ini", u"L",
                                                     u"OddStart", u"", u"a" + Repeat(u"漢", 127)},
                                           LimitCase{"KanjiAcrossByte255Dropped", "long.ini", u"L",
                                                     u"EvenStart", u"", u"ab" + Repeat(u"漢", 126)},
                                           LimitCase{"Utf8ValueCountedInCp932Bytes", "utf8_bom.ini",
                                                     u"祝日", u"Long", u"", Repeat(u"漢", 127)},
                                           LimitCase{"LongDefaultCutToo", "long.ini", u"L",
                                                     u"Missing", Digits(300), Digits(255)}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Which file, and what a failure gives ---------------------------------------------

TEST(IniGet, NoSettingsFileGivesStartDefaults) {
  TempFolder dir;
  testing::FakeHost host;
  ProfileContext ctx{dir.File("TezuCa.ini"), host};
  EXPECT_EQ(Ini_Get(ctx, u"Disp", u"Type", u"0"), u"0");
  EXPECT_EQ(Ini_Get(ctx, u"Kanji", u"Month", u"OFF"), u"OFF");
  EXPECT_EQ(Ini_Get(ctx, u"Window", u"Top", u"-1"), u"-1");
  EXPECT_EQ(Ini_Get(ctx, u"Window", u"Left", u"-1", ""), u"-1");
  EXPECT_TRUE(host.warnings.empty());
  EXPECT_FALSE(fs::exists(dir.File("TezuCa.ini")));
}

TEST(IniGet, EmptyFileArgumentMeansSettingsFile) {
  TempFolder dir;
  WriteFile(dir.File("TezuCa.ini"), "[Disp]\r\nType=1\r\n");
  WriteFile(dir.File("TezuCaData.ini"), "[Disp]\r\nType=data\r\n");
  testing::FakeHost host;
  ProfileContext ctx{dir.File("TezuCa.ini"), host};
  EXPECT_EQ(Ini_Get(ctx, u"Disp", u"Type", u"0"), u"1");
  EXPECT_EQ(Ini_Get(ctx, u"Disp", u"Type", u"0", ""), u"1");
  EXPECT_EQ(Ini_Get(ctx, u"Disp", u"Type", u"0", dir.File("TezuCaData.ini")), u"data");
}

// Each call reads the file afresh: a change made between two calls is seen.
TEST(IniGet, SeesChangesBetweenCalls) {
  TempFolder dir;
  testing::FakeHost host;
  ProfileContext ctx{dir.File("TezuCa.ini"), host};
  WriteFile(ctx.IniPath, "[Disp]\r\nType=1\r\n");
  EXPECT_EQ(Ini_Get(ctx, u"Disp", u"Type", u"0"), u"1");
  WriteFile(ctx.IniPath, "[Disp]\r\nType=2\r\n");
  EXPECT_EQ(Ini_Get(ctx, u"Disp", u"Type", u"0"), u"2");
  fs::remove(ctx.IniPath);
  EXPECT_EQ(Ini_Get(ctx, u"Disp", u"Type", u"0"), u"0");
}

// Through the readings of a load, every value of a file comes from its first
// reading: a change made meanwhile is not seen in part, and a write through the
// context is read back.
TEST(IniGet, OneReadingPerLoad) {
  TempFolder dir;
  testing::FakeHost host;
  ProfileReadings readings;
  ProfileContext ctx{dir.File("TezuCa.ini"), host, "", nullptr, &readings};
  WriteFile(ctx.IniPath, "[Disp]\r\nType=1\r\n[Window]\r\nTop=15\r\n");
  WriteFile(dir.File("data.ini"), "[HolyDay]\r\nDate-00=a_1_1\r\n");
  EXPECT_EQ(Ini_Get(ctx, u"Disp", u"Type", u"0"), u"1");
  EXPECT_EQ(Ini_Get(ctx, u"HolyDay", u"Date-00", u"", dir.File("data.ini")), u"a_1_1");
  WriteFile(ctx.IniPath, "[Disp]\r\nType=0\r\n[Window]\r\nTop=30\r\nLeft=45\r\n");
  fs::remove(dir.File("data.ini"));
  EXPECT_EQ(Ini_Get(ctx, u"window", u"TOP", u"-1"), u"15");
  EXPECT_EQ(Ini_Get(ctx, u"Window", u"Left", u"-1"), u"-1");
  EXPECT_EQ(Ini_Get(ctx, u"HolyDay", u"Date-00", u"", dir.File("data.ini")), u"a_1_1");
  Ini_Put(ctx, u"Kanji", u"Month", u"ON");
  EXPECT_EQ(Ini_Get(ctx, u"Window", u"Left", u"-1"), u"45");
  EXPECT_EQ(Ini_Get(ctx, u"Kanji", u"Month", u"OFF"), u"ON");
  EXPECT_TRUE(host.warnings.empty());
}

// A reading that failed is not made again in the load: each value of the file gives
// "" and warns as a failed read does, even once the file could be read.
TEST(IniGet, FailedReadingFailsForTheWholeLoad) {
  TempFolder dir;
  fs::create_directory(dir.File("TezuCa.ini"));
  testing::FakeHost host;
  ProfileReadings readings;
  FailedReads failed;
  ProfileContext ctx{dir.File("TezuCa.ini"), host, "", &failed, &readings};
  EXPECT_EQ(Ini_Get(ctx, u"Disp", u"Type", u"0"), u"");
  fs::remove(ctx.IniPath);
  WriteFile(ctx.IniPath, "[Disp]\r\nType=1\r\n");
  EXPECT_EQ(Ini_Get(ctx, u"Disp", u"Type", u"0"), u"");
  EXPECT_EQ(host.warnings.size(), 1u);
  ProfileContext alone{ctx.IniPath, host};
  EXPECT_EQ(Ini_Get(alone, u"Disp", u"Type", u"0"), u"1");
}

TEST(IniGet, MissingFileGivesDefaultWithoutWarning) {
  TempFolder dir;
  WriteFile(dir.File("plain"), "not a folder");
  for (const std::string& path : {dir.File("missing.ini"), dir.File("no/such/folder.ini"),
                                  dir.File("plain/below-a-file.ini"), std::string()}) {
    SCOPED_TRACE(path);
    testing::FakeHost host;
    ProfileContext ctx{"", host};
    EXPECT_EQ(Ini_Get(ctx, u"HolyDay", u"Date-00", u"dflt", path), u"dflt");
    EXPECT_TRUE(host.warnings.empty());
  }
}

TEST(IniGet, DanglingLinkCountsAsMissingFile) {
  TempFolder dir;
  fs::create_symlink(dir.File("gone.ini"), dir.File("link.ini"));
  testing::FakeHost host;
  ProfileContext ctx{dir.File("link.ini"), host};
  EXPECT_EQ(Ini_Get(ctx, u"Disp", u"Type", u"0"), u"0");
  EXPECT_TRUE(host.warnings.empty());
}

TEST(IniGet, ReadsThroughLink) {
  TempFolder dir;
  WriteFile(dir.File("real.ini"), "[Disp]\r\nType=1\r\n");
  fs::create_symlink(dir.File("real.ini"), dir.File("link.ini"));
  testing::FakeHost host;
  ProfileContext ctx{dir.File("link.ini"), host};
  EXPECT_EQ(Ini_Get(ctx, u"Disp", u"Type", u"0"), u"1");
}

// The warning names the file and states the cause once, in Japanese: the system's own
// words, English in the C locale, are not added.
std::string ExpectedWarning(const std::string& path, const char* cause) {
  return "ファイルを読み込めません。\n" + path + "\n" + cause;
}

TEST(IniGet, FolderAtPathWarnsOnceAndGivesEmpty) {
  TempFolder dir;
  fs::create_directory(dir.File("TezuCa.ini"));
  testing::FakeHost host;
  ProfileContext ctx{dir.File("TezuCa.ini"), host};
  EXPECT_EQ(Ini_Get(ctx, u"Disp", u"Type", u"0"), u"");
  ASSERT_EQ(host.warnings.size(), 1u);
  EXPECT_EQ(ToUtf8(host.warnings[0]),
            ExpectedWarning(dir.File("TezuCa.ini"), "ファイルではなくフォルダーです"));
}

// In a run, the first failed read of each file shows the box; the others of that file
// give "" in silence, also when the default would have been something else.
TEST(IniGet, EachFileWarnsOnceInARun) {
  TempFolder dir;
  fs::create_directory(dir.File("TezuCa.ini"));
  fs::create_directory(dir.File("TezuCaData.ini"));
  WriteFile(dir.File("good.ini"), "[Disp]\r\nType=1\r\n");
  testing::FakeHost host;
  FailedReads failed;
  ProfileContext ctx{dir.File("TezuCa.ini"), host, "", &failed};
  EXPECT_EQ(Ini_Get(ctx, u"Disp", u"Type", u"0"), u"");
  EXPECT_EQ(Ini_Get(ctx, u"Kanji", u"Month", u"OFF"), u"");
  EXPECT_EQ(Ini_Get(ctx, u"Window", u"Top", u"-1", dir.File("TezuCa.ini")), u"");
  EXPECT_EQ(Ini_Get(ctx, u"Disp", u"Type", u"0", dir.File("good.ini")), u"1");
  for (int i = 0; i < 30; ++i)
    EXPECT_EQ(Ini_Get(ctx, u"HolyDay", u"Date-00", u"", dir.File("TezuCaData.ini")), u"");
  ASSERT_EQ(host.warnings.size(), 2u);
  EXPECT_NE(ToUtf8(host.warnings[0]).find(dir.File("TezuCa.ini")), std::string::npos);
  EXPECT_NE(ToUtf8(host.warnings[1]).find(dir.File("TezuCaData.ini")), std::string::npos);
}

TEST(IniGet, UnreadableFileWarnsOnceAndGivesEmpty) {
  TempFolder dir;
  const std::string path = dir.File("TezuCa.ini");
  WriteFile(path, "[Disp]\r\nType=1\r\n");
  ::chmod(path.c_str(), 0);
  dir.OpenToOthers();
  ChildOutcome child = RunInChild(
      [&]() -> std::string {
        testing::FakeHost host;
        ProfileContext ctx{path, host};
        Text got = Ini_Get(ctx, u"Disp", u"Type", u"0");
        bool ok = got.empty() && host.warnings.size() == 1 &&
                  ToUtf8(host.warnings[0]) == ExpectedWarning(path, "アクセスが許可されていません");
        if (ok) return "";
        return "got \"" + ToUtf8(got) + "\" after " + std::to_string(host.warnings.size()) +
               " warnings" + (host.warnings.empty() ? "" : ": " + ToUtf8(host.warnings[0]));
      },
      true);
  if (!child.ran) GTEST_SKIP() << "cannot read as an unprivileged user here";
  EXPECT_EQ(child.failed, "");
  EXPECT_EQ(ReadFile(path), "[Disp]\r\nType=1\r\n");
}

// ---- Files no one should feed the reader ------------------------------------------------

struct HostileCase {
  const char* name;
  std::function<std::string()> make;
  std::u16string_view section;
  std::u16string_view key;
  Text expected;
};

std::string Garbage(size_t size) {
  std::mt19937 random(20260510);
  std::string out(size, '\0');
  for (char& c : out) c = static_cast<char>(random());
  return out;
}

const HostileCase kHostileCases[] = {
    {"HugeValueLine", [] { return "[A]\r\nBig=" + std::string(8 << 20, 'x') + "\r\nAfter=ok\r\n"; },
     u"A", u"Big", Repeat(u"x", 255)},
    {"KeyAfterHugeValueLine",
     [] { return "[A]\r\nBig=" + std::string(8 << 20, 'x') + "\r\nAfter=ok\r\n"; }, u"A", u"After",
     u"ok"},
    // ゾ is 83 5D: a line of them holds no "]" and so is no header.
    {"HugeHeaderWithoutBracket",
     [] {
       std::string s = "[A]\r\n[";
       for (int i = 0; i < (4 << 20); ++i) s += "\x83]";
       return s + "\r\nK=v\r\n";
     },
     u"A", u"K", u"v"},
    {"HugeKeyName", [] { return "[A]\r\n" + std::string(8 << 20, 'k') + "=1\r\nK=v\r\n"; }, u"A",
     u"K", u"v"},
    {"MillionsOfLoneCrs", [] { return "[A]" + std::string(4 << 20, '\r') + "K=v"; }, u"A", u"K",
     u"v"},
    {"ManyShortLines",
     [] {
       std::string s = "[A]\n";
       for (int i = 0; i < 200000; ++i) s += "Key" + std::to_string(i) + "=" + "v\n";
       return s + "Wanted=yes\n";
     },
     u"A", u"Wanted", u"yes"},
    {"AllNulBytes", [] { return std::string(1 << 20, '\0'); }, u"A", u"K", u"dflt"},
    {"BinaryGarbage", [] { return Garbage(1 << 20); }, u"A", u"K", u"dflt"},
    {"GarbageThenSection", [] { return Garbage(1 << 16) + "\r\n[A]\r\nK=v\r\n"; }, u"A", u"K",
     u"v"},
    {"UnassignedPairsOnly", [] { return "[A]\r\nK=" + std::string(1 << 20, '\x85'); }, u"A", u"K",
     Repeat(u"\uFFFD", 127)},
    {"ByteOrderMarkOnly", [] { return std::string("\xEF\xBB\xBF"); }, u"A", u"K", u"dflt"},
    {"InvalidUtf8AfterMark", [] { return std::string("\xEF\xBB\xBF[A]\r\nK=\xC3(\xFF\r\n"); }, u"A",
     u"K", u"?(?"},
};

class ProfileHostileFile : public ::testing::TestWithParam<HostileCase> {};

TEST_P(ProfileHostileFile, ReadsWhatItCanAndChangesNothing) {
  const HostileCase& c = GetParam();
  TempFolder dir;
  const std::string path = dir.File("TezuCaData.ini");
  const std::string bytes = c.make();
  WriteFile(path, bytes);
  struct stat before {};
  ASSERT_EQ(::stat(path.c_str(), &before), 0);
  testing::FakeHost host;
  ProfileContext ctx{path, host};
  EXPECT_EQ(ToUtf8(Ini_Get(ctx, c.section, c.key, u"dflt")), ToUtf8(c.expected));
  EXPECT_TRUE(host.warnings.empty());
  struct stat after {};
  ASSERT_EQ(::stat(path.c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
  EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
  EXPECT_TRUE(ReadFile(path) == bytes);
  EXPECT_EQ(FileNames(dir.path()), std::vector<std::string>{"TezuCaData.ini"});
}

INSTANTIATE_TEST_SUITE_P(ProfileFixtures, ProfileHostileFile, ::testing::ValuesIn(kHostileCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tz
