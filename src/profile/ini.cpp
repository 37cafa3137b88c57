#include "profile/ini.h"

#include <cstddef>
#include <exception>
#include <system_error>

#include "profile/cp932.h"
#include "profile/profile_file.h"

namespace tz {
namespace {

// A value is read as into a buffer of this size: at most 255 bytes of code page 932
// and a terminating zero.
constexpr std::size_t kBufferSize = 256;

const std::string& FileOrSettings(const ProfileContext& ctx, const std::string& file) {
  return file.empty() ? ctx.IniPath : file;
}

// Why a read failed, in the user's words; the system's own words follow it.
std::u16string_view ReadCause(int error) {
  switch (error) {
    case EACCES:
    case EPERM: return u"読み取りが許可されていません";
    case EISDIR: return u"ファイルではなくフォルダーです";
    case ELOOP: return u"リンクがたどれません";
    case ENOTDIR: return u"途中のフォルダーがフォルダーではありません";
    case ENAMETOOLONG: return u"名前が長すぎます";
    case EIO: return u"装置から読み取れません";
    case EMFILE:
    case ENFILE: return u"開いているファイルが多すぎます";
    case ENOMEM: return u"メモリーが足りません";
    case EFBIG:
    case EOVERFLOW: return u"ファイルが大きすぎます";
    default: return u"読み取りに失敗しました";
  }
}

Text ReadWarning(const std::string& path, const std::exception& e) {
  Text cause;
  std::string system;
  if (auto* error = dynamic_cast<const std::system_error*>(&e)) {
    cause = ReadCause(error->code().value());
    system = error->code().message();
  } else {
    cause = ReadCause(0);
    system = e.what();
  }
  Text message = u"ファイルを読み込めません。\n" + FromUtf8(path) + u"\n" + cause;
  if (!system.empty()) message += u"（" + FromUtf8(system) + u"）";
  return message;
}

}  // namespace

Text Ini_Get(const ProfileContext& ctx, std::u16string_view section, std::u16string_view key,
             std::u16string_view def, const std::string& file) {
  const std::string& path = FileOrSettings(ctx, file);
  try {
    std::string value = ReadProfileString(path, Cp932FromText(section), Cp932FromText(key),
                                          Cp932FromText(def), kBufferSize);
    // The text before the first NUL. No code page 932 character holds a zero byte,
    // so cutting the bytes there is the same as cutting the converted text.
    return TextFromCp932(std::string_view(value).substr(0, value.find('\0')));
  } catch (const std::exception& e) {
    if (!ctx.failed || ctx.failed->First(path)) ctx.warn.ShowWarning(ReadWarning(path, e));
  }
  return Text();
}

void Ini_Put(const ProfileContext& ctx, std::u16string_view section, std::u16string_view key,
             std::u16string_view value, const std::string& file) {
  try {
    if (file.empty() && !ctx.IniFolder.empty()) MakeFolders(ctx.IniFolder);
    WriteProfileString(FileOrSettings(ctx, file), Cp932FromText(section), Cp932FromText(key),
                       Cp932FromText(value));
  } catch (const std::exception&) {
    // A value that cannot be stored is lost without a message; the file is as it was.
  }
}

}  // namespace tz
