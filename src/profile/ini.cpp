#include "profile/ini.h"

namespace tz {

Text Ini_Get(const ProfileContext&, std::u16string_view, std::u16string_view,
             std::u16string_view def, const std::string&) {
  return Text(def);
}

void Ini_Put(const ProfileContext&, std::u16string_view, std::u16string_view,
             std::u16string_view, const std::string&) {}

}  // namespace tz
