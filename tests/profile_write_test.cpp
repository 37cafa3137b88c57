// Writing profile files through Ini_Put: where a value goes, what else stays as it
// was, and how the file on disk is replaced.
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <optional>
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

// Bytes with the control characters spelt out, so that a failure shows line ends.
std::string Visible(std::string_view bytes) {
  // The hex form matters for code page 932 text, which would print as broken UTF-8 in a failure
  // message. The two bytes 93 FA come out as the eight characters \x93\xFA.
  std::string out;
  // Read as unsigned char so that bytes from 0x80 up are 128 to 255. As a signed char, 0x93 would
  // be negative, and its shift would index before the start of kDigits.
  for (unsigned char b : bytes) {
    if (b == '\r') out += "\\r";
    else if (b == '\n') out += "\\n";
    else if (b < 0x20 || b >= 0x7F) {
      static constexpr char kDigits[] = "0123456789ABCDEF";
      // High half first, then low half: for 0x1A, 0x1A >> 4 is 1 and 0x1A & 15 is 10, which gives
      // "\x1A".
      out += "\\x";
      out += kDigits[b >> 4];
      out += kDigits[b & 15];
    } else out += static_cast<char>(b);
  }
  return out;
}

// The word struct is needed in the return type because a function named stat hides the type. A
// failing call throws, so a test stops there instead of comparing fields that are all zero.
struct stat StatOf(const std::string& path) {
  struct stat st {};
  // lstat does not follow a symbolic link: for a path that is a link, the inode and times would be
  // those of the link and not of its target.
  if (::lstat(path.c_str(), &st) != 0) throw std::runtime_error("lstat " + path);
  return st;
}

// ---- Where a value goes -------------------------------------------------------------

struct WriteCase {
  // Becomes the last part of the test's name, so it must be unique within its table and hold only
  // letters, digits and underscores, as gtest requires.
  const char* name;
  // An empty string is not the same as nullopt: it stands for a file that exists and holds no
  // bytes.
  std::optional<std::string_view> before;  // nullopt: no file yet
  std::u16string_view section;
  std::u16string_view key;
  std::u16string_view value;
  // The whole file, byte for byte. A literal with a NUL inside needs the sv suffix in this table,
  // since a view made from a plain literal ends at the first NUL.
  std::string_view after;
};

// Byte strings below spell 日本 as 93 FA 96 7B, 鍵 as 8C AE, 値 as 92 6C, 新 as 90 56.
const WriteCase kWriteCases[] = {
    {"MissingFileCreated", std::nullopt, u"Disp", u"Type", u"1", "[Disp]\r\nType=1\r\n"},
    {"EmptyFileFilled", "", u"Disp", u"Type", u"1", "[Disp]\r\nType=1\r\n"},
    {"JapaneseInNewFile", std::nullopt, u"日本", u"鍵", u"値",
     "[\x93\xFA\x96\x7B]\r\n\x8C\xAE=\x92\x6C\r\n"},
    {"ValueReplaced", "[S]\r\nA=1\r\nK=old\r\nB=2\r\n", u"S", u"K", u"new",
     "[S]\r\nA=1\r\nK=new\r\nB=2\r\n"},
    {"KeySpellingOfFileKept", "[window]\r\ntop=1\r\n", u"WINDOW", u"TOP", u"2",
     "[window]\r\ntop=2\r\n"},
    {"BlanksAroundEqualsKept", "[S]\r\n  K = old  \r\n", u"S", u"K", u"new",
     "[S]\r\n  K = new\r\n"},
    {"QuotedValueReplaced", "[S]\r\nK=\"old\"\r\n", u"S", u"K", u"new", "[S]\r\nK=new\r\n"},
    {"EmptyValueFilled", "[S]\r\nK=\r\n", u"S", u"K", u"v", "[S]\r\nK=v\r\n"},
    {"BlankValueFilled", "[S]\r\nK=   \r\n", u"S", u"K", u"v", "[S]\r\nK=v\r\n"},
    {"ValueEmptied", "[S]\r\nK=old\r\n", u"S", u"K", u"", "[S]\r\nK=\r\n"},
    {"NulInOldValueReplacedToo", "[S]\r\nK=old\0junk\r\n"sv, u"S", u"K", u"new",
     "[S]\r\nK=new\r\n"},
    {"LfLineEndKept", "[S]\nK=old\nX=1\n", u"S", u"K", u"new", "[S]\nK=new\nX=1\n"},
    {"LoneCrLineEndKept", "[S]\rK=old\rX=1", u"S", u"K", u"new", "[S]\rK=new\rX=1"},
    {"FirstOfDuplicateKeys", "[S]\r\nK=1\r\nK=2\r\n", u"S", u"k", u"3", "[S]\r\nK=3\r\nK=2\r\n"},
    {"FirstOfDuplicateSections", "[A]\r\nX=1\r\n[a]\r\nY=1\r\n", u"A", u"Y", u"2",
     "[A]\r\nX=1\r\nY=2\r\n[a]\r\nY=1\r\n"},
    {"NewKeyAtEndOfSection", "[A]\r\nX=1\r\n[B]\r\nY=2\r\n", u"A", u"Z", u"3",
     "[A]\r\nX=1\r\nZ=3\r\n[B]\r\nY=2\r\n"},
    {"NewKeyBeforeBlankLines", "[A]\r\nX=1\r\n\r\n\r\n[B]\r\nY=2\r\n", u"A", u"Z", u"3",
     "[A]\r\nX=1\r\nZ=3\r\n\r\n\r\n[B]\r\nY=2\r\n"},
    {"NewKeyInEmptySection", "[A]\r\n[B]\r\n", u"A", u"Z", u"3", "[A]\r\nZ=3\r\n[B]\r\n"},
    {"NewKeyAfterLastLineWithoutEnd", "[A]\r\nX=1", u"A", u"Z", u"3", "[A]\r\nX=1\r\nZ=3\r\n"},
    {"NewKeyAfterHeaderWithoutEnd", "[A]", u"A", u"Z", u"3", "[A]\r\nZ=3\r\n"},
    {"NewKeyTakesFilesLineEnd", "[A]\nX=1\n", u"A", u"Z", u"3", "[A]\nX=1\nZ=3\n"},
    {"NewSectionAtEnd", "[A]\r\nX=1\r\n", u"B", u"Y", u"2", "[A]\r\nX=1\r\n[B]\r\nY=2\r\n"},
    {"NewSectionAfterLastLineWithoutEnd", "[A]\nX=1", u"B", u"Y", u"2", "[A]\nX=1\n[B]\nY=2\n"},
    {"NewSectionAfterTrailingBlankLines", "[A]\r\nX=1\r\n\r\n", u"B", u"Y", u"2",
     "[A]\r\nX=1\r\n\r\n[B]\r\nY=2\r\n"},
    {"BrokenHeaderIsNoSection", "[A]\r\n[B\r\nX=1\r\n", u"B", u"X", u"2",
     "[A]\r\n[B\r\nX=1\r\n[B]\r\nX=2\r\n"},
    {"KeysBeforeFirstHeaderBelongNowhere", "X=1\r\n[A]\r\n", u"A", u"X", u"2",
     "X=1\r\n[A]\r\nX=2\r\n"},
    {"NamesPassedInTrimmed", std::nullopt, u" \tDisp ", u"\x1aType\r\n", u"1",
     "[Disp]\r\nType=1\r\n"},
    {"TrimmedNamesMatch", "[ Disp ]\r\n Type =0\r\n", u"Disp ", u" Type", u"1",
     "[ Disp ]\r\n Type =1\r\n"},
    {"NulEndsValueWritten", std::nullopt, u"S", u"K", u"ab\0cd"sv, "[S]\r\nK=ab\r\n"},
    {"MissingCharacterWrittenAsQuestionMark", std::nullopt, u"S", u"K", u"a😀b", "[S]\r\nK=a?b\r\n"},
    {"JapaneseValueReplaced", "[\x93\xFA\x96\x7B]\r\n\x8C\xAE=\x92\x6C\r\n", u"日本", u"鍵", u"新",
     "[\x93\xFA\x96\x7B]\r\n\x8C\xAE=\x90\x56\r\n"},
    // In a UTF-8 file the value goes in as UTF-8, and the mark stays.
    {"Utf8FileGetsUtf8Value", "\xEF\xBB\xBF[日本]\r\n鍵=値\r\n", u"日本", u"鍵", u"勤労感謝の日",
     "\xEF\xBB\xBF[日本]\r\n鍵=勤労感謝の日\r\n"},
    {"Utf8FileGetsUtf8Section", "\xEF\xBB\xBF[A]\r\nX=1\r\n", u"祝日", u"名前", u"元日",
     "\xEF\xBB\xBF[A]\r\nX=1\r\n[祝日]\r\n名前=元日\r\n"},
    {"ByteOrderMarkOnly", "\xEF\xBB\xBF", u"A", u"K", u"値", "\xEF\xBB\xBF[A]\r\nK=値\r\n"},
};

// Holds no state of its own. Each case makes its own folder and host in the test body, so cases
// may run in any order.
class ProfileWrite : public ::testing::TestWithParam<WriteCase> {};

TEST_P(ProfileWrite, ChangesOnlyWhatItMust) {
  const WriteCase& c = GetParam();
  TempFolder dir;
  testing::FakeHost host;
  ProfileContext ctx{dir.File("TezuCa.ini"), host};
  // Tests the optional, not the text in it: with "" the file is still written, and with nullopt
  // Ini_Put finds no file at all.
  if (c.before) WriteFile(ctx.IniPath, *c.before);
  Ini_Put(ctx, c.section, c.key, c.value);
  EXPECT_EQ(Visible(ReadFile(ctx.IniPath)), Visible(c.after));
  // The listing covers the whole folder, so a temporary file left beside the target fails the case
  // even when the content is right.
  EXPECT_EQ(FileNames(dir.path()), std::vector<std::string>{"TezuCa.ini"});
  EXPECT_TRUE(host.warnings.empty());
}

INSTANTIATE_TEST_SUITE_P(ProfileFixtures, ProfileWrite, ::testing::ValuesIn(kWriteCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Every other line byte for byte ---------------------------------------------------

// keep.ini holds a stray invalid pair before any section, a key with invalid bytes
// ended by a lone CR, an LF line, a line without "=", a blank line, Japanese names
// and a last line without a line end. Each write must change the file in one place.
struct KeepCase {
  const char* name;
  std::u16string_view section;
  std::u16string_view key;
  std::u16string_view value;
  // Must occur exactly once in keep.ini, which the test asserts. It may run over several lines to
  // pin down the spot, as "equals\r\n\r\n" does to place the new key between a line and the blank
  // line after it.
  std::string_view replaced;  // the bytes of keep.ini that change...
  std::string_view by;        // ...and what they become
};

// The two cases that add after "no line end" expect a CR LF there first; without it the new text
// would run on from the last line. In ValueOnLfLine the blanks around "=" and the bare LF survive,
// and only the value differs.
const KeepCase kKeepCases[] = {
    {"ValueOnLfLine", u"Top", u"Target", u"new", "Target = old value\n", "Target = new\n"},
    {"JapaneseValue", u"日本", u"鍵", u"新", "\x8C\xAE=\x92\x6C\r\n", "\x8C\xAE=\x90\x56\r\n"},
    {"NewKeyAfterGarbageLine", u"Top", u"Added", u"1", "equals\r\n\r\n",
     "equals\r\nAdded=1\r\n\r\n"},
    {"NewKeyAfterLastLine", u"日本", u"Added", u"1", "no line end", "no line end\r\nAdded=1\r\n"},
    {"NewSection", u"Fresh", u"K", u"v", "no line end", "no line end\r\n[Fresh]\r\nK=v\r\n"},
};

class ProfileWriteKeeps : public ::testing::TestWithParam<KeepCase> {};

// The expected file is built from the fixture by one replacement, so a byte changed anywhere else
// shows up as a difference.
TEST_P(ProfileWriteKeeps, OtherBytesUnchanged) {
  const KeepCase& c = GetParam();
  const std::string original = ReadFile(Fixture("keep.ini"));
  ASSERT_FALSE(original.empty());
  size_t at = original.find(c.replaced);
  ASSERT_NE(at, std::string::npos);
  // Searching again from the next byte shows that there is no second match. With two, the
  // replacement below might change a different place from the one Ini_Put picks.
  ASSERT_EQ(original.find(c.replaced, at + 1), std::string::npos);
  std::string expected = original;
  expected.replace(at, c.replaced.size(), c.by);

  TempFolder dir;
  testing::FakeHost host;
  ProfileContext ctx{dir.File("TezuCa.ini"), host};
  WriteFile(ctx.IniPath, original);
  Ini_Put(ctx, c.section, c.key, c.value);
  EXPECT_EQ(Visible(ReadFile(ctx.IniPath)), Visible(expected));
  // The context has no ProfileReadings, so this reads the new file from disk. The default "-"
  // equals no value in the table, so a failed lookup cannot pass.
  EXPECT_EQ(Ini_Get(ctx, c.section, c.key, u"-"), c.value);
}

INSTANTIATE_TEST_SUITE_P(ProfileFixtures, ProfileWriteKeeps, ::testing::ValuesIn(kKeepCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- What is written reads back ----------------------------------------------------------

struct RoundTripCase {
  const char* name;
  std::string_view before;
  std::u16string_view value;
  // Differs from value where code page 932 lacks the character: an emoji reads back as "?", from a
  // UTF-8 file too.
  std::u16string_view read;
};

// The Empty case starts from an old value, so reading "" shows that the old value was really
// cleared.
const RoundTripCase kRoundTrips[] = {
    {"Holiday", "", u"勤労感謝の日_11_23", u"勤労感謝の日_11_23"},
    {"WaveDash", "", u"～", u"～"},
    {"HalfWidthKana", "", u"ｶﾅ", u"ｶﾅ"},
    {"Empty", "[S]\r\nK=old\r\n", u"", u""},
    {"Negative", "", u"-1", u"-1"},
    {"Emoji", "", u"😀", u"?"},
    {"Utf8FileEmoji", "\xEF\xBB\xBF", u"😀", u"?"},
    {"Utf8FileKanji", "\xEF\xBB\xBF", u"勤労感謝の日", u"勤労感謝の日"},
};

class ProfileWriteRead : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(ProfileWriteRead, ReadsBackWhatWasWritten) {
  const RoundTripCase& c = GetParam();
  TempFolder dir;
  testing::FakeHost host;
  ProfileContext ctx{dir.File("TezuCa.ini"), host};
  WriteFile(ctx.IniPath, c.before);
  Ini_Put(ctx, u"S", u"K", c.value);
  // The default is a word that no case expects, so a key that was not stored cannot be mistaken
  // for an empty value.
  EXPECT_EQ(ToUtf8(Ini_Get(ctx, u"S", u"K", u"default")), ToUtf8(c.read));
}

INSTANTIATE_TEST_SUITE_P(ProfileFixtures, ProfileWriteRead, ::testing::ValuesIn(kRoundTrips),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The value already there -------------------------------------------------------------

struct SameCase {
  const char* name;
  // Holds the value already, though perhaps spelt differently: the comparison is with what a read
  // gives. "Type =  1 " reads as "1", so storing "1" must write nothing, and the extra blanks
  // stay.
  std::string_view content;
  std::u16string_view section;
  std::u16string_view key;
  std::u16string_view value;
};

// The last case puts bytes that form no character before the section and after the value. They
// must not cause a rewrite either.
const SameCase kSameCases[] = {
    {"Plain", "[Disp]\r\nType=1\r\n", u"Disp", u"Type", u"1"},
    {"OtherCaseOfNames", "[disp]\r\ntype=1\r\n", u"DISP", u"TYPE", u"1"},
    {"BlanksAroundStoredValue", "[Disp]\r\nType =  1 \r\n", u"Disp", u"Type", u"1"},
    {"QuotedStoredValue", "[Kanji]\r\nMonth=\"ON\"\r\n", u"Kanji", u"Month", u"ON"},
    {"EmptyValue", "[Disp]\r\nType=\r\n", u"Disp", u"Type", u""},
    {"Japanese", "[\x93\xFA\x96\x7B]\r\n\x8C\xAE=\x92\x6C\r\n", u"日本", u"鍵", u"値"},
    {"Utf8File", "\xEF\xBB\xBF[日本]\r\n鍵=値\r\n", u"日本", u"鍵", u"値"},
    {"OddBytesElsewhere", "\xFF\r[Disp]\rType=1\r\x81", u"Disp", u"Type", u"1"},
};

class ProfileWriteSame : public ::testing::TestWithParam<SameCase> {};

TEST_P(ProfileWriteSame, LeavesFileUntouched) {
  const SameCase& c = GetParam();
  TempFolder dir;
  testing::FakeHost host;
  ProfileContext ctx{dir.File("TezuCa.ini"), host};
  WriteFile(ctx.IniPath, c.content);
  // A time stamp long past, so that any rewrite would show.
  const struct timespec times[2] = {{1000000000, 0}, {1000000000, 0}};
  // Sets the access and the modification time. The change time cannot be set this way; the kernel
  // moves it to the present as part of this call.
  ASSERT_EQ(::utimensat(AT_FDCWD, ctx.IniPath.c_str(), times, 0), 0);
  // Must come after utimensat, which itself alters the change time compared below.
  const struct stat before = StatOf(ctx.IniPath);
  Ini_Put(ctx, c.section, c.key, c.value);
  const struct stat after = StatOf(ctx.IniPath);
  // The checks complement each other: a file swapped in by rename has another inode, a write in
  // place moves the modification time, and the change time moves even if the modification time
  // were put back.
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_mtim.tv_sec, 1000000000);
  EXPECT_EQ(after.st_ctim.tv_sec, before.st_ctim.tv_sec);
  EXPECT_EQ(after.st_ctim.tv_nsec, before.st_ctim.tv_nsec);
  EXPECT_EQ(Visible(ReadFile(ctx.IniPath)), Visible(c.content));
}

INSTANTIATE_TEST_SUITE_P(ProfileFixtures, ProfileWriteSame, ::testing::ValuesIn(kSameCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The file on disk ------------------------------------------------------------------

TEST(ProfileWriteFile, KeepsPermissions) {
  TempFolder dir;
  testing::FakeHost host;
  ProfileContext ctx{dir.File("TezuCa.ini"), host};
  // 0664 and 0604 are not what a new file would get. Under a umask of 022, creating a file with
  // 0664 gives 0644, so the mode has to be carried over explicitly. In each of these modes the
  // owner may write, which lets the next round refill the file.
  for (mode_t mode : {0600, 0640, 0664, 0604}) {
    // Printed in decimal, so a failure for 0600 is labelled 384.
    SCOPED_TRACE(mode);
    // Puts the old value back in each round. If Type were still 1, Ini_Put would have nothing to
    // write and the mode would survive without being tested.
    WriteFile(ctx.IniPath, "[Disp]\r\nType=0\r\n");
    ASSERT_EQ(::chmod(ctx.IniPath.c_str(), mode), 0);
    Ini_Put(ctx, u"Disp", u"Type", u"1");
    EXPECT_EQ(ReadFile(ctx.IniPath), "[Disp]\r\nType=1\r\n");
    // The mask 07777 drops the file type bits that st_mode also holds and keeps the permission,
    // set-id and sticky bits.
    EXPECT_EQ(StatOf(ctx.IniPath).st_mode & 07777, mode);
  }
}

TEST(ProfileWriteFile, NewFileGetsPermissionsOfAnyNewFile) {
  TempFolder dir;
  testing::FakeHost host;
  ProfileContext ctx{dir.File("TezuCa.ini"), host};
  // The umask belongs to the process, so it is fixed here to make the result independent of the
  // shell that starts the tests, and put back before the check. New files ask for 0666, and 0666
  // without the bits of 022 is 0644.
  const mode_t mask = ::umask(022);
  Ini_Put(ctx, u"Disp", u"Type", u"1");
  ::umask(mask);
  EXPECT_EQ(StatOf(ctx.IniPath).st_mode & 07777, 0644u);
}

TEST(ProfileWriteFile, LeavesNoTemporaryFiles) {
  TempFolder dir;
  testing::FakeHost host;
  ProfileContext ctx{dir.File("TezuCa.ini"), host};
  // The value differs in every round, so each of the 20 calls has to write; a repeated value would
  // leave the file alone.
  for (int i = 0; i < 20; ++i) Ini_Put(ctx, u"Window", u"Top", DecimalText(i));
  EXPECT_EQ(FileNames(dir.path()), std::vector<std::string>{"TezuCa.ini"});
  // One section and one key line after 20 saves: later rounds replace the value and add no lines.
  // From 9 to 10 it also grows by a digit.
  EXPECT_EQ(ReadFile(ctx.IniPath), "[Window]\r\nTop=19\r\n");
}

TEST(ProfileWriteFile, WritesThroughSymbolicLink) {
  TempFolder dir;
  fs::create_directory(dir.File("real"));
  WriteFile(dir.File("real/TezuCa.ini"), "[Disp]\r\nType=0\r\n");
  // The target is relative to the folder the link stands in, not to the current folder of the
  // process.
  fs::create_symlink("real/TezuCa.ini", dir.File("TezuCa.ini"));
  testing::FakeHost host;
  ProfileContext ctx{dir.File("TezuCa.ini"), host};
  Ini_Put(ctx, u"Disp", u"Type", u"1");
  // A new file renamed onto the link's own name would turn the link into a plain file and leave
  // the real one with the old value.
  EXPECT_TRUE(fs::is_symlink(dir.File("TezuCa.ini")));
  EXPECT_EQ(fs::read_symlink(dir.File("TezuCa.ini")), "real/TezuCa.ini");
  EXPECT_EQ(ReadFile(dir.File("real/TezuCa.ini")), "[Disp]\r\nType=1\r\n");
  // The target's folder is checked as well, because a temporary file made beside the target would
  // be left there and not next to the link.
  EXPECT_EQ(FileNames(dir.File("real")), std::vector<std::string>{"TezuCa.ini"});
}

// A link set up before its target exists, such as one into a configuration folder:
// the first save creates the target, as the Windows functions do.
TEST(ProfileWriteFile, DanglingLinkCreatesItsTarget) {
  TempFolder dir;
  // The folder exists and just the file is missing. With the folder missing too, the write is
  // lost, as DanglingLinkIntoAMissingFolderLosesWrite shows.
  fs::create_directory(dir.File("config"));
  fs::create_symlink("config/gone.ini", dir.File("TezuCa.ini"));
  testing::FakeHost host;
  ProfileContext ctx{dir.File("TezuCa.ini"), host};
  Ini_Put(ctx, u"Disp", u"Type", u"1");
  EXPECT_TRUE(fs::is_symlink(dir.File("TezuCa.ini")));
  EXPECT_EQ(fs::read_symlink(dir.File("TezuCa.ini")), "config/gone.ini");
  EXPECT_EQ(ReadFile(dir.File("config/gone.ini")), "[Disp]\r\nType=1\r\n");
  EXPECT_EQ(FileNames(dir.File("config")), std::vector<std::string>{"gone.ini"});
  EXPECT_EQ(Ini_Get(ctx, u"Disp", u"Type", u"0"), u"1");
  EXPECT_TRUE(host.warnings.empty());
}

// Each link relative to its own folder; the last one dangles.
TEST(ProfileWriteFile, LinkToLinkIsFollowedToTheEnd) {
  TempFolder dir;
  fs::create_directories(dir.File("a/b"));
  fs::create_symlink("a/first.ini", dir.File("TezuCa.ini"));
  // Stands in a/, so "b/second.ini" means a/b/second.ini. Resolved from the top folder it would
  // name b/second.ini, whose folder does not exist, and the write would be lost.
  fs::create_symlink("b/second.ini", dir.File("a/first.ini"));
  fs::create_symlink(dir.File("a/b/last.ini"), dir.File("a/b/second.ini"));  // absolute
  testing::FakeHost host;
  ProfileContext ctx{dir.File("TezuCa.ini"), host};
  // The first write has to create last.ini at the end of the chain; the second finds it there and
  // adds a section to it.
  Ini_Put(ctx, u"Disp", u"Type", u"1");
  Ini_Put(ctx, u"Kanji", u"Month", u"ON");
  EXPECT_EQ(ReadFile(dir.File("a/b/last.ini")), "[Disp]\r\nType=1\r\n[Kanji]\r\nMonth=ON\r\n");
  EXPECT_TRUE(fs::is_symlink(dir.File("TezuCa.ini")));
  EXPECT_TRUE(fs::is_symlink(dir.File("a/first.ini")));
  EXPECT_TRUE(fs::is_symlink(dir.File("a/b/second.ini")));
}

// The two links name each other, so following them never reaches a file. The writer has to give
// up, leaving both links as they were, with no new file and no warning.
TEST(ProfileWriteFile, LinkLoopLosesWrite) {
  TempFolder dir;
  fs::create_symlink("other.ini", dir.File("TezuCa.ini"));
  fs::create_symlink("TezuCa.ini", dir.File("other.ini"));
  testing::FakeHost host;
  ProfileContext ctx{dir.File("TezuCa.ini"), host};
  Ini_Put(ctx, u"Disp", u"Type", u"1");
  EXPECT_EQ(fs::read_symlink(dir.File("TezuCa.ini")), "other.ini");
  EXPECT_EQ(fs::read_symlink(dir.File("other.ini")), "TezuCa.ini");
  // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
  EXPECT_EQ(FileNames(dir.path()), (std::vector<std::string>{"TezuCa.ini", "other.ini"}));
  EXPECT_TRUE(host.warnings.empty());
}

// The writer does not create the folders a link points into; the listing still holds nothing but
// the link.
TEST(ProfileWriteFile, DanglingLinkIntoAMissingFolderLosesWrite) {
  TempFolder dir;
  fs::create_symlink("no/such/TezuCa.ini", dir.File("TezuCa.ini"));
  testing::FakeHost host;
  ProfileContext ctx{dir.File("TezuCa.ini"), host};
  Ini_Put(ctx, u"Disp", u"Type", u"1");
  EXPECT_EQ(FileNames(dir.path()), std::vector<std::string>{"TezuCa.ini"});
  EXPECT_TRUE(host.warnings.empty());
}

// A failed write is silent, unlike a read: Ini_Get on a folder at this path shows a warning.
TEST(ProfileWriteFile, FolderAtPathLosesWrite) {
  TempFolder dir;
  fs::create_directory(dir.File("TezuCa.ini"));
  testing::FakeHost host;
  ProfileContext ctx{dir.File("TezuCa.ini"), host};
  Ini_Put(ctx, u"Disp", u"Type", u"1");
  EXPECT_TRUE(fs::is_directory(dir.File("TezuCa.ini")));
  EXPECT_TRUE(fs::is_empty(dir.File("TezuCa.ini")));
  EXPECT_EQ(FileNames(dir.path()), std::vector<std::string>{"TezuCa.ini"});
  EXPECT_TRUE(host.warnings.empty());
}

TEST(ProfileWriteFile, TempFilesOfKilledSavesAreRemovedByTheNextSave) {
  TempFolder dir;
  // 999999999 lies above any pid the kernel hands out; our own pid's file may be a
  // save in progress, and other names are none of the writer's business.
  const std::string own = ".TezuCa.ini." + std::to_string(::getpid()) + ".7.tmp";
  // Four names that differ in one part each: a pid that cannot be running, the pid of this
  // process, a pid part that is no number, and another profile file's name. The first alone is to
  // be removed.
  for (const std::string& name :
       {std::string(".TezuCa.ini.999999999.3.tmp"), own, std::string(".TezuCa.ini.x.3.tmp"),
        std::string(".Other.ini.999999999.3.tmp")})
    std::ofstream(dir.File(name)) << "partial";
  testing::FakeHost host;
  ProfileContext ctx{dir.File("TezuCa.ini"), host};
  Ini_Put(ctx, u"Disp", u"Type", u"1");
  // Three of the four planted files, plus the profile file that the save creates.
  std::vector<std::string> kept = {".Other.ini.999999999.3.tmp", ".TezuCa.ini.x.3.tmp", own,
                                   "TezuCa.ini"};
  // The lists are compared in order, and digits sort before "x", so our own pid's file moves ahead
  // of ".TezuCa.ini.x.3.tmp".
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(FileNames(dir.path()), kept);
}

TEST(ProfileWriteFile, MissingFolderLosesWrite) {
  TempFolder dir;
  testing::FakeHost host;
  ProfileContext ctx{dir.File("no/such/TezuCa.ini"), host};
  Ini_Put(ctx, u"Disp", u"Type", u"1");
  // No folder is created on the way to the path either: not even "no" appears.
  EXPECT_TRUE(fs::is_empty(dir.path()));
  EXPECT_TRUE(host.warnings.empty());
}

TEST(ProfileWriteFile, EmptyPathWritesNothing) {
  TempFolder dir;
  const fs::path was = fs::current_path();
  // A file name built from an empty path would be relative and land in the current folder. Moving
  // into the empty test folder makes such a file visible.
  fs::current_path(dir.path());
  testing::FakeHost host;
  ProfileContext ctx{"", host};
  Ini_Put(ctx, u"Disp", u"Type", u"1");
  // Restored before the check, since the current folder is shared by the whole process and later
  // tests would inherit it.
  fs::current_path(was);
  EXPECT_TRUE(fs::is_empty(dir.path()));
}

// A folder that allows no new file but holds a writable file: the file is rewritten
// where it stands.
TEST(ProfileWriteFile, ReadOnlyFolderRewritesInPlace) {
  TempFolder dir;
  fs::create_directory(dir.File("ro"));
  const std::string path = dir.File("ro/TezuCa.ini");
  WriteFile(path, "[Disp]\r\nType=0\r\n[Kanji]\r\nMonth=OFF\r\n");
  ::chmod(path.c_str(), 0666);
  ::chmod((dir.File("ro")).c_str(), 0555);
  // Taken before the writes, to tell a rewrite in place from a replacement, which would bring a
  // new inode.
  const ino_t inode = StatOf(path).st_ino;
  dir.OpenToOthers();
  // Root is not held back by permission bits, so the writes must come from an unprivileged user.
  // The child has its own memory: what it finds comes back through the returned string and the
  // file on disk.
  ChildOutcome child = RunInChild(
      [&] {
        testing::FakeHost host;
        ProfileContext ctx{path, host};
        // The file goes from 36 bytes to 36, then 35, then 54. The shorter write must also cut the
        // file, or the last byte of the old text would stay behind the new end.
        Ini_Put(ctx, u"Disp", u"Type", u"1");     // same length
        Ini_Put(ctx, u"Kanji", u"Month", u"ON");  // shorter
        Ini_Put(ctx, u"Window", u"Top", u"120");  // longer
        return std::string();
      },
      true);
  // Must precede the checks: if the child could not run, the file still holds its old values and
  // the comparisons would fail for no fault of the writer.
  if (!child.ran) GTEST_SKIP() << "cannot write as an unprivileged user here";
  EXPECT_EQ(child.failed, "");
  EXPECT_EQ(Visible(ReadFile(path)),
            Visible("[Disp]\r\nType=1\r\n[Kanji]\r\nMonth=ON\r\n[Window]\r\nTop=120\r\n"));
  EXPECT_EQ(StatOf(path).st_ino, inode);
  EXPECT_EQ(FileNames(dir.File("ro")), std::vector<std::string>{"TezuCa.ini"});
}

// A file that may not be written keeps its value, even in a folder that would allow
// replacing it.
TEST(ProfileWriteFile, ReadOnlyFileLosesWrite) {
  TempFolder dir;
  const std::string path = dir.File("TezuCa.ini");
  WriteFile(path, "[Disp]\r\nType=0\r\n");
  ::chmod(path.c_str(), 0444);
  dir.OpenToOthers();
  ChildOutcome child = RunInChild(
      [&] {
        testing::FakeHost host;
        ProfileContext ctx{path, host};
        Ini_Put(ctx, u"Disp", u"Type", u"1");
        // The host lives in the child, so its warnings are judged there and reported as text; an
        // empty string means a pass.
        return std::string(host.warnings.empty() ? "" : "a warning was shown");
      },
      true);
  if (!child.ran) GTEST_SKIP() << "cannot write as an unprivileged user here";
  EXPECT_EQ(child.failed, "");
  EXPECT_EQ(ReadFile(path), "[Disp]\r\nType=0\r\n");
  // Shows that no temporary file was left behind, although this folder would have allowed one.
  EXPECT_EQ(FileNames(dir.path()), std::vector<std::string>{"TezuCa.ini"});
}

}  // namespace
}  // namespace tz
