// The profile line format on bytes, without files: how the pairing of the bytes
// decides what is a header, a bracket or a letter, and what a store gives back.
#include <optional>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "profile/profile_format.h"
#include "support/print_case.h"

namespace tz {
namespace {

using namespace std::literals;
using testing::PrintTo;

struct FindCase {
  const char* name;
  std::string_view lines;
  TextBytes bytes;
  std::string_view section;
  std::string_view key;
  std::optional<std::string_view> value;
};

// 83 5D is ゾ and 8B 41 is 帰, 8B 61 蟻 in code page 932; in UTF-8 the same bytes are
// broken sequences around the ASCII characters "]", "A" and "a".
const FindCase kFindCases[] = {
    {"TrailBracketClosesNoHeaderInCp932", "[\x83]\nK=v\n", TextBytes::kCp932, "\x83", "K",
     std::nullopt},
    {"BracketClosesHeaderInUtf8", "[\x83]\nK=v\n", TextBytes::kUtf8, "\x83", "K", "v"},
    {"TrailLetterNotFoldedInCp932", "[\x8B\x41]\nK=v\n", TextBytes::kCp932, "\x8B\x61", "K",
     std::nullopt},
    {"AsciiLetterFoldedInUtf8", "[\x8B\x41]\nK=v\n", TextBytes::kUtf8, "\x8B\x61", "K", "v"},
    {"ValueTrimmedAndUnquoted", "[S]\r\nK = \" v \" \r\n", TextBytes::kCp932, "S", "K", " v "},
    {"NamesPassedInTrimmedAndCutAtNul", "[S]\nK=v\n", TextBytes::kUtf8, " S\0x"sv, "\tK ", "v"},
    {"EmptyValueIsAValue", "[S]\nK=\n", TextBytes::kCp932, "S", "K", ""},
    {"NoSectionNoValue", "K=v\n", TextBytes::kCp932, "", "K", std::nullopt},
};

class ProfileFormatFind : public ::testing::TestWithParam<FindCase> {};

TEST_P(ProfileFormatFind, FindsTheValueOfTheFirstMatchingLine) {
  const FindCase& c = GetParam();
  EXPECT_EQ(FindProfileValue(c.lines, c.bytes, c.section, c.key), c.value);
}

TEST_P(ProfileFormatFind, IndexFindsTheSameValue) {
  const FindCase& c = GetParam();
  ProfileIndex index(c.lines, c.bytes);
  EXPECT_EQ(index.Find(c.section, c.key), c.value);
  EXPECT_EQ(index.Find(c.section, c.key), c.value) << "asked again";
}

INSTANTIATE_TEST_SUITE_P(ProfileFormat, ProfileFormatFind, ::testing::ValuesIn(kFindCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The index answers as FindProfileValue for every pair of names, asked in any order:
// the first section of a name, in it the first line of a key, names in any ASCII case.
TEST(ProfileFormatIndex, AgreesWithFindForEveryName) {
  const std::string_view lines =
      "K=before\r\n[A]\r\nk=1\r\nK=2\r\n[ x ]=3\r\n\x8B\x41=4\r\n\x8B\x61=5\r\n"
      "[b]\nk=6\n[a]\rk=7\rnew=8\r[B]\nj=9\n[]\nk=10\n[\x8B\x41]\nk=11\n";
  const std::string_view names[] = {"A",        "a",        "b", "B", "",  "x",   "[ x ]",
                                    "\x8B\x41", "\x8B\x61", "k", "K", "j", "new", "none"};
  for (TextBytes bytes : {TextBytes::kCp932, TextBytes::kUtf8}) {
    ProfileIndex index(lines, bytes);
    for (std::string_view key : names) {
      for (std::string_view section : names) {
        EXPECT_EQ(index.Find(section, key), FindProfileValue(lines, bytes, section, key))
            << "[" << section << "] " << key << (bytes == TextBytes::kUtf8 ? " utf8" : " cp932");
      }
    }
  }
}

struct StoreCase {
  const char* name;
  std::string_view lines;
  TextBytes bytes;
  std::string_view section;
  std::string_view key;
  std::string_view value;
  std::optional<std::string_view> stored;  // nullopt: the lines hold the value already
};

const StoreCase kStoreCases[] = {
    {"SameValueGivesNothing", "[S]\r\nK = 'v'\r\n", TextBytes::kCp932, "S", "K", "v", std::nullopt},
    {"SameValueAfterNulGivesNothing", "[S]\nK=v\n", TextBytes::kCp932, "S", "K", "v\0w"sv,
     std::nullopt},
    {"TrailLetterSectionIsAnotherInCp932", "[\x8B\x41]\nK=1\n", TextBytes::kCp932, "\x8B\x61", "K",
     "2", "[\x8B\x41]\nK=1\n[\x8B\x61]\nK=2\n"},
    {"AsciiLetterSectionIsTheSameInUtf8", "[\x8B\x41]\nK=1\n", TextBytes::kUtf8, "\x8B\x61", "K",
     "2", "[\x8B\x41]\nK=2\n"},
    {"EmptyLinesGetCrLf", "", TextBytes::kUtf8, "S", "K", "v", "[S]\r\nK=v\r\n"},
    {"AddedLinesEndAsTheFirstLine", "[A]\rX=1\r", TextBytes::kCp932, "B", "K", "v",
     "[A]\rX=1\r[B]\rK=v\r"},
};

class ProfileFormatStore : public ::testing::TestWithParam<StoreCase> {};

TEST_P(ProfileFormatStore, GivesTheLinesWithTheValue) {
  const StoreCase& c = GetParam();
  std::optional<std::string> got = StoreProfileValue(c.lines, c.bytes, c.section, c.key, c.value);
  ASSERT_EQ(got.has_value(), c.stored.has_value());
  if (got) {
    EXPECT_EQ(*got, *c.stored);
    EXPECT_EQ(FindProfileValue(*got, c.bytes, c.section, c.key), BeforeNul(c.value));
  }
}

INSTANTIATE_TEST_SUITE_P(ProfileFormat, ProfileFormatStore, ::testing::ValuesIn(kStoreCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ProfileFormatFit, CutsBeforeADoubleByteCharacterThatDoesNotFit) {
  struct Case {
    std::string_view text;
    size_t limit;
    std::string_view fit;
  } cases[] = {
      {"abc", 3, "abc"},
      {"abc", 2, "ab"},
      {"abc", 0, ""},
      {"a\x93\xFA", 2, "a"},  // 日 needs two bytes
      {"a\x93\xFA", 3, "a\x93\xFA"},
      {"\x93\xFA\x96\x7B", 3, "\x93\xFA"},
      {"a\x93 ", 2, "a\x93"},  // a lead byte before no trail byte stands alone
      {"\xFF\xFF", 1, "\xFF"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FitInto(c.text, c.limit), c.fit) << c.text << " in " << c.limit;
  }
}

}  // namespace
}  // namespace tz
