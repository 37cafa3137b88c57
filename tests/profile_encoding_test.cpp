// Profile files in the encodings other tools write: which encoding a file is taken
// to be in, and that a read gives the same values and a save keeps the encoding, the
// byte-order mark and the line ends.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "profile/ini.h"
#include "profile/profile_encoding.h"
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

struct EncodingCase {
  const char* name;
  std::string_view bytes;
  FileEncoding encoding;
};

const EncodingCase kEncodingCases[] = {
    {"Empty", "", FileEncoding::kCp932},
    {"AsciiOnly", "[S]\r\nK=v\r\n", FileEncoding::kCp932},
    {"Utf16LeMark", "\xFF\xFE[\0S\0]\0"sv, FileEncoding::kUtf16LeWithMark},
    {"Utf16LeMarkAlone", "\xFF\xFE", FileEncoding::kUtf16LeWithMark},
    {"Utf8Mark", "\xEF\xBB\xBF[S]", FileEncoding::kUtf8WithMark},
    {"Utf8MarkBeforeCp932", "\xEF\xBB\xBF\x93\xFA", FileEncoding::kUtf8WithMark},
    {"Utf8WithoutMark", "[祝日]\nK=元日\n", FileEncoding::kUtf8},
    {"Utf8FourByteCharacter", "K=😀", FileEncoding::kUtf8},
    {"Cp932Kanji", "[\x93\xFA\x96\x7B]\r\n", FileEncoding::kCp932},
    {"Cp932HalfWidthKana", "K=\xB6\xC5", FileEncoding::kCp932},
    {"Utf8ButForOneByte", "[祝日]\nK=\x93\n", FileEncoding::kCp932},
    {"Utf8WaveDashAndMinus", "K=1〜2−3\n", FileEncoding::kUtf8},
    {"Utf8KanjiBeyondCp932", "K=𠮷野\n", FileEncoding::kUtf8},
    // Code page 932 that spells valid UTF-8: ﾃｨ is è, ﾑゆそ is т and a rare kanji.
    {"Cp932ThatSpellsLatinInUtf8", "K=\xC3\xA8", FileEncoding::kCp932},
    {"Cp932ThatSpellsCyrillicInUtf8", "K=\xD1\x82\xE4\x82\xBB", FileEncoding::kCp932},
    // Greek letters do count where the bytes are no code page 932 text.
    {"Utf8GreekBesideKanji", "K=α版\n", FileEncoding::kUtf8},
    {"Utf8CutAtTheEnd", "K=\xE5\x85", FileEncoding::kCp932},
    {"OverlongNul", "K=\xC0\x80", FileEncoding::kCp932},
    {"EncodedSurrogate", "K=\xED\xA0\x80", FileEncoding::kCp932},
    {"BeyondUnicode", "K=\xF4\x90\x80\x80", FileEncoding::kCp932},
    {"Utf16BeMark", "\xFE\xFF\0[\0S\0]"sv, FileEncoding::kUtf16BeWithMark},
    {"Utf16BeMarkAlone", "\xFE\xFF", FileEncoding::kUtf16BeWithMark},
};

class ProfileEncodingOf : public ::testing::TestWithParam<EncodingCase> {};

TEST_P(ProfileEncodingOf, FollowsTheMarkOrTheBytes) {
  EXPECT_EQ(EncodingOf(GetParam().bytes), GetParam().encoding);
}

INSTANTIATE_TEST_SUITE_P(ProfileEncoding, ProfileEncodingOf, ::testing::ValuesIn(kEncodingCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Each fixture holds the same lines in another encoding:
//   [祝日] 名前=勤労感謝の日 Date-00=元日_1_1
// and its .after.ini the same file after three saves: a value replaced, a key added
// to the section, a section added.
class ProfileEncodingFile : public ::testing::TestWithParam<const char*> {};

TEST_P(ProfileEncodingFile, ReadsSavesAndReadsBackInTheFilesEncoding) {
  const std::string name = GetParam();
  const std::string before = ReadFile(Fixture("encodings/" + name + ".before.ini"));
  const std::string after = ReadFile(Fixture("encodings/" + name + ".after.ini"));
  ASSERT_FALSE(before.empty());
  ASSERT_FALSE(after.empty());
  TempFolder dir;
  testing::FakeHost host;
  ProfileContext ctx{dir.File("TezuCa.ini"), host};
  WriteFile(ctx.IniPath, before);

  EXPECT_EQ(Ini_Get(ctx, u"祝日", u"名前", u"-"), u"勤労感謝の日");
  EXPECT_EQ(Ini_Get(ctx, u"祝日", u"date-00", u"-"), u"元日_1_1");
  EXPECT_EQ(Ini_Get(ctx, u"祝日", u"新", u"-"), u"-");

  Ini_Put(ctx, u"祝日", u"名前", u"文化の日");
  Ini_Put(ctx, u"祝日", u"新", u"値");
  Ini_Put(ctx, u"追加", u"K", u"ｶﾅ");
  EXPECT_EQ(ReadFile(ctx.IniPath), after);

  EXPECT_EQ(Ini_Get(ctx, u"祝日", u"名前", u"-"), u"文化の日");
  EXPECT_EQ(Ini_Get(ctx, u"祝日", u"新", u"-"), u"値");
  EXPECT_EQ(Ini_Get(ctx, u"追加", u"K", u"-"), u"ｶﾅ");
  EXPECT_TRUE(host.warnings.empty());
}

INSTANTIATE_TEST_SUITE_P(ProfileEncoding, ProfileEncodingFile,
                         ::testing::Values("cp932_crlf", "utf8_lf", "utf8_mark_crlf",
                                           "utf16le_mark_crlf", "utf16le_mark_lf",
                                           "utf16be_mark_crlf", "utf16be_mark_lf"));

struct SaveCase {
  const char* name;
  std::string_view before;
  std::u16string_view value;
  std::string_view after;
};

// The first lines of the file decide the line end of the lines a save adds.
const SaveCase kSaveCases[] = {
    {"Utf16MarkAloneGetsCrLf", "\xFF\xFE", u"値",
     "\xFF\xFE[\0S\0]\0\r\0\n\0K\0=\0\x24\x50\r\0\n\0"sv},
    {"Utf16LoneCrKept", "\xFF\xFE[\0S\0]\0\r\0K\0=\0x\0"sv, u"y",
     "\xFF\xFE[\0S\0]\0\r\0K\0=\0y\0"sv},
    {"Utf16PairKept", "\xFF\xFE[\0S\0]\0\n\0E\0=\0\x3D\xD8\x00\xDE\n\0"sv, u"v",
     "\xFF\xFE[\0S\0]\0\n\0E\0=\0\x3D\xD8\x00\xDE\n\0K\0=\0v\0\n\0"sv},
    {"Utf16BeMarkAloneGetsCrLf", "\xFE\xFF", u"値",
     "\xFE\xFF\0[\0S\0]\0\r\0\n\0K\0=\x50\x24\0\r\0\n"sv},
    {"Utf16BePairKept", "\xFE\xFF\0[\0S\0]\0\n\0E\0=\xD8\x3D\xDE\x00\0\n"sv, u"v",
     "\xFE\xFF\0[\0S\0]\0\n\0E\0=\xD8\x3D\xDE\x00\0\n\0K\0=\0v\0\n"sv},
    // A unit that is no character, elsewhere in the file, is carried over as it is.
    {"Utf16LoneSurrogateInACommentKept", "\xFF\xFE[\0S\0]\0\n\0;\0\x00\xD8\n\0K\0=\0x\0\n\0"sv,
     u"y", "\xFF\xFE[\0S\0]\0\n\0;\0\x00\xD8\n\0K\0=\0y\0\n\0"sv},
    {"Utf16LoneLowSurrogateBeforeTheKeyKept", "\xFF\xFE[\0S\0]\0\n\0\x00\xDC\n\0"sv, u"v",
     "\xFF\xFE[\0S\0]\0\n\0\x00\xDC\n\0K\0=\0v\0\n\0"sv},
    {"Utf16BeLoneSurrogateKept", "\xFE\xFF\0[\0S\0]\0\n\0;\xDB\xFF\0\n"sv, u"v",
     "\xFE\xFF\0[\0S\0]\0\n\0;\xDB\xFF\0\n\0K\0=\0v\0\n"sv},
    // An odd last byte stays the last byte, after the lines the save adds.
    {"Utf16OddLastByteKept", "\xFF\xFE[\0S\0]\0\n\0K\0=\0x\0\n\0A"sv, u"v",
     "\xFF\xFE[\0S\0]\0\n\0K\0=\0v\0\n\0A"sv},
    {"Utf16OddLastByteAfterAddedLines", "\xFF\xFE[\0T\0]\0\n\0A"sv, u"v",
     "\xFF\xFE[\0T\0]\0\n\0[\0S\0]\0\n\0K\0=\0v\0\n\0A"sv},
    {"Utf16BeOddLastByteKept", "\xFE\xFF\0[\0S\0]\0\n\xD8"sv, u"v",
     "\xFE\xFF\0[\0S\0]\0\n\0K\0=\0v\0\n\xD8"sv},
    // The key's own lone surrogate is the value that is replaced.
    {"Utf16LoneSurrogateInTheValueReplaced", "\xFF\xFE[\0S\0]\0\n\0K\0=\0\x00\xD8\n\0"sv, u"v",
     "\xFF\xFE[\0S\0]\0\n\0K\0=\0v\0\n\0"sv},
    {"Utf8WithoutMarkStaysSo", "[S]\nE=日本\n", u"値", "[S]\nE=日本\nK=値\n"},
    // Half-width kana that spell UTF-8 (ﾃｨ is C3 A8, è) are code page 932 still: the
    // value is saved, and a comment of them keeps no value from being saved.
    {"Cp932HalfWidthKanaThatSpellUtf8", "[S]\r\nK=1\r\n", u"ﾃｨ", "[S]\r\nK=\xC3\xA8\r\n"},
    {"Cp932CommentThatSpellsUtf8", "[S]\r\n; \xC3\xA8\r\nK=\xB1\r\n", u"1650",
     "[S]\r\n; \xC3\xA8\r\nK=1650\r\n"},
    {"Utf8LastNonAsciiReplaced", "[S]\nK=値\n", u"1", "[S]\nK=1\n"},
};

class ProfileEncodingSave : public ::testing::TestWithParam<SaveCase> {};

TEST_P(ProfileEncodingSave, KeepsEncodingAndLineEnds) {
  const SaveCase& c = GetParam();
  TempFolder dir;
  testing::FakeHost host;
  ProfileContext ctx{dir.File("TezuCa.ini"), host};
  WriteFile(ctx.IniPath, c.before);
  Ini_Put(ctx, u"S", u"K", c.value);
  EXPECT_EQ(ReadFile(ctx.IniPath), c.after);
  EXPECT_EQ(Ini_Get(ctx, u"S", u"K", u"-"), c.value);
}

INSTANTIATE_TEST_SUITE_P(ProfileEncoding, ProfileEncodingSave, ::testing::ValuesIn(kSaveCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct RefusedCase {
  const char* name;
  std::optional<std::string_view> before;  // nullopt: no file yet
  std::u16string_view value;
  std::u16string_view read;  // what the key reads as, before and after the save
};

// A save that could not be read back as written is lost, and the file stays as it was:
// only where the value itself cannot stand in the file's encoding.
const RefusedCase kRefusedCases[] = {
    // 霄櫟 is E8 BA 9F 4A in code page 932, and 躟J in UTF-8.
    {"NewFileThatWouldReadAsUtf8", std::nullopt, u"霄櫟", u"-"},
    {"AsciiFileThatWouldReadAsUtf8", "[S]\r\nK=1\r\n", u"霄櫟", u"1"},
    // Without its only kanji, × and _ (C3 97 5F) spell ﾃ and a kanji of code page 932.
    {"Utf8FileThatWouldReadAsCp932", "[S]\nL=×_\nK=日\n", u"1", u"日"},
};

class ProfileEncodingRefused : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(ProfileEncodingRefused, LeavesFileAsItWas) {
  const RefusedCase& c = GetParam();
  TempFolder dir;
  testing::FakeHost host;
  ProfileContext ctx{dir.File("TezuCa.ini"), host};
  if (c.before) WriteFile(ctx.IniPath, *c.before);
  EXPECT_EQ(Ini_Get(ctx, u"S", u"K", u"-"), c.read);
  Ini_Put(ctx, u"S", u"K", c.value);
  EXPECT_EQ(Ini_Get(ctx, u"S", u"K", u"-"), c.read);
  if (c.before) {
    EXPECT_EQ(ReadFile(ctx.IniPath), *c.before);
  } else {
    EXPECT_TRUE(fs::is_empty(dir.path()));
  }
  EXPECT_TRUE(host.warnings.empty());
}

INSTANTIATE_TEST_SUITE_P(ProfileEncoding, ProfileEncodingRefused,
                         ::testing::ValuesIn(kRefusedCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tz
