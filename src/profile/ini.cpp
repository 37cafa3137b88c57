#include "profile/ini.h"

#include <cstddef>
#include <exception>

#include "platform/error_cause.h"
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

}  // namespace

// The file and one statement of why it could not be read, in Japanese in any locale.
Text ReadWarning(const std::string& path, const std::exception& e) {
  return u"ファイルを読み込めません。\n" + FromUtf8(path) + u"\n" + FailureCause(e);
}

ProfileReadings::ProfileReadings() = default;
ProfileReadings::~ProfileReadings() = default;

ProfileSnapshot& ProfileReadings::Of(const std::string& path) {
  auto [it, added] = files_.try_emplace(path);
  Reading& reading = it->second;
  if (added) {
    try {
      reading.snapshot = std::make_unique<ProfileSnapshot>(path);
    } catch (...) {
      reading.failure = std::current_exception();
    }
  }
  if (reading.failure) std::rethrow_exception(reading.failure);
  return *reading.snapshot;
}

void ProfileReadings::Forget(const std::string& path) { files_.erase(path); }

void FailedSaves::Note(const std::string& path, Text cause) {
  for (const auto& [known, _] : files_) {
    if (known == path) return;
  }
  files_.emplace_back(path, std::move(cause));
}

Text FailedSaves::TakeWarning() {
  Text message;
  for (const auto& [path, cause] : files_) {
    if (!message.empty()) message += u"\n\n";
    message += u"設定を保存できませんでした。\n" + FromUtf8(path) + u"\n" + cause;
  }
  files_.clear();
  return message;
}

Text Ini_Get(const ProfileContext& ctx, std::u16string_view section, std::u16string_view key,
             std::u16string_view def, const std::string& file) {
  const std::string& path = FileOrSettings(ctx, file);
  try {
    const std::string sectionBytes = Cp932FromText(section), keyBytes = Cp932FromText(key),
                      defBytes = Cp932FromText(def);
    std::string value =
        ctx.readings ? ctx.readings->Of(path).Value(sectionBytes, keyBytes, defBytes, kBufferSize)
                     : ReadProfileString(path, sectionBytes, keyBytes, defBytes, kBufferSize);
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
  const std::string& path = FileOrSettings(ctx, file);
  if (ctx.readings) ctx.readings->Forget(path);
  try {
    if (file.empty() && !ctx.IniFolder.empty()) MakeFolders(ctx.IniFolder);
    WriteProfileString(path, Cp932FromText(section), Cp932FromText(key), Cp932FromText(value));
  } catch (const std::exception& e) {
    // The caller hears nothing and the file is as it was; the run tells the user at
    // its end.
    if (ctx.unsaved) ctx.unsaved->Note(path, FailureCause(e));
  }
}

}  // namespace tz
