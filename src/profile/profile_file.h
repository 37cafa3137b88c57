// The reader and writer of profile files on disk, with the results of the Windows
// functions GetPrivateProfileStringA and WritePrivateProfileStringA. Names, default
// and value are code page 932 bytes, as those functions take them.
// The format of the lines is profile_format's, the rule of a file's encoding
// profile_encoding's.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "profile/profile_encoding.h"
#include "profile/profile_format.h"

namespace tz {

// The value of `key` in `section` of the file, or `def` less its trailing spaces when
// the file, the section or the key is missing, cut to at most bufferSize - 1 bytes.
// A cut never splits a double-byte character: one that does not fit is left out.
// A value read from a UTF-8 or UTF-16 file comes back in code page 932 too.
// Throws std::system_error when the file is there but cannot be read (no permission,
// a folder, not a regular file...). Never changes the file.
std::string ReadProfileString(const std::string& path, std::string_view section,
                              std::string_view key, std::string_view def, std::size_t bufferSize);

// One reading of a profile file, from which any number of values are taken as
// ReadProfileString takes them, all from the file as it was when it was read.
class ProfileSnapshot {
 public:
  // Throws std::system_error as ReadProfileString does.
  explicit ProfileSnapshot(const std::string& path);
  ProfileSnapshot(const ProfileSnapshot&) = delete;
  ProfileSnapshot& operator=(const ProfileSnapshot&) = delete;

  std::string Value(std::string_view section, std::string_view key, std::string_view def,
                    std::size_t bufferSize);

 private:
  FileEncoding encoding_ = FileEncoding::kCp932;
  TextBytes bytes_ = TextBytes::kCp932;
  std::string text_;
  std::optional<ProfileIndex> index_;  // none where there is no file
};

// Stores `value` under `key` in `section`, creating the file, the section and the key
// as needed; a new file is code page 932 with CR LF line ends. The file keeps its
// encoding, byte-order mark and line ends, and lines the write does not concern keep
// their bytes; a file whose value already reads as `value` is not touched at all.
// Bytes of the file that are no character (a lone surrogate or an odd last byte of
// UTF-16) are carried over as they are. Throws std::system_error when the value
// cannot be stored; the file is then as it was. That includes a code page 932 file
// that would read as another encoding with the value in it.
void WriteProfileString(const std::string& path, std::string_view section, std::string_view key,
                        std::string_view value);

// Makes the folder and the missing folders above it, each open to its owner alone,
// as one user's settings are no one else's business. Folders already there are left
// as they are. Throws std::system_error when one cannot be made.
void MakeFolders(const std::string& path);

}  // namespace tz
