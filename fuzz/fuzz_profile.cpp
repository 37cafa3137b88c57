// Fuzzes the profile reader and writer on arbitrary file bytes and arbitrary
// section, key, default and value.
//
// Input layout:
//   byte 0      flags: bit 0 set = no file at the path (the write creates it)
//   bytes 1..4  lengths of section, key, default and value (cut to what is left)
//   then        section, key, default and value bytes, then the file's bytes.
//
// Checked for every input (the sanitizers catch a read past a buffer; libFuzzer's
// timeout catches a hang):
// - A read never changes the file; its value has at most bufferSize - 1 bytes and is
//   the start of what a read with a large buffer gives, cut by at most one
//   character. Through Ini_Get the value is at most 255 bytes in code page 932, and
//   a regular file shows no warning. Names differing only in ASCII case read alike.
// - One reading of the file gives, for any names in any order, what a read of its
//   own gives.
// - A read of a missing file gives the default less its trailing spaces.
// - No file stays open.
// - A file's encoding is told by a rule stated again below: the UTF-16LE, UTF-16BE or
//   UTF-8 byte-order mark, else UTF-8 when valid as a whole, not ASCII only and
//   Japanese text, else code page 932. A write keeps it (a UTF-8 file may become ASCII only).
// - A write succeeds, unless the file is code page 932 or UTF-8 without a mark and
//   would read as the other once written (see mayRefuse below); a refused write
//   leaves the file as it was. UTF-16 that is not well formed is saved too: its lone
//   surrogates stand in the lines as any character does, and an odd last byte stays
//   the file's last byte. Into a missing file it writes exactly "[section]", the key line and CR LF
//   line ends. It keeps every line of the file but at most one: the file's lines
//   afterwards are the old ones with one key line replaced (the part up to its "="
//   kept) or lines added in one place.
//
// Checked where the texts can round-trip (see RoundTrips below):
// - The read after the write gives the value written as the reader gives values
//   back: cut at a NUL, trimmed, one pair of matching quotes removed.
// - The lines the write changed (UTF-16 compared as UTF-8) are exactly "key=value"
//   replacing the old value, "key=value" added, or "[section]" and "key=value" added.
// - Writing the same value again leaves the file's bytes as they are.
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/host.h"
#include "profile/cp932.h"
#include "profile/ini.h"
#include "profile/profile_file.h"
#include "support/file_lines.h"
#include "temp_base.h"

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";
constexpr size_t kLargeBuffer = 1 << 20;

struct Input {
  bool missing = false;
  std::string section, key, def, value, file;
};

void Dump(const Input& in) {
  auto show = [](const char* name, const std::string& s) {
    std::fprintf(stderr, "  %s (%zu bytes):", name, s.size());
    for (unsigned char c : s) std::fprintf(stderr, " %02X", c);
    std::fprintf(stderr, "\n");
  };
  std::fprintf(stderr, "  file %s\n", in.missing ? "missing" : "present");
  show("section", in.section);
  show("key", in.key);
  show("default", in.def);
  show("value", in.value);
  show("file", in.file);
}

const Input* current = nullptr;

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "fuzz_profile: %s\n", what);
  if (current) Dump(*current);
  std::abort();
}

// One folder per process, on tmpfs where there is one: a write flushes the file.
const std::string& ProfilePath() {
  static const std::string path = [] {
    std::string pattern = TempBase() + "/tezuca-fuzz-profile-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) Fail("cannot make a folder");
    static std::string folder = pattern;
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(folder, ignored);
    });
    return pattern + "/TezuCa.ini";
  }();
  return path;
}

std::string ReadFile(const std::string& path) {
  std::string bytes;
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return bytes;
  char buffer[65536];
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) bytes.append(buffer, n);
  ::close(fd);
  return bytes;
}

void WriteFile(const std::string& path, std::string_view bytes) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) Fail("cannot write the fixture");
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n <= 0) Fail("cannot write the fixture");
    bytes.remove_prefix(n);
  }
  ::close(fd);
}

class CountingBox : public tz::WarningBox {
 public:
  int shown = 0;
  void ShowWarning(const tz::Text&) override { ++shown; }
};

// ---- The reference rules ----------------------------------------------------------

bool Blank(unsigned char c) { return c == 0x20 || (c >= 0x09 && c <= 0x0D) || c == 0x1A; }

std::string_view BeforeNul(std::string_view s) { return s.substr(0, s.find('\0')); }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && Blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && Blank(s.back())) s.remove_suffix(1);
  return s;
}

// A name as the functions take it: before a NUL, trimmed.
std::string_view Name(std::string_view s) { return Trim(BeforeNul(s)); }

// A value as a read gives it back: before a NUL, trimmed, one pair of quotes off.
std::string_view ValueAsRead(std::string_view s) {
  s = Trim(BeforeNul(s));
  if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
    s = s.substr(1, s.size() - 2);
  return s;
}

// Every lead byte followed by a trail byte: no character of the text can swallow
// the "]" or "=" that the writer puts after it.
bool WellFormedCp932(std::string_view s) {
  for (size_t i = 0; i < s.size(); ++i) {
    if (!tz::Cp932IsLeadByte(s[i])) continue;
    if (i + 1 >= s.size() || !tz::Cp932IsTrailByte(s[i + 1])) return false;
    ++i;
  }
  return true;
}

bool HasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

bool SurvivesUnicode(std::string_view s) { return tz::Cp932FromText(tz::TextFromCp932(s)) == s; }

// Where the round trip is well defined. Excluded, because the file's syntax gives
// them another meaning: line breaks in any of the three; an "=" in the key (the line
// splits at the first one); a key starting with "[" (the line can read as a section
// header); a name or value with a lead byte not followed by a trail byte (it takes
// the "]" or the next byte as its second half). In a UTF-8 file also texts that do
// not come back unchanged from Unicode (unmapped or duplicate code points), since
// the file holds them as Unicode.
bool RoundTrips(const Input& in, bool utf8) {
  std::string_view section = Name(in.section), key = Name(in.key), value = BeforeNul(in.value);
  if (HasLineBreak(section) || HasLineBreak(key) || HasLineBreak(value)) return false;
  if (key.find('=') != std::string_view::npos) return false;
  if (!key.empty() && key.front() == '[') return false;
  if (!WellFormedCp932(section) || !WellFormedCp932(key) || !WellFormedCp932(value)) return false;
  if (utf8 && !(SurvivesUnicode(section) && SurvivesUnicode(key) && SurvivesUnicode(value)))
    return false;
  return true;
}

// ---- The encodings, stated again -------------------------------------------------

enum class Enc { kCp932, kUtf8, kUtf8Bom, kUtf16Le, kUtf16Be };

// Valid UTF-8 by the table of well-formed byte sequences of the Unicode standard.
bool ValidUtf8(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    const auto b = [&](size_t k) { return static_cast<unsigned char>(s[i + k]); };
    size_t n;
    unsigned char lo = 0x80, hi = 0xBF;
    if (b(0) < 0x80) n = 1;
    else if (b(0) >= 0xC2 && b(0) <= 0xDF) n = 2;
    else if (b(0) >= 0xE0 && b(0) <= 0xEF) {
      n = 3;
      if (b(0) == 0xE0) lo = 0xA0;
      if (b(0) == 0xED) hi = 0x9F;
    } else if (b(0) >= 0xF0 && b(0) <= 0xF4) {
      n = 4;
      if (b(0) == 0xF0) lo = 0x90;
      if (b(0) == 0xF4) hi = 0x8F;
    } else return false;
    if (i + n > s.size()) return false;
    for (size_t k = 1; k < n; ++k) {
      unsigned char first_lo = k == 1 ? lo : 0x80, first_hi = k == 1 ? hi : 0xBF;
      if (b(k) < first_lo || b(k) > first_hi) return false;
    }
    i += n;
  }
  return true;
}

bool Ascii(std::string_view s) {
  for (unsigned char c : s)
    if (c >= 0x80) return false;
  return true;
}

// The code points of valid UTF-8.
std::u32string CodePoints(std::string_view s) {
  std::u32string out;
  for (size_t i = 0; i < s.size();) {
    auto b = static_cast<unsigned char>(s[i]);
    size_t n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    char32_t c = n == 1 ? b : b & (0x7F >> n);
    for (size_t k = 1; k < n; ++k) c = c << 6 | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    out += c;
    i += n;
  }
  return out;
}

bool InCp932(char32_t c) {
  std::u16string units;
  if (c >= 0x10000) {
    units += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
    units += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
  } else {
    units += static_cast<char16_t>(c);
  }
  return tz::Cp932FromText(units) != "?";
}

// Valid UTF-8 that reads as Japanese text: no character but those of ASCII, code page
// 932, kana and CJK marks, kanji, from U+F000 up, beyond the Basic Multilingual
// Plane, or U+2014, U+2016, U+2212, U+00A2, U+00A3, U+00AC; and, unless
// the bytes are no code page 932 text, one of U+0800 up and no Greek or Cyrillic.
bool JapaneseUtf8(std::string_view s) {
  bool wide = false, letters = false;
  for (char32_t c : CodePoints(s)) {
    if (c < 0x80) continue;
    bool block = (c >= 0x3000 && c <= 0x30FF) || (c >= 0x4E00 && c <= 0x9FFF) || c >= 0xF000 ||
                 c == 0x2014 || c == 0x2016 || c == 0x2212 || c == 0xA2 || c == 0xA3 || c == 0xAC;
    if (!block && !InCp932(c)) return false;
    wide |= c >= 0x800;
    letters |= c >= 0x370 && c <= 0x52F;
  }
  if (wide && !letters) return true;
  return tz::TextFromCp932(s).find(u'\uFFFD') != std::u16string::npos;
}

Enc EncodingOf(std::string_view file) {
  if (file.starts_with("\xFF\xFE")) return Enc::kUtf16Le;
  if (file.starts_with("\xFE\xFF")) return Enc::kUtf16Be;
  if (file.starts_with(kBom)) return Enc::kUtf8Bom;
  return !Ascii(file) && ValidUtf8(file) && JapaneseUtf8(file) ? Enc::kUtf8 : Enc::kCp932;
}

// UTF-16 without its mark as UTF-8, each unit kept: a surrogate without its partner
// as the three bytes its code point would have; an odd last byte left out.
std::string Utf8OfUtf16(std::string_view s, bool bigEndian) {
  auto unit = [&](size_t i) -> char32_t {
    auto first = static_cast<unsigned char>(s[i]), second = static_cast<unsigned char>(s[i + 1]);
    return bigEndian ? first << 8 | second : second << 8 | first;
  };
  std::string out;
  for (size_t i = 0; i + 1 < s.size(); i += 2) {
    char32_t c = unit(i);
    if (c >= 0xD800 && c <= 0xDBFF && i + 3 < s.size() && unit(i + 2) >= 0xDC00 &&
        unit(i + 2) <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (unit(i + 2) - 0xDC00);
      i += 2;
    }
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | c >> 6);
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | c >> 12);
      out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | c >> 18);
      out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
      out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

bool Utf16(Enc e) { return e == Enc::kUtf16Le || e == Enc::kUtf16Be; }

// The text of a file after its byte-order mark, UTF-16 as UTF-8.
std::string TextOf(std::string_view data) {
  switch (EncodingOf(data)) {
    case Enc::kUtf16Le: return Utf8OfUtf16(data.substr(2), false);
    case Enc::kUtf16Be: return Utf8OfUtf16(data.substr(2), true);
    case Enc::kUtf8Bom: return std::string(data.substr(kBom.size()));
    default: return std::string(data);
  }
}

std::string AsciiCaseSwapped(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    else if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// ---- The checks -------------------------------------------------------------------

std::string Read(const std::string& path, std::string_view section, std::string_view key,
                 std::string_view def, size_t bufferSize) {
  try {
    return tz::ReadProfileString(path, section, key, def, bufferSize);
  } catch (const std::exception& e) {
    Fail(e.what());
  }
}

void CheckCut(const std::string& cut, const std::string& whole, size_t bufferSize) {
  if (cut.size() > bufferSize - 1) Fail("a read gave more bytes than the buffer holds");
  if (!whole.starts_with(cut)) Fail("a cut value is not the start of the whole value");
  if (whole.size() <= bufferSize - 1 ? cut != whole : cut.size() + 2 < bufferSize)
    Fail("a value was cut by more than one character");
}

void CheckReads(const Input& in, const std::string& path) {
  const std::string before = ReadFile(path);
  std::string whole = Read(path, in.section, in.key, in.def, kLargeBuffer);
  std::string value = Read(path, in.section, in.key, in.def, 256);
  CheckCut(value, whole, 256);
  size_t small = 1 + static_cast<unsigned char>(in.def.empty() ? 7 : in.def[0]) % 16;
  CheckCut(Read(path, in.section, in.key, in.def, small), whole, small);
  if (!Read(path, in.section, in.key, in.def, 0).empty()) Fail("a zero-byte buffer got a value");

  if (in.missing) {
    std::string_view def = BeforeNul(in.def);
    while (!def.empty() && def.back() == ' ') def.remove_suffix(1);
    if (whole != def) Fail("a missing file did not give the default");
  }
  if (Ascii(in.section) && Ascii(in.key) &&
      Read(path, AsciiCaseSwapped(in.section), AsciiCaseSwapped(in.key), in.def, kLargeBuffer) !=
          whole)
    Fail("names differing in case read differently");

  CountingBox box;
  tz::ProfileContext ctx{path, box};
  tz::Text got = tz::Ini_Get(ctx, tz::TextFromCp932(in.section), tz::TextFromCp932(in.key),
                             tz::TextFromCp932(in.def));
  if (tz::Cp932FromText(got).size() > 255) Fail("Ini_Get gave more than 255 bytes");
  if (box.shown != 0) Fail("reading a regular file showed a warning");
  if (ReadFile(path) != before) Fail("a read changed the file");
}

// One reading of the file answers every pair of names as a read of its own does, in
// whatever order and however often they are asked: the names of the input, and the
// section and key names of the file's lines, each key with the section above it and
// with the input's section.
void CheckSnapshot(const Input& in, const std::string& path) {
  std::vector<std::pair<std::string, std::string>> asked = {
      {in.section, in.key}, {AsciiCaseSwapped(in.section), in.key}, {in.section, in.def}};
  std::string section;
  const std::string text = TextOf(ReadFile(path));
  for (std::string_view line : FileLines(text)) {
    if (asked.size() >= 64) break;
    if (line.starts_with('[') && line.find(']') != std::string_view::npos) {
      section = std::string(line.substr(1, line.rfind(']') - 1));
      asked.emplace_back(section, in.key);
    } else if (size_t eq = line.find('='); eq != std::string_view::npos) {
      asked.emplace_back(section, std::string(line.substr(0, eq)));
      asked.emplace_back(in.section, std::string(line.substr(0, eq)));
    }
  }
  tz::ProfileSnapshot snapshot(path);
  for (int round = 0; round < 2; ++round) {
    for (size_t i = 0; i < asked.size(); ++i) {
      const auto& [s, k] = asked[round == 0 ? i : asked.size() - 1 - i];
      if (snapshot.Value(s, k, in.def, kLargeBuffer) != Read(path, s, k, in.def, kLargeBuffer))
        Fail("one reading of the file gave another value than a read of its own");
    }
  }
}

// A code page 932 file that one replaced line would leave valid UTF-8 and not ASCII
// only: every other line is valid UTF-8 and one of them is not ASCII. (Line ends are
// ASCII, so no UTF-8 sequence spans two lines.)
bool OneLineFromUtf8(std::string_view file) {
  size_t invalid = 0;
  bool wide = false;
  for (std::string_view line : FileLines(file)) {
    if (!ValidUtf8(line)) ++invalid;
    else if (!Ascii(line)) wide = true;
  }
  return invalid == 1 && wide;
}

// A character of two UTF-8 bytes, U+0080 to U+07FF, in valid UTF-8.
bool HasTwoByteCharacter(std::string_view utf8) {
  for (char32_t c : CodePoints(utf8))
    if (c >= 0x80 && c < 0x800) return true;
  return false;
}

void CheckWrite(const Input& in, const std::string& path) {
  const std::string before = in.missing ? std::string() : in.file;
  const Enc encoding = EncodingOf(before);
  const bool utf8 = encoding != Enc::kCp932;
  try {
    tz::WriteProfileString(path, in.section, in.key, in.value);
  } catch (const std::exception& e) {
    // Refused are only saves that would garble the value, where the file would read
    // as another encoding afterwards: a code page 932 file that gains bytes outside
    // ASCII or loses its only line that is no UTF-8, a UTF-8 file that gains them or
    // holds characters of two bytes that may stand alone once a line is replaced. The
    // file is then as it was.
    const bool asciiNames = Ascii(in.section) && Ascii(in.key) && Ascii(in.value);
    bool mayRefuse = encoding == Enc::kCp932  ? !asciiNames || OneLineFromUtf8(before)
                     : encoding == Enc::kUtf8 ? !asciiNames || HasTwoByteCharacter(before)
                                              : false;
    if (!mayRefuse) Fail(e.what());
    if (in.missing ? ::access(path.c_str(), F_OK) == 0 : ReadFile(path) != before)
      Fail("a refused save changed the file");
    return;
  }
  const std::string after = ReadFile(path);
  if (EncodingOf(after) != encoding && !(encoding == Enc::kUtf8 && Ascii(after)))
    Fail("a save changed the file's encoding");
  // An odd last byte of UTF-16 stays the last, after any line the save added.
  if (Utf16(encoding) && before.size() % 2 != 0 &&
      (after.size() % 2 == 0 || after.back() != before.back()))
    Fail("a save did not keep the odd last byte of UTF-16 at the end");
  const std::string_view section = Name(in.section), key = Name(in.key);
  const std::string_view value = BeforeNul(in.value);
  const std::string keyLine = std::string(key) + "=" + std::string(value);
  const std::string header = "[" + std::string(section) + "]";

  if (in.missing && after != header + "\r\n" + keyLine + "\r\n")
    Fail("a new file does not hold just the section and the key");

  const std::string oldText = TextOf(before), newText = TextOf(after);
  std::vector<std::string_view> oldLines = FileLines(oldText), newLines = FileLines(newText);
  size_t prefix = 0;
  while (prefix < oldLines.size() && prefix < newLines.size() &&
         oldLines[prefix] == newLines[prefix])
    ++prefix;
  size_t suffix = 0;
  while (suffix < oldLines.size() - prefix && suffix < newLines.size() - prefix &&
         oldLines[oldLines.size() - 1 - suffix] == newLines[newLines.size() - 1 - suffix])
    ++suffix;
  std::vector<std::string_view> removed(oldLines.begin() + prefix, oldLines.end() - suffix);
  std::vector<std::string_view> added(newLines.begin() + prefix, newLines.end() - suffix);
  if (removed.size() > 1) Fail("a write changed more than one line of the file");
  if (removed.size() == 1) {
    size_t eq = removed[0].find('=');
    if (eq == std::string_view::npos || added.empty() ||
        !added[0].starts_with(removed[0].substr(0, eq + 1)))
      Fail("a write changed a line that is not the key's");
  }

  if (!RoundTrips(in, utf8)) return;
  std::string back = Read(path, in.section, in.key, "\x01", kLargeBuffer);
  if (back != ValueAsRead(value)) Fail("the value read back differs from the value written");

  // Exactly the key's line, or the key's line with its section header, changed; in a
  // UTF-8 file the names and value stand there in UTF-8.
  auto inFile = [&](std::string_view s) {
    return utf8 ? tz::ToUtf8(tz::TextFromCp932(s)) : std::string(s);
  };
  std::string keyInFile = inFile(keyLine), headerInFile = inFile(header);
  bool ok;
  if (removed.size() == 1) ok = added.size() == 1 && added[0].ends_with(inFile(value));
  else if (added.size() == 1) ok = added[0] == keyInFile;
  else if (added.size() == 2) ok = added[0] == headerInFile && added[1] == keyInFile;
  else ok = removed.empty() && added.empty() && before == after;
  if (!ok) Fail("a write changed other lines than the key's and its section's");

  try {
    tz::WriteProfileString(path, in.section, in.key, in.value);
  } catch (const std::exception& e) {
    Fail(e.what());
  }
  if (ReadFile(path) != after) Fail("writing the value the file holds changed the file");
}

int LowestFreeDescriptor() {
  int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  ::close(fd);
  return fd;
}

// Every call opens and closes the file. libFuzzer itself may hold a file now and
// then; a descriptor left open by every read would soon push the lowest free one up.
void CheckNoFileLeftOpen() {
  static const int first = LowestFreeDescriptor();
  if (LowestFreeDescriptor() > first + 32) Fail("files are left open");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 5) return 0;
  Input in;
  in.missing = data[0] & 1;
  size_t pos = 5;
  auto take = [&](size_t want) {
    size_t n = std::min(want, size - pos);
    std::string s(reinterpret_cast<const char*>(data) + pos, n);
    pos += n;
    return s;
  };
  in.section = take(data[1]);
  in.key = take(data[2]);
  in.def = take(data[3]);
  in.value = take(data[4]);
  in.file = take(size - pos);
  current = &in;

  const std::string& path = ProfilePath();
  if (in.missing) ::unlink(path.c_str());
  else WriteFile(path, in.file);
  CheckReads(in, path);
  CheckSnapshot(in, path);
  CheckWrite(in, path);
  CheckNoFileLeftOpen();
  current = nullptr;
  return 0;
}
