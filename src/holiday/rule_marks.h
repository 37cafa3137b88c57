// The characters a day rule of a holiday record is written with: the weekday
// characters, Sunday first, and the mark of an equinox day.
#pragma once

#include <array>
#include <string_view>

namespace tz {

inline constexpr std::array<std::u16string_view, 7> WeekChar = {u"日", u"月", u"火", u"水",
                                                                u"木", u"金", u"土"};
inline constexpr std::u16string_view EquinoxMark = u"S";

}  // namespace tz
