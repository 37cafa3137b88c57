#include "profile/profile_encoding.h"

#include <string>

#include "platform/text.h"

namespace tz {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";

bool IsAscii(std::string_view bytes) {
  for (unsigned char b : bytes) {
    if (b >= 0x80) return false;
  }
  return true;
}

std::string Utf8FromUtf16Le(std::string_view bytes) {
  std::u16string units;
  units.reserve(bytes.size() / 2 + 1);
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    units += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                   static_cast<unsigned char>(bytes[i + 1]) << 8);
  }
  if (bytes.size() % 2 != 0) units += u'\uFFFD';
  return ToUtf8(units);
}

std::string Utf16LeFromUtf8(std::string_view text) {
  std::string out;
  const Text units = FromUtf8(text);
  out.reserve(units.size() * 2);
  for (char16_t u : units) {
    out += static_cast<char>(u & 0xFF);
    out += static_cast<char>(u >> 8);
  }
  return out;
}

}  // namespace

FileEncoding EncodingOf(std::string_view file) {
  if (file.starts_with(kUtf16LeMark)) return FileEncoding::kUtf16LeWithMark;
  if (file.starts_with(kUtf8Mark)) return FileEncoding::kUtf8WithMark;
  if (!IsAscii(file) && IsUtf8(file)) return FileEncoding::kUtf8;
  return FileEncoding::kCp932;
}

TextBytes TextBytesOf(FileEncoding encoding) {
  return encoding == FileEncoding::kCp932 ? TextBytes::kCp932 : TextBytes::kUtf8;
}

std::string TextOfFile(std::string_view file, FileEncoding encoding) {
  switch (encoding) {
    case FileEncoding::kUtf16LeWithMark:
      return Utf8FromUtf16Le(file.substr(kUtf16LeMark.size()));
    case FileEncoding::kUtf8WithMark:
      return std::string(file.substr(kUtf8Mark.size()));
    case FileEncoding::kCp932:
    case FileEncoding::kUtf8:
      break;
  }
  return std::string(file);
}

std::string FileOfText(std::string_view text, FileEncoding encoding) {
  switch (encoding) {
    case FileEncoding::kUtf16LeWithMark:
      return std::string(kUtf16LeMark) + Utf16LeFromUtf8(text);
    case FileEncoding::kUtf8WithMark:
      return std::string(kUtf8Mark) + std::string(text);
    case FileEncoding::kCp932:
    case FileEncoding::kUtf8:
      break;
  }
  return std::string(text);
}

bool TextKeepsFile(std::string_view file, FileEncoding encoding) {
  return FileOfText(TextOfFile(file, encoding), encoding) == file;
}

}  // namespace tz
