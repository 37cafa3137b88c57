// Conversion between the program's text and code page 932, the Japanese ANSI code
// page in which the profile files are read and written.
#pragma once

#include <string>
#include <string_view>

#include "platform/text.h"

namespace tz {

// A character that code page 932 lacks becomes "?", one per character (a surrogate
// pair counts as one, and so does a lone surrogate), as the Windows A-functions'
// default character does.
std::string Cp932FromText(std::u16string_view text);

// A byte sequence that is no code page 932 character becomes U+FFFD. A lead byte
// followed by a byte of the trail range is taken as one broken character (one
// U+FFFD for both bytes); any other bad byte is one U+FFFD of its own, so that the
// bytes after it are read as they stand.
Text TextFromCp932(std::string_view bytes);

// The byte classes of code page 932: a lead byte followed by a trail byte is one
// double-byte character. Trail bytes overlap ASCII ("@", letters, "[", "\", "]"), so
// any scan for an ASCII character in code page 932 text must step over pairs.
constexpr bool Cp932IsLeadByte(unsigned char b) {
  return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}
constexpr bool Cp932IsTrailByte(unsigned char b) {
  return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC);
}

}  // namespace tz
