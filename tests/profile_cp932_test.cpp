// Conversion between text and code page 932, the encoding of both profile files.
#include <ostream>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "profile/cp932.h"
#include "support/print_case.h"

namespace tz {
namespace {

using namespace std::literals;

// Shows bytes as hex, so that a failure says which byte went wrong.
std::string Hex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char b : bytes) {
    if (!out.empty()) out += ' ';
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
  }
  return out;
}

std::string Units(std::u16string_view text) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  for (char16_t u : text) {
    if (!out.empty()) out += ' ';
    for (int shift = 12; shift >= 0; shift -= 4) out += kDigits[(u >> shift) & 15];
  }
  return out;
}

using testing::PrintTo;

struct RoundTrip {
  const char* name;
  std::u16string_view text;
  std::string_view bytes;
};

// Characters that code page 932 has, both ways. Several differ from plain Shift_JIS:
// 81 60 is U+FF5E there (U+301C in Shift_JIS), 81 7C U+FF0D (U+2212), 81 61 U+2225
// (U+2016), 81 CA U+FFE2 (U+00AC); 87 40 and FA 40 are not in Shift_JIS at all.
const RoundTrip kRoundTrips[] = {
    {"HolidayName", u"勤労感謝の日", "\x8B\xCE\x98\x4A\x8A\xB4\x8E\xD3\x82\xCC\x93\xFA"},
    {"Ascii", u"Date-00=x", "Date-00=x"},
    {"Empty", u"", ""},
    {"EmbeddedNul", u"a\0b"sv, "a\0b"sv},
    {"WaveDash", u"～", "\x81\x60"},
    {"FullWidthHyphenMinus", u"－", "\x81\x7C"},
    {"ParallelTo", u"∥", "\x81\x61"},
    {"FullWidthNotSign", u"￢", "\x81\xCA"},
    {"NecCircledOne", u"①", "\x87\x40"},
    {"IbmSmallRomanOne", u"ⅰ", "\xFA\x40"},
    {"HalfWidthKatakana", u"ｱｲｳ", "\xB1\xB2\xB3"},
    {"BackslashAndTilde", u"\\~", "\\~"},
    {"ControlsAndDelete", u"\x01\x1F\x7F", "\x01\x1F\x7F"},
    {"TrailBytesThatLookAscii", u"ソ表帰ゾ", "\x83\x5C\x95\x5C\x8B\x41\x83\x5D"},
    {"IdeographicSpace", u"　", "\x81\x40"},
};

class Cp932RoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(Cp932RoundTrip, ConvertsBothWays) {
  const RoundTrip& c = GetParam();
  EXPECT_EQ(Hex(Cp932FromText(c.text)), Hex(c.bytes));
  EXPECT_EQ(Units(TextFromCp932(c.bytes)), Units(c.text));
}

INSTANTIATE_TEST_SUITE_P(Cp932, Cp932RoundTrip, ::testing::ValuesIn(kRoundTrips),
                         [](const auto& info) { return std::string(info.param.name); });

struct ToCp932Case {
  const char* name;
  std::u16string_view text;
  std::string_view bytes;
};

// One "?" per character code page 932 lacks; a surrogate pair is one character.
const ToCp932Case kToCp932[] = {
    {"EuroSign", u"€", "?"},
    {"FirstUnitAboveAscii", u"a\x80", "a?"},
    {"Emoji", u"😀", "?"},
    {"EmojiBetweenKanji", u"漢😀字", "\x8A\xBF?\x8E\x9A"},
    {"LoneHighSurrogate",
     u"a\xD800"
     u"b",
     "a?b"},
    {"LoneLowSurrogate", u"\xDC00", "?"},
    {"HighSurrogateAtEnd", u"a\xD83D", "a?"},
    {"Several", u"a😀b€c", "a?b?c"},
};

class Cp932FromTextMissing : public ::testing::TestWithParam<ToCp932Case> {};

TEST_P(Cp932FromTextMissing, BecomesQuestionMark) {
  EXPECT_EQ(Hex(Cp932FromText(GetParam().text)), Hex(GetParam().bytes));
}

INSTANTIATE_TEST_SUITE_P(Cp932, Cp932FromTextMissing, ::testing::ValuesIn(kToCp932),
                         [](const auto& info) { return std::string(info.param.name); });

struct FromCp932Case {
  const char* name;
  std::string_view bytes;
  std::u16string_view text;
};

// A lead byte with a byte of the trail range is one broken character; any other bad
// byte stands alone, and what follows it reads as it is.
const FromCp932Case kFromCp932[] = {
    {"UnassignedSingleBytes", "\x80\xA0\xFD\xFE\xFF", u"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
    {"BadByteBetweenLetters",
     "a\xFF"
     "b",
     u"a\uFFFDb"},
    {"LeadByteAtEnd", "ab\x81", u"ab\uFFFD"},
    {"FirstByteAboveAscii", "\x7F\x80", u"\x7F\uFFFD"},
    {"LeadByteBeforeSpace", "\x81 x", u"\uFFFD x"},
    {"LeadByteBeforeNul", "\x81\0x"sv, u"\uFFFD\0x"sv},
    {"UnassignedPair",
     "\x85\x40"
     "A",
     u"\uFFFDA"},
    {"UnassignedPairThenKanji", "\x85\x85\x8A\xBF", u"\uFFFD漢"},
};

class Cp932ToTextInvalid : public ::testing::TestWithParam<FromCp932Case> {};

TEST_P(Cp932ToTextInvalid, BecomesReplacementCharacter) {
  EXPECT_EQ(Units(TextFromCp932(GetParam().bytes)), Units(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(Cp932, Cp932ToTextInvalid, ::testing::ValuesIn(kFromCp932),
                         [](const auto& info) { return std::string(info.param.name); });

// Long inputs, and inputs with many replacements, convert whole.
TEST(Cp932Long, ConvertsWholeInput) {
  std::u16string text;
  std::string bytes;
  for (int i = 0; i < 5000; ++i) {
    text += u"勤労感謝の日a€";
    bytes +=
        "\x8B\xCE\x98\x4A\x8A\xB4\x8E\xD3\x82\xCC\x93\xFA"
        "a?";
  }
  EXPECT_TRUE(Cp932FromText(text) == bytes);

  std::string invalid(20000, '\x80');
  invalid += "end";
  std::u16string expected(20000, u'\uFFFD');
  expected += u"end";
  EXPECT_TRUE(TextFromCp932(invalid) == expected);
}

// A conversion that stopped halfway must leave nothing behind for the next one.
TEST(Cp932Long, EachCallStartsAfresh) {
  EXPECT_EQ(Units(TextFromCp932("\x8A")), Units(u"\uFFFD"));
  EXPECT_EQ(Units(TextFromCp932("\xBF")), Units(u"\uFF7F"));
  EXPECT_EQ(Hex(Cp932FromText(u"a\xD83D")), Hex("a?"));
  EXPECT_EQ(Hex(Cp932FromText(u"\xDE00")), Hex("?"));
}

TEST(Cp932ByteClasses, LeadAndTrailRanges) {
  struct {
    unsigned char byte;
    bool lead;
    bool trail;
  } const kBytes[] = {
      {0x3F, false, false}, {0x40, false, true}, {0x5D, false, true}, {0x7E, false, true},
      {0x7F, false, false}, {0x80, false, true}, {0x81, true, true},  {0x9F, true, true},
      {0xA0, false, true},  {0xDF, false, true}, {0xE0, true, true},  {0xFC, true, true},
      {0xFD, false, false},
  };
  for (const auto& b : kBytes) {
    SCOPED_TRACE(static_cast<int>(b.byte));
    EXPECT_EQ(Cp932IsLeadByte(b.byte), b.lead);
    EXPECT_EQ(Cp932IsTrailByte(b.byte), b.trail);
  }
}

}  // namespace
}  // namespace tz
