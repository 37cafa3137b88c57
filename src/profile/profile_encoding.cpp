#include "profile/profile_encoding.h"

#include <string>

#include "platform/text.h"
#include "profile/cp932.h"

namespace tz {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";

bool IsAscii(std::string_view bytes) {
  for (unsigned char b : bytes) {
    if (b >= 0x80) return false;
  }
  return true;
}

// Characters of Japanese text that code page 932 may lack in the spelling a Unicode
// editor gives them: kana and the CJK marks, the unified kanji, those from U+F000 up
// (compatibility kanji, full- and half-width forms, U+FFFD: their UTF-8 starts with EF,
// which no code page 932 text holds), those beyond the Basic Multilingual Plane, and
// the Unicode spellings of code page 932's dashes and signs.
bool JapaneseBlock(char16_t c) {
  return (c >= 0x3000 && c <= 0x30FF) || (c >= 0x4E00 && c <= 0x9FFF) || c >= 0xF000 ||
         (c >= 0xD800 && c <= 0xDFFF) || c == 0x2014 || c == 0x2016 || c == 0x2212 || c == 0xA2 ||
         c == 0xA3 || c == 0xAC;
}

bool GreekOrCyrillic(char16_t c) { return c >= 0x370 && c <= 0x52F; }

// Whether valid UTF-8 `file` is Japanese text in UTF-8 rather than code page 932 that
// happens to spell valid UTF-8, as half-width kana before a double-byte character
// can: ﾃｨ (C3 A8) spells è, ﾑ and ゆ (D1 82 E4 ...) spell т and more. Read as UTF-8
// it must hold only characters of Japanese text (ASCII, those of code page 932 and
// those JapaneseBlock names), and, unless its bytes are no code page 932 text, a
// character of three bytes or more (kana, kanji, full-width forms) and no Greek or
// Cyrillic letter, which a code page 932 file read as UTF-8 gives where a half-width
// kana stands before a double-byte character.
bool ReadsAsJapaneseUtf8(std::string_view file) {
  const Text text = FromUtf8(file);
  Text others;
  bool wide = false, letters = false;
  for (char16_t c : text) {
    if (c < 0x80) continue;
    wide |= c >= 0x800;
    letters |= GreekOrCyrillic(c);
    if (!JapaneseBlock(c)) others += c;
  }
  // "?" is ASCII and so never among the others: a "?" back is a character that code
  // page 932 lacks.
  if (Cp932FromText(others).find('?') != std::string::npos) return false;
  if (wide && !letters) return true;
  return TextFromCp932(file).find(u'\uFFFD') != Text::npos;
}

bool IsUtf16(FileEncoding encoding) {
  return encoding == FileEncoding::kUtf16LeWithMark || encoding == FileEncoding::kUtf16BeWithMark;
}

std::string_view MarkOf(FileEncoding encoding) {
  switch (encoding) {
    case FileEncoding::kUtf16LeWithMark: return kUtf16LeMark;
    case FileEncoding::kUtf16BeWithMark: return kUtf16BeMark;
    case FileEncoding::kUtf8WithMark: return kUtf8Mark;
    case FileEncoding::kCp932:
    case FileEncoding::kUtf8: break;
  }
  return {};
}

// The UTF-16 units between the mark and an odd last byte.
std::string_view UnitBytes(std::string_view file, FileEncoding encoding) {
  std::string_view units = file.substr(MarkOf(encoding).size());
  return units.substr(0, units.size() & ~size_t{1});
}

// UTF-8, except that a surrogate without its partner is written as the three bytes
// its code point would have. Such a unit goes through an edit of the text's lines as
// any character does, and comes back from UnitsOfText as it was.
std::string TextOfUnits(std::string_view bytes, bool bigEndian) {
  auto unit = [&](size_t i) -> char32_t {
    auto hi = static_cast<unsigned char>(bytes[bigEndian ? i : i + 1]);
    auto lo = static_cast<unsigned char>(bytes[bigEndian ? i + 1 : i]);
    return static_cast<char32_t>(hi << 8 | lo);
  };
  std::string out;
  out.reserve(bytes.size());
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    char32_t c = unit(i);
    if (c >= 0xD800 && c <= 0xDBFF && i + 3 < bytes.size()) {
      char32_t next = unit(i + 2);
      if (next >= 0xDC00 && next <= 0xDFFF) {
        c = 0x10000 + ((c - 0xD800) << 10) + (next - 0xDC00);
        i += 2;
      }
    }
    AppendUtf8(out, c);
  }
  return out;
}

// The units of a text of TextOfUnits: UTF-8 whose three-byte sequences of surrogate
// code points stand for those units; a byte that starts no sequence is U+FFFD.
Text UnitsOfText(std::string_view text) {
  static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  Text out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    auto b = [&](size_t k) -> unsigned {
      return i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : 0;
    };
    size_t len = b(0) < 0x80   ? 1
                 : b(0) < 0xC2 ? 0
                 : b(0) < 0xE0 ? 2
                 : b(0) < 0xF0 ? 3
                 : b(0) < 0xF5 ? 4
                               : 0;
    char32_t c = len == 1 ? b(0) : b(0) & (0x7Fu >> len);
    for (size_t k = 1; k < len; ++k) {
      if ((b(k) & 0xC0) != 0x80) {
        len = 0;
        break;
      }
      c = c << 6 | (b(k) & 0x3F);
    }
    if (len == 0 || c < kLeast[len] || c > 0x10FFFF) {
      out += u'\uFFFD';
      ++i;
      continue;
    }
    if (c >= 0x10000) {
      out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
      out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      out += static_cast<char16_t>(c);
    }
    i += len;
  }
  return out;
}

std::string BytesOfUnits(std::u16string_view units, bool bigEndian) {
  std::string out;
  out.reserve(units.size() * 2);
  for (char16_t u : units) {
    char hi = static_cast<char>(u >> 8), lo = static_cast<char>(u & 0xFF);
    out += bigEndian ? hi : lo;
    out += bigEndian ? lo : hi;
  }
  return out;
}

}  // namespace

FileEncoding EncodingOf(std::string_view file) {
  if (file.starts_with(kUtf16LeMark)) return FileEncoding::kUtf16LeWithMark;
  if (file.starts_with(kUtf16BeMark)) return FileEncoding::kUtf16BeWithMark;
  if (file.starts_with(kUtf8Mark)) return FileEncoding::kUtf8WithMark;
  if (!IsAscii(file) && IsUtf8(file) && ReadsAsJapaneseUtf8(file)) return FileEncoding::kUtf8;
  return FileEncoding::kCp932;
}

TextBytes TextBytesOf(FileEncoding encoding) {
  return encoding == FileEncoding::kCp932 ? TextBytes::kCp932 : TextBytes::kUtf8;
}

std::string TextOfFile(std::string_view file, FileEncoding encoding) {
  if (IsUtf16(encoding))
    return TextOfUnits(UnitBytes(file, encoding), encoding == FileEncoding::kUtf16BeWithMark);
  return std::string(file.substr(MarkOf(encoding).size()));
}

std::string_view TailOfFile(std::string_view file, FileEncoding encoding) {
  if (!IsUtf16(encoding)) return {};
  return file.substr(MarkOf(encoding).size() + UnitBytes(file, encoding).size());
}

std::string FileOfText(std::string_view text, FileEncoding encoding, std::string_view tail) {
  std::string file(MarkOf(encoding));
  if (IsUtf16(encoding))
    file += BytesOfUnits(UnitsOfText(text), encoding == FileEncoding::kUtf16BeWithMark);
  else file += text;
  file += tail;
  return file;
}

Text UnicodeOfText(std::string_view text, FileEncoding encoding) {
  if (encoding == FileEncoding::kCp932) return TextFromCp932(text);
  return IsUtf16(encoding) ? UnitsOfText(text) : FromUtf8(text);
}

}  // namespace tz
