// The encoding a profile file is in, told from its bytes, and its text in the form the
// line format reads: code page 932 bytes or UTF-8.
//
// The rule: a file starting with the UTF-16LE byte-order mark is UTF-16LE, one
// starting with the UTF-8 mark is UTF-8; a file without a mark is UTF-8 when it is
// valid UTF-8 as a whole and holds a byte outside ASCII, and code page 932 otherwise
// (an ASCII-only file reads the same in all of them). An empty file is code page 932.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "profile/profile_format.h"

namespace tz {

enum class FileEncoding { kCp932, kUtf8, kUtf8WithMark, kUtf16LeWithMark };

FileEncoding EncodingOf(std::string_view file);

// How the bytes of the file's text pair up: code page 932 for a code page 932 file,
// UTF-8 for all others.
TextBytes TextBytesOf(FileEncoding encoding);

// The file's text without its byte-order mark, in the bytes TextBytesOf names. UTF-16
// that is not well formed (a lone surrogate, an odd last byte) reads as U+FFFD.
std::string TextOfFile(std::string_view file, FileEncoding encoding);

// The file's bytes for `text`, with the encoding's byte-order mark.
std::string FileOfText(std::string_view text, FileEncoding encoding);

// Whether FileOfText gives `file` back from its TextOfFile, so that a save of it
// loses no byte of the lines it leaves alone.
bool TextKeepsFile(std::string_view file, FileEncoding encoding);

}  // namespace tz
