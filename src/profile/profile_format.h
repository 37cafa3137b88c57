// The line format of profile files, on the bytes of a file's text: finding a key's
// value and storing one, with the results of the Windows functions
// GetPrivateProfileStringA and WritePrivateProfileStringA.
//
// The format as these functions see it:
// - Lines end in CR LF, LF or a lone CR. Blank lines count for nothing.
// - "[Name]" heads a section; the name runs to the last "]" of the line, and a line
//   starting "[" without a "]" is no header. Lines before the first header belong to
//   no section that can be named.
// - "Key=Value" splits at the first "="; a line without "=" holds no key. There is no
//   comment syntax: ";Key=x" is the key ";Key".
// - The bytes 0x09-0x0D, 0x1A and 0x20 are trimmed from both ends of section names,
//   keys and values, and of the names passed in. A NUL byte ends the name or value it
//   stands in. Names match ignoring ASCII case only.
// - One pair of matching quotes (" or ') around a value is removed.
// - Only the first section of a name counts, and in it the first line of a key.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tz {

// How the bytes of a text form characters. Code page 932 pairs a lead byte with a
// trail byte that may equal an ASCII letter or "]"; in UTF-8 every ASCII byte is a
// character of its own.
enum class TextBytes { kCp932, kUtf8 };

// A name as the functions take it: cut at a NUL, blanks trimmed.
std::string_view ProfileName(std::string_view raw);

// `raw` cut at a NUL.
std::string_view BeforeNul(std::string_view raw);

// The longest start of code page 932 `text` that fits in `limit` bytes without
// splitting a double-byte character.
std::string_view FitInto(std::string_view text, std::size_t limit);

// The value stored under `key` in `section` of `lines` (trimmed, quotes removed), or
// nothing when the section or the key is missing. Names are taken as ProfileName
// gives them.
std::optional<std::string_view> FindProfileValue(std::string_view lines, TextBytes bytes,
                                                 std::string_view section, std::string_view key);

// The values of many keys of the same lines, each as FindProfileValue gives it, in
// time linear in the lines' length however many are asked: each section asked for
// is found once, and its keys are sorted once by a hash of their names. The lines
// must outlive it.
class ProfileIndex {
 public:
  ProfileIndex(std::string_view lines, TextBytes bytes) : lines_(lines), bytes_(bytes) {}

  std::optional<std::string_view> Find(std::string_view section, std::string_view key);

 private:
  struct Key {
    uint64_t hash;
    size_t line;  // where the key's line begins
  };
  struct Section {
    std::string name;
    bool found = false;
    std::vector<Key> keys;  // by hash; in the order of the lines where hashes are equal
  };

  Section& SectionNamed(std::string_view name);

  std::string_view lines_;
  TextBytes bytes_;
  std::vector<Section> sections_;
};

// `lines` with `value` stored under `key` in `section`, the section and the key added
// when missing; nothing when the lines read as `value` already. Every line the store
// does not concern keeps its bytes; added lines end as the file's lines do, CR LF in
// a file that has none.
std::optional<std::string> StoreProfileValue(std::string_view lines, TextBytes bytes,
                                             std::string_view section, std::string_view key,
                                             std::string_view value);

}  // namespace tz
