// The reader and writer of profile files on disk, with the results of the Windows
// functions GetPrivateProfileStringA and WritePrivateProfileStringA. Names, default
// and value are code page 932 bytes, as those functions take them.
// The format of the lines is profile_format's; a file starting with the UTF-8
// byte-order mark is UTF-8, any other (one with a UTF-16 mark too) code page 932.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tz {

// The value of `key` in `section` of the file, or `def` less its trailing spaces when
// the file, the section or the key is missing, cut to at most bufferSize - 1 bytes.
// A cut never splits a double-byte character: one that does not fit is left out.
// A value read from a UTF-8 file comes back in code page 932 too.
// Throws std::system_error when the file is there but cannot be read (no permission,
// a folder, not a regular file...). Never changes the file.
std::string ReadProfileString(const std::string& path, std::string_view section,
                              std::string_view key, std::string_view def,
                              std::size_t bufferSize);

// Stores `value` under `key` in `section`, creating the file, the section and the key
// as needed. Lines the write does not concern keep their bytes; a file whose value
// already reads as `value` is not touched at all. Throws std::system_error when the
// value cannot be stored; the file is then as it was.
void WriteProfileString(const std::string& path, std::string_view section,
                        std::string_view key, std::string_view value);

}  // namespace tz
