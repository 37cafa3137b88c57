// Text as the program holds it: UTF-16. Where the controls count characters they count
// code points, so that a character outside the Basic Multilingual Plane is one, not two.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tz {

using Text = std::u16string;

std::string ToUtf8(std::u16string_view text);
// Appends the UTF-8 bytes of the code point `c`.
void AppendUtf8(std::string& out, char32_t c);
Text FromUtf8(std::string_view utf8);
// Whether FromUtf8 takes every byte as part of a character, replacing none: no stray
// or missing continuation byte, no overlong form, no surrogate, nothing past U+10FFFF.
bool IsUtf8(std::string_view bytes);

// Characters are code points: a surrogate pair is one character, and so is a lone
// surrogate, so that no count or cut ever splits a pair.
size_t CharCount(std::u16string_view text);
// The code unit at which character `index` begins; the text's size from its end on.
size_t UnitOffset(std::u16string_view text, size_t index);
// The characters that begin before code unit `offset`.
size_t CharIndex(std::u16string_view text, size_t offset);
// Up to `count` characters from character `from` on.
std::u16string_view CharSpan(std::u16string_view text, size_t from,
                             size_t count = std::u16string_view::npos);

// Decimal digits with a leading "-" when negative, as the program writes numbers.
Text DecimalText(long long value);
// A number as the program writes a computed value: whole numbers without a point,
// others with up to 15 significant digits, with "." as the point in any locale.
Text NumberText(double value);

// The text with ASCII letters a to z made capitals, as switches "ON" and "OFF" are read.
Text UpperAscii(Text text);

}  // namespace tz
