// Text as the program holds it: UTF-16, one unit per character as the controls count them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tz {

using Text = std::u16string;

std::string ToUtf8(std::u16string_view text);
Text FromUtf8(std::string_view utf8);

// Decimal digits with a leading "-" when negative, as the program writes numbers.
Text DecimalText(long long value);
// A number as the program writes a computed value: whole numbers without a point,
// others with up to 15 significant digits, with "." as the point in any locale.
Text NumberText(double value);

// The text with ASCII letters a to z made capitals, as switches "ON" and "OFF" are read.
Text UpperAscii(Text text);

}  // namespace tz
