// The fixed name tables: weekdays, traditional month names, button captions and
// the mark of an equinox day rule.
#pragma once

#include <array>
#include <string_view>

#include "holiday/rule_marks.h"

namespace tz {

inline constexpr std::array<std::u16string_view, 12> MonthName = {
    u"睦月", u"如月", u"弥生", u"卯月",   u"皐月", u"水無月",
    u"文月", u"葉月", u"長月", u"神無月", u"霜月", u"師走"};
inline constexpr std::array<std::u16string_view, 2> CaCaption = {u"陽暦", u"陰暦"};
inline constexpr std::array<std::u16string_view, 2> DispCaption = {u"月", u"日"};

}  // namespace tz
