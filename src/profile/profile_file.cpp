#include "profile/profile_file.h"

#include <cerrno>
#include <optional>
#include <string>
#include <system_error>

#include "platform/text.h"
#include "profile/cp932.h"
#include "profile/profile_format.h"
#include "profile/whole_file.h"

namespace tz {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

std::string Utf8FromCp932(std::string_view bytes) { return ToUtf8(TextFromCp932(bytes)); }

}  // namespace

std::string ReadProfileString(const std::string& path, std::string_view section,
                              std::string_view key, std::string_view def,
                              std::size_t bufferSize) {
  if (bufferSize == 0) return {};
  const size_t limit = bufferSize - 1;
  section = ProfileName(section);
  key = ProfileName(key);
  if (std::optional<FileContents> file = ReadWholeFile(path)) {
    std::string_view data = file->bytes;
    if (data.starts_with(kUtf8Bom)) {
      data.remove_prefix(kUtf8Bom.size());
      if (std::optional<std::string_view> value = FindProfileValue(
              data, TextBytes::kUtf8, Utf8FromCp932(section), Utf8FromCp932(key))) {
        // Converted before the cut, so the limit is counted in code page 932 bytes
        // as for any other file.
        return std::string(FitInto(Cp932FromText(FromUtf8(*value)), limit));
      }
    } else if (std::optional<std::string_view> value =
                   FindProfileValue(data, TextBytes::kCp932, section, key)) {
      return std::string(FitInto(*value, limit));
    }
  }
  def = BeforeNul(def);
  while (!def.empty() && def.back() == ' ') def.remove_suffix(1);
  return std::string(FitInto(def, limit));
}

void WriteProfileString(const std::string& path, std::string_view section,
                        std::string_view key, std::string_view value) {
  if (path.empty()) throw std::system_error(ENOENT, std::generic_category(), "open");
  section = ProfileName(section);
  key = ProfileName(key);
  value = BeforeNul(value);

  const std::string target = WriteTarget(path);
  std::optional<FileContents> file = ReadWholeFile(target);
  std::string_view data = file ? std::string_view(file->bytes) : std::string_view();

  // A UTF-8 file stays UTF-8: the names and the value go in as UTF-8, so that the
  // file never mixes two encodings and reads back the value written. (Characters
  // missing from code page 932 were lost already, as they are for the A-functions.)
  std::optional<std::string> stored;
  std::string_view mark;
  if (data.starts_with(kUtf8Bom)) {
    mark = kUtf8Bom;
    data.remove_prefix(kUtf8Bom.size());
    stored = StoreProfileValue(data, TextBytes::kUtf8, Utf8FromCp932(section),
                               Utf8FromCp932(key), Utf8FromCp932(value));
  } else {
    stored = StoreProfileValue(data, TextBytes::kCp932, section, key, value);
  }
  if (!stored) return;
  stored->insert(0, mark);
  ReplaceFile(target, *stored, file ? &file->st : nullptr);
}

}  // namespace tz
