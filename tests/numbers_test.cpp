/*
 * Checks how text becomes a number and how numbers are rounded. The lenient reading takes what it
 * can from the start of the text and gives 0 when it finds no number there, while the strict one
 * accepts the whole text or fails. The 16-bit conversion rounds halves to even first and then
 * checks the range.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "platform/failure.h"
#include "platform/numbers.h"

namespace tz {
namespace {

TEST(NumbersTest, LeadingNumberTakesTheNumberAtTheStart) {
  struct Case {
    std::u16string text;
    double value;
  } cases[] = {
      {u"2024", 2024}, {u"  \t2024", 2024}, {u"2024abc", 2024}, {u"150.", 150},
      {u".5", 0.5},    {u"-3.25x", -3.25},  {u"+7", 7},         {u"", 0},
      {u"abc", 0},     {u"- 5", 0},         {u"5e3", 5},        {u".", 0},
      {u"-", 0},       {u"２０２４", 0},    {u"1 2", 1},        {u"0150", 150},
      {u"\n5", 0},     {u"99999", 99999},   {u"-.5", -0.5},     {u"1.5.3", 1.5},
  };
  for (const Case& c : cases) EXPECT_EQ(LeadingNumber(c.text), c.value) << ToUtf8(c.text);
}

TEST(NumbersTest, StrictConversionNeedsTheWholeText) {
  struct Case {
    std::u16string text;
    std::optional<double> value;
  } cases[] = {
      {u"5", 5},
      {u"+5", 5},
      {u"5.0", 5},
      {u"5e0", 5},
      {u" 5 ", 5},
      {u"\t-12.5\t", -12.5},
      {u"150.", 150},
      {u".5", 0.5},
      {u"1E+2", 100},
      {u"05", 5},
      {u"", std::nullopt},
      {u" ", std::nullopt},
      {u"5a", std::nullopt},
      {u"a5", std::nullopt},
      {u"5e", std::nullopt},
      {u".", std::nullopt},
      {u"-", std::nullopt},
      {u"5 5", std::nullopt},
      {u"２", std::nullopt},
      {u"1e400", std::nullopt},
      {u"0x10", std::nullopt},
      {u"5e1.5", std::nullopt},
  };
  for (const Case& c : cases) {
    // The strict functions must agree: where the optional is empty, IsNumber is false and
    // StrictNumber throws.
    EXPECT_EQ(TryStrictNumber(c.text), c.value) << ToUtf8(c.text);
    EXPECT_EQ(IsNumber(c.text), c.value.has_value()) << ToUtf8(c.text);
    if (!c.value) {
      EXPECT_THROW(StrictNumber(c.text), Failure) << ToUtf8(c.text);
    }
  }
}

TEST(NumbersTest, RoundingHalvesToEven) {
  struct Case {
    double in, out;
  } cases[] = {{0.5, 0},   {1.5, 2},    {2.5, 2},    {3.5, 4},       {-0.5, 0},
               {-1.5, -2}, {2.4999, 2}, {2.5001, 3}, {1500.4, 1500}, {-2.5, -2}};
  // For -0.5 a result of minus zero passes too, since it compares equal to 0.
  for (const Case& c : cases) EXPECT_EQ(RoundHalfEven(c.in), c.out) << c.in;
}

TEST(NumbersTest, SixteenBitOverflowFails) {
  EXPECT_EQ(ToInt16(32767.4), 32767);
  EXPECT_EQ(ToInt16(-32768.5), -32768);  // halves to even stays inside
  // The even neighbour of 32767.5 is 32768, one past the 16-bit limit.
  EXPECT_THROW(ToInt16(32767.5), Failure);
  EXPECT_THROW(ToInt16(-32769), Failure);
  // NaN compares false with both limits, so a test for too small or too large alone would let it
  // through.
  EXPECT_THROW(ToInt16(std::nan("")), Failure);
}

}  // namespace
}  // namespace tz
