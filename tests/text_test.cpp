#include <string_view>

#include <gtest/gtest.h>

#include "platform/text.h"

namespace tz {
namespace {

// A surrogate pair is one character; a lone surrogate, high or low, is one as well,
// so that no count or cut splits a pair or swallows a neighbour.
TEST(CharactersTest, CountAndCutByCodePoints) {
  struct Case {
    const char* what;
    std::u16string text;
    size_t count;
    std::u16string second;  // the character at index 1
  } cases[] = {
      {"plain", u"2024", 4, u"0"},
      {"a pair", u"1😀2", 3, u"😀"},
      {"pairs only", u"😀𠮟", 2, u"𠮟"},
      {"a lone high surrogate",
       u"1\xD800"
       u"2",
       3, u"\xD800"},
      {"a lone low surrogate first", u"\xDC00😀", 2, u"😀"},
      {"a high surrogate at the end", u"12\xD83D", 3, u"2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(CharCount(c.text), c.count);
    EXPECT_EQ(CharSpan(c.text, 1, 1), c.second);
    EXPECT_EQ(UnitOffset(c.text, c.count), c.text.size());
    EXPECT_EQ(CharIndex(c.text, c.text.size()), c.count);
    EXPECT_EQ(CharIndex(c.text, UnitOffset(c.text, 1)), 1u);
  }
  EXPECT_EQ(CharSpan(u"1😀23", 1), u"😀23");
  EXPECT_EQ(CharSpan(u"12", 5, 1), u"");
  EXPECT_EQ(UnitOffset(u"1😀2", 2), 3u);
  EXPECT_EQ(CharIndex(u"1😀2", 2), 2u);  // inside the pair: the pair counts as begun
}

// IsUtf8 says what a conversion to UTF-16 and back would show: whether the bytes come
// back as they were, with no U+FFFD put in for a byte that forms no character.
TEST(Utf8Test, WellFormedExactlyWhereTheRoundTripKeepsTheBytes) {
  struct Case {
    const char* what;
    std::string_view bytes;
    bool wellFormed;
  } cases[] = {
      {"empty", "", true},
      {"ASCII with a NUL", std::string_view("a\0b", 3), true},
      {"two, three and four bytes", "\xC3\xA9\xE6\x97\xA5\xF0\x9F\x98\x80", true},
      {"the replacement character itself", "\xEF\xBF\xBD", true},
      {"the last code point", "\xF4\x8F\xBF\xBF", true},
      {"a stray continuation byte", "a\x80", false},
      {"a lead byte at the end", "a\xE6\x97", false},
      {"a lead byte before ASCII",
       "\xC3"
       "a",
       false},
      {"an overlong slash", "\xC0\xAF", false},
      {"an overlong three-byte form", "\xE0\x80\xAF", false},
      {"a surrogate", "\xED\xA0\x80", false},
      {"past U+10FFFF", "\xF4\x90\x80\x80", false},
      {"a byte never used", "\xFF", false},
      {"code page 932", "\x93\xFA\x96\x7B", false},
      {"half-width kana of code page 932 that spell UTF-8", "\xC3\xA8", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(IsUtf8(c.bytes), c.wellFormed);
    EXPECT_EQ(ToUtf8(FromUtf8(c.bytes)) == c.bytes, c.wellFormed);
  }
}

}  // namespace
}  // namespace tz
