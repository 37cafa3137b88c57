// The two readings of a number in a text, rounding halves to even, and the
// 16-bit integers that the program keeps its numbers in. The decimal point is "."
// whatever the process's locale.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/text.h"

namespace tz {

// Skips leading blanks, then takes an optional sign with ASCII digits and an optional
// fraction ("150." and ".5" count, no exponent); 0 when the text starts with no number.
double LeadingNumber(std::u16string_view text);

// The whole text, blanks around it allowed, as a decimal number with an optional
// exponent ("+5", "5.0", "5e0", " 5 "); fails on anything else.
double StrictNumber(std::u16string_view text);
std::optional<double> TryStrictNumber(std::u16string_view text);
bool IsNumber(std::u16string_view text);

// A text of ASCII digits alone (leading zeros allowed) whose value is at most `limit`;
// nothing for an empty text, any other character, or a larger value.
std::optional<int> DigitsValue(std::u16string_view text, int limit);

// Nearest integer, halves to the even one.
double RoundHalfEven(double value);

// Rounded to a 16-bit signed integer; fails outside -32768..32767.
int16_t ToInt16(double value);

}  // namespace tz
