/*
 * Converts text between UTF-16 and UTF-8, and counts, cuts and formats it. Malformed input in
 * either direction becomes U+FFFD rather than an error. IsUtf8 and FromUtf8 read through the same
 * decoder, so they agree on what is well formed. Counting and cutting advance by one shared step
 * that takes a surrogate pair whole, so a cut they make never falls inside a pair.
 */
#include "platform/text.h"

#include <charconv>
#include <cmath>

namespace tz {

// Takes `c` unchecked: the caller must pass no surrogate and nothing past U+10FFFF, as ToUtf8
// does. U+3042 takes the three-byte branch and gives E3 81 82.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::string ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600.
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;
    }
    AppendUtf8(out, c);
  }
  return out;
}

namespace {

constexpr char32_t kNotUtf8 = 0xFFFFFFFF;

// The character of the UTF-8 sequence at s[i] and its length in bytes, or kNotUtf8
// and 1 where no well-formed sequence starts there.
char32_t Utf8At(std::string_view s, size_t i, size_t& len) {
  auto b = static_cast<unsigned char>(s[i]);
  // Failures below leave the length at 1, so FromUtf8 resumes at the very next byte: E3 81 41
  // reads as two U+FFFD and then "A".
  len = 1;
  if (b < 0x80) return b;
  // 80 to BF only continue a sequence, C0 and C1 could only begin an overlong form, and F5 upward
  // would pass U+10FFFF.
  if (b < 0xC2 || b >= 0xF5) return kNotUtf8;
  size_t need = b < 0xE0 ? 1 : b < 0xF0 ? 2 : 3;
  if (i + need >= s.size()) return kNotUtf8;
  char32_t v = b & (0x3F >> need);
  for (size_t k = 1; k <= need; ++k) {
    auto cb = static_cast<unsigned char>(s[i + k]);
    if ((cb & 0xC0) != 0x80) return kNotUtf8;
    v = (v << 6) | (cb & 0x3F);
  }
  static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
  // The lead byte alone does not rule out E0 80 80 (overlong), ED A0 80 (a surrogate) or F4 90 80
  // 80 (past U+10FFFF).
  if (v < kMin[need] || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) return kNotUtf8;
  len = need + 1;
  return v;
}

}  // namespace

Text FromUtf8(std::string_view s) {
  Text out;
  // No sequence gives more units than it has bytes, so the text never grows past this.
  out.reserve(s.size());
  size_t len = 1;
  for (size_t i = 0; i < s.size(); i += len) {
    char32_t c = Utf8At(s, i, len);
    if (c == kNotUtf8) c = 0xFFFD;
    if (c >= 0x10000) {
      c -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (c >> 10));
      out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    } else {
      out += static_cast<char16_t>(c);
    }
  }
  return out;
}

bool IsUtf8(std::string_view s) {
  size_t len = 1;
  for (size_t i = 0; i < s.size(); i += len) {
    if (Utf8At(s, i, len) == kNotUtf8) return false;
  }
  return true;
}

namespace {

bool PairAt(std::u16string_view text, size_t i) {
  return i + 1 < text.size() && text[i] >= 0xD800 && text[i] <= 0xDBFF && text[i + 1] >= 0xDC00 &&
         text[i + 1] <= 0xDFFF;
}

size_t NextChar(std::u16string_view text, size_t i) { return i + (PairAt(text, i) ? 2 : 1); }

}  // namespace

size_t CharCount(std::u16string_view text) { return CharIndex(text, text.size()); }

size_t UnitOffset(std::u16string_view text, size_t index) {
  size_t i = 0;
  for (; index > 0 && i < text.size(); --index) i = NextChar(text, i);
  return i;
}

size_t CharIndex(std::u16string_view text, size_t offset) {
  size_t count = 0;
  // An offset inside a pair counts that pair, since it begins before the offset.
  for (size_t i = 0; i < text.size() && i < offset; i = NextChar(text, i)) ++count;
  return count;
}

std::u16string_view CharSpan(std::u16string_view text, size_t from, size_t count) {
  size_t begin = UnitOffset(text, from);
  // A `from` past the end gives the text's size here, so the result is empty and substr does not
  // throw.
  std::u16string_view rest = text.substr(begin);
  return rest.substr(0, count == std::u16string_view::npos ? rest.size() : UnitOffset(rest, count));
}

Text DecimalText(long long value) {
  std::string digits = std::to_string(value);
  return Text(digits.begin(), digits.end());
}

Text NumberText(double value) {
  // The bound keeps infinity and values too large for the cast out; NaN already fails the first
  // comparison.
  if (std::nearbyint(value) == value && std::fabs(value) < 1e15)
    return DecimalText(static_cast<long long>(value));
  // As printf's "%.15g" in the C locale; printf itself would follow the process's
  // locale and write a comma under de_DE.UTF-8.
  char buffer[32];
  std::to_chars_result r =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
  return Text(buffer, r.ptr);
}

Text UpperAscii(Text text) {
  for (char16_t& c : text)
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
  return text;
}

}  // namespace tz
