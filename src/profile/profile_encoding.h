// The encoding a profile file is in, told from its bytes, and its text in the form the
// line format reads: code page 932 bytes or UTF-8.
//
// The rule: a file starting with the UTF-16LE byte-order mark (FF FE) is UTF-16LE,
// one starting with the UTF-16BE mark (FE FF) UTF-16BE, one starting with the UTF-8
// mark UTF-8. A file without a mark is UTF-8 when it holds a byte outside ASCII, is
// valid UTF-8 as a whole, and reads in UTF-8 as Japanese text (see EncodingOf), and
// code page 932 otherwise (an ASCII-only file reads the same in all of them). An
// empty file is code page 932.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/text.h"
#include "profile/profile_format.h"

namespace tz {

enum class FileEncoding { kCp932, kUtf8, kUtf8WithMark, kUtf16LeWithMark, kUtf16BeWithMark };

// Japanese text in UTF-8, as the file's UTF-8 reading: only characters of ASCII, of
// code page 932, kana, kanji, those from U+F000 up (full- and half-width forms) or
// beyond the Basic Multilingual Plane; and, where the bytes are also code page 932 text, at least
// one character of three UTF-8 bytes or more and no Greek or Cyrillic letter. Code page 932 text
// that spells valid UTF-8 (half-width kana before another character) reads as UTF-8 into Latin,
// Greek or Cyrillic letters or rare kanji, and so stays code page 932.
FileEncoding EncodingOf(std::string_view file);

// How the bytes of the file's text pair up: code page 932 for a code page 932 file,
// UTF-8 for all others.
TextBytes TextBytesOf(FileEncoding encoding);

// The file's text without its byte-order mark, in the bytes TextBytesOf names. Of
// UTF-16, every unit is kept: a surrogate without its partner stands in the text as
// the three bytes its code point would have in UTF-8, and an odd last byte is left
// to TailOfFile, so that a save carries both over unchanged.
std::string TextOfFile(std::string_view file, FileEncoding encoding);

// What follows the text in the file: the odd last byte of UTF-16, or nothing.
std::string_view TailOfFile(std::string_view file, FileEncoding encoding);

// The file's bytes for `text`: the encoding's byte-order mark, the text, the tail.
// FileOfText(TextOfFile(f, e), e, TailOfFile(f, e)) is f again.
std::string FileOfText(std::string_view text, FileEncoding encoding, std::string_view tail = {});

// A part of a file's text (a value, a line) as the program's text: a lone surrogate of
// UTF-16 as that one unit, bytes that are no character of the encoding as U+FFFD.
Text UnicodeOfText(std::string_view text, FileEncoding encoding);

}  // namespace tz
