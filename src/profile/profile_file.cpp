#include "profile/profile_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <optional>
#include <string>
#include <system_error>

#include "platform/text.h"
#include "profile/cp932.h"
#include "profile/profile_encoding.h"
#include "profile/profile_format.h"
#include "profile/whole_file.h"

namespace tz {
namespace {

std::string Utf8FromCp932(std::string_view bytes) { return ToUtf8(TextFromCp932(bytes)); }

bool IsAscii(std::string_view bytes) {
  for (unsigned char b : bytes) {
    if (b >= 0x80) return false;
  }
  return true;
}

}  // namespace

ProfileSnapshot::ProfileSnapshot(const std::string& path) {
  if (std::optional<FileContents> file = ReadWholeFile(path)) {
    encoding_ = EncodingOf(file->bytes);
    bytes_ = TextBytesOf(encoding_);
    text_ = TextOfFile(file->bytes, encoding_);
    index_.emplace(text_, bytes_);
  }
}

std::string ProfileSnapshot::Value(std::string_view section, std::string_view key,
                                   std::string_view def, std::size_t bufferSize) {
  if (bufferSize == 0) return {};
  const size_t limit = bufferSize - 1;
  section = ProfileName(section);
  key = ProfileName(key);
  if (index_) {
    if (bytes_ == TextBytes::kCp932) {
      if (std::optional<std::string_view> value = index_->Find(section, key)) {
        return std::string(FitInto(*value, limit));
      }
    } else if (std::optional<std::string_view> value =
                   index_->Find(Utf8FromCp932(section), Utf8FromCp932(key))) {
      // Converted before the cut, so the limit is counted in code page 932 bytes as
      // for any other file.
      return std::string(FitInto(Cp932FromText(UnicodeOfText(*value, encoding_)), limit));
    }
  }
  def = BeforeNul(def);
  while (!def.empty() && def.back() == ' ') def.remove_suffix(1);
  return std::string(FitInto(def, limit));
}

std::string ReadProfileString(const std::string& path, std::string_view section,
                              std::string_view key, std::string_view def, std::size_t bufferSize) {
  if (bufferSize == 0) return {};
  return ProfileSnapshot(path).Value(section, key, def, bufferSize);
}

void WriteProfileString(const std::string& path, std::string_view section, std::string_view key,
                        std::string_view value) {
  if (path.empty()) throw std::system_error(ENOENT, std::generic_category(), "open");
  section = ProfileName(section);
  key = ProfileName(key);
  value = BeforeNul(value);

  const std::string target = WriteTarget(path);
  std::optional<FileContents> file = ReadWholeFile(target);
  const std::string_view old = file ? std::string_view(file->bytes) : std::string_view();

  // A file keeps its encoding and byte-order mark: the names and the value go in as
  // the file's text is, so that the file never mixes two encodings and reads back the
  // value written. (Characters missing from code page 932 were lost already, as they
  // are for the A-functions.)
  const FileEncoding encoding = EncodingOf(old);
  const std::string text = TextOfFile(old, encoding);
  std::optional<std::string> stored;
  if (TextBytesOf(encoding) == TextBytes::kCp932) {
    stored = StoreProfileValue(text, TextBytes::kCp932, section, key, value);
  } else {
    stored = StoreProfileValue(text, TextBytes::kUtf8, Utf8FromCp932(section), Utf8FromCp932(key),
                               Utf8FromCp932(value));
  }
  if (!stored) return;
  std::string bytes = FileOfText(*stored, encoding, TailOfFile(old, encoding));
  // Without a mark the bytes tell the encoding: some code page 932 spells Japanese
  // UTF-8, and some UTF-8 that is no Japanese text spells code page 932. A file that
  // would read back in the other, its value garbled, is not written. (One that is
  // ASCII alone afterwards reads the same in both.)
  if (EncodingOf(bytes) != encoding && !IsAscii(bytes)) {
    throw std::system_error(EILSEQ, std::generic_category(), "write");
  }
  ReplaceFile(target, bytes, file ? &file->st : nullptr);
}

void MakeFolders(const std::string& path) {
  // Each folder from the top down; one made meanwhile by another process is as good.
  for (size_t end = path.find('/', 1);; end = path.find('/', end + 1)) {
    const std::string folder = path.substr(0, end);
    struct stat info {};
    if (::stat(folder.c_str(), &info) == 0) {
      if (!S_ISDIR(info.st_mode)) throw std::system_error(ENOTDIR, std::generic_category(), folder);
    } else if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
      throw std::system_error(errno, std::generic_category(), folder);
    }
    if (end == std::string::npos) return;
  }
}

}  // namespace tz
