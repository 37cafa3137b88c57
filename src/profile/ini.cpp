#include "profile/ini.h"

#include <array>
#include <cstring>
#include <exception>
#include <system_error>

#include "profile/cp932.h"
#include "profile/profile_file.h"

namespace tz {
namespace {

// A value is read into a zeroed buffer of this size, which bounds it to 255 bytes of
// code page 932 and a terminating zero.
constexpr std::size_t kBufferSize = 256;

const std::string& FileOrSettings(const ProfileContext& ctx, const std::string& file) {
  return file.empty() ? ctx.IniPath : file;
}

}  // namespace

Text Ini_Get(const ProfileContext& ctx, std::u16string_view section, std::u16string_view key,
             std::u16string_view def, const std::string& file) {
  try {
    const std::string& path = FileOrSettings(ctx, file);
    std::array<char, kBufferSize> buffer{};
    std::string value = ReadProfileString(path, Cp932FromText(section), Cp932FromText(key),
                                          Cp932FromText(def), buffer.size());
    std::memcpy(buffer.data(), value.data(), value.size());
    // The text before the first NUL. No code page 932 character holds a zero byte,
    // so cutting the bytes there is the same as cutting the converted text.
    return TextFromCp932(std::string_view(buffer.data(), ::strnlen(buffer.data(), buffer.size())));
  } catch (const std::system_error& e) {
    ctx.warn.ShowWarning(FromUtf8(e.code().message()));
  } catch (const std::exception& e) {
    ctx.warn.ShowWarning(FromUtf8(e.what()));
  }
  return Text();
}

void Ini_Put(const ProfileContext& ctx, std::u16string_view section, std::u16string_view key,
             std::u16string_view value, const std::string& file) {
  try {
    WriteProfileString(FileOrSettings(ctx, file), Cp932FromText(section), Cp932FromText(key),
                       Cp932FromText(value));
  } catch (const std::exception&) {
    // A value that cannot be stored is lost without a message; the file is as it was.
  }
}

}  // namespace tz
