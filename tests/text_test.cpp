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
      {"a lone high surrogate", u"1\xD800" u"2", 3, u"\xD800"},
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

}  // namespace
}  // namespace tz
