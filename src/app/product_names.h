// The program's two names: the one of its files and windows, and the one users read.
#pragma once

#include <string_view>

namespace tz {

inline constexpr std::string_view kAppTitle = "TezuCa";
inline constexpr std::u16string_view kProductName = u"てずカレンダー";

}  // namespace tz
