#include "profile/profile_format.h"

#include <algorithm>
#include <optional>
#include <string>

#include "profile/cp932.h"

namespace tz {
namespace {

constexpr size_t kNone = std::string_view::npos;

bool IsBlank(unsigned char c) { return c == 0x20 || (c >= 0x09 && c <= 0x0D) || c == 0x1A; }

std::string_view TrimFront(std::string_view s) {
  size_t b = 0;
  while (b < s.size() && IsBlank(s[b])) ++b;
  return s.substr(b);
}

std::string_view Trim(std::string_view s) {
  s = TrimFront(s);
  size_t e = s.size();
  while (e > 0 && IsBlank(s[e - 1])) --e;
  return s.substr(0, e);
}

std::string_view ValueOf(std::string_view raw) {
  std::string_view v = Trim(BeforeNul(raw));
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
    v = v.substr(1, v.size() - 2);
  }
  return v;
}

// The bytes of the character at i. In UTF-8 every ASCII byte is a character of its
// own, so only code page 932 pairs need stepping over.
size_t CharWidth(std::string_view s, size_t i, TextBytes enc) {
  if (enc == TextBytes::kCp932 && Cp932IsLeadByte(s[i]) && i + 1 < s.size() &&
      Cp932IsTrailByte(s[i + 1])) {
    return 2;
  }
  return 1;
}

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Folding byte by byte would take the trail byte of 帰 (8B 41) for "A" and match
// 蟻 (8B 61); double-byte characters must match exactly.
bool NamesEqual(std::string_view a, std::string_view b, TextBytes enc) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size();) {
    size_t w = CharWidth(a, i, enc);
    if (w == 2) {
      if (a[i] != b[i] || a[i + 1] != b[i + 1]) return false;
    } else if (AsciiLower(a[i]) != AsciiLower(b[i])) {
      return false;
    }
    i += w;
  }
  return true;
}

// The last "]" that is a character of its own, not the trail byte of ゾ (83 5D).
size_t LastCloseBracket(std::string_view s, TextBytes enc) {
  size_t found = kNone;
  for (size_t i = 0; i < s.size();) {
    if (s[i] == ']') found = i;
    i += CharWidth(s, i, enc);
  }
  return found;
}

// ---- Lines ------------------------------------------------------------------------

struct TextLine {
  size_t begin;  // first byte of the content
  size_t end;    // first byte of the line end, or the end of the data
  size_t next;   // first byte of the next line
};

TextLine LineAt(std::string_view data, size_t pos) {
  size_t end = pos;
  while (end < data.size() && data[end] != '\r' && data[end] != '\n') ++end;
  if (end == data.size()) return {pos, end, end};
  size_t next = end + 1;
  if (data[end] == '\r' && next < data.size() && data[next] == '\n') ++next;
  return {pos, end, next};
}

enum class Kind { kOther, kHeader, kKey };

struct Parsed {
  Kind kind = Kind::kOther;
  std::string_view name;
  size_t equals = kNone;  // offset of the "=" inside the line, for a key
};

Parsed ParseLine(std::string_view line, TextBytes enc) {
  std::string_view t = TrimFront(line);
  if (!t.empty() && t.front() == '[') {
    size_t close = LastCloseBracket(t, enc);
    if (close != kNone) return {Kind::kHeader, ProfileName(t.substr(1, close - 1)), kNone};
  }
  size_t eq = line.find('=');
  if (eq != kNone) return {Kind::kKey, ProfileName(line.substr(0, eq)), eq};
  return {};
}

bool IsBlankLine(std::string_view line) { return TrimFront(line).empty(); }

// Where a key stands in a file, or where it would go.
struct Location {
  bool section_found = false;
  bool key_found = false;
  TextLine key_line{};           // when key_found
  size_t equals = 0;             // when key_found: the "=" of the key line, in the data
  std::string_view value;        // when key_found: the value as read
  std::optional<TextLine> last;  // when section_found: its last non-blank line
};

Location Locate(std::string_view data, TextBytes enc, std::string_view section,
                std::string_view key) {
  Location location;
  for (size_t pos = 0; pos < data.size();) {
    TextLine line = LineAt(data, pos);
    pos = line.next;
    std::string_view text = data.substr(line.begin, line.end - line.begin);
    Parsed parsed = ParseLine(text, enc);
    if (parsed.kind == Kind::kHeader) {
      // Only the first section of a name counts: the next header ends the search.
      if (location.section_found) break;
      if (NamesEqual(parsed.name, section, enc)) {
        location.section_found = true;
        location.last = line;
      }
      continue;
    }
    if (!location.section_found) continue;
    if (!IsBlankLine(text)) location.last = line;
    if (parsed.kind == Kind::kKey && NamesEqual(parsed.name, key, enc)) {
      location.key_found = true;
      location.key_line = line;
      location.equals = line.begin + parsed.equals;
      location.value = ValueOf(text.substr(parsed.equals + 1));
      break;
    }
  }
  return location;
}

// FNV-1a over the name as NamesEqual compares it, ASCII letters folded, so that
// names it takes for equal hash alike.
uint64_t NameHash(std::string_view name, TextBytes enc) {
  uint64_t hash = 14695981039346656037u;
  auto add = [&hash](char c) { hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211u; };
  for (size_t i = 0; i < name.size();) {
    size_t w = CharWidth(name, i, enc);
    if (w == 2) {
      add(name[i]);
      add(name[i + 1]);
    } else {
      add(AsciiLower(name[i]));
    }
    i += w;
  }
  return hash;
}

// The line end of the file's first line, for the lines a write adds; CR LF where the
// file has none yet.
std::string_view LineEndOf(std::string_view data) {
  TextLine first = LineAt(data, 0);
  if (first.end == first.next) return "\r\n";
  return data.substr(first.end, first.next - first.end);
}

}  // namespace

std::string_view BeforeNul(std::string_view raw) { return raw.substr(0, raw.find('\0')); }

std::string_view ProfileName(std::string_view raw) { return Trim(BeforeNul(raw)); }

std::string_view FitInto(std::string_view s, std::size_t limit) {
  if (s.size() <= limit) return s;
  size_t i = 0;
  while (i < s.size()) {
    size_t w = CharWidth(s, i, TextBytes::kCp932);
    if (i + w > limit) break;
    i += w;
  }
  return s.substr(0, i);
}

std::optional<std::string_view> FindProfileValue(std::string_view lines, TextBytes bytes,
                                                 std::string_view section, std::string_view key) {
  Location location = Locate(lines, bytes, ProfileName(section), ProfileName(key));
  if (!location.key_found) return std::nullopt;
  return location.value;
}

ProfileIndex::Section& ProfileIndex::SectionNamed(std::string_view name) {
  for (Section& section : sections_) {
    if (NamesEqual(section.name, name, bytes_)) return section;
  }
  Section& section = sections_.emplace_back();
  section.name = name;
  // Its first header, and its key lines up to the next header, as Locate reads them.
  for (size_t pos = 0; pos < lines_.size();) {
    TextLine line = LineAt(lines_, pos);
    pos = line.next;
    const std::string_view text = lines_.substr(line.begin, line.end - line.begin);
    // Before the section only its header counts, and a header starts with "[".
    if (!section.found && !TrimFront(text).starts_with('[')) continue;
    Parsed parsed = ParseLine(text, bytes_);
    if (parsed.kind == Kind::kHeader) {
      if (section.found) break;
      section.found = NamesEqual(parsed.name, name, bytes_);
    } else if (section.found && parsed.kind == Kind::kKey) {
      section.keys.push_back({NameHash(parsed.name, bytes_), line.begin});
    }
  }
  std::stable_sort(section.keys.begin(), section.keys.end(),
                   [](const Key& a, const Key& b) { return a.hash < b.hash; });
  return section;
}

std::optional<std::string_view> ProfileIndex::Find(std::string_view section, std::string_view key) {
  Section& found = SectionNamed(ProfileName(section));
  key = ProfileName(key);
  const uint64_t hash = NameHash(key, bytes_);
  auto it = std::lower_bound(found.keys.begin(), found.keys.end(), hash,
                             [](const Key& k, uint64_t h) { return k.hash < h; });
  // Every line of the key hashes alike; the first of them whose name is the key's is
  // its first line in the section.
  for (; it != found.keys.end() && it->hash == hash; ++it) {
    TextLine line = LineAt(lines_, it->line);
    std::string_view text = lines_.substr(line.begin, line.end - line.begin);
    Parsed parsed = ParseLine(text, bytes_);
    if (NamesEqual(parsed.name, key, bytes_)) return ValueOf(text.substr(parsed.equals + 1));
  }
  return std::nullopt;
}

std::optional<std::string> StoreProfileValue(std::string_view data, TextBytes bytes,
                                             std::string_view section, std::string_view key,
                                             std::string_view value) {
  section = ProfileName(section);
  key = ProfileName(key);
  value = BeforeNul(value);
  Location location = Locate(data, bytes, section, key);
  const std::string_view eol = LineEndOf(data);
  std::string out;
  if (location.key_found) {
    // Nothing to do when the file reads as the value already: the file is left
    // alone, its time stamps too.
    if (location.value == ValueOf(value)) return std::nullopt;
    // Only the value is replaced; the key as spelt in the file, the blanks around
    // the "=" and the line end stay.
    size_t from = location.equals + 1;
    std::string_view rest = data.substr(from, location.key_line.end - from);
    size_t lead = rest.size() - TrimFront(rest).size();
    if (lead < rest.size() && rest[lead] != '\0') from += lead;
    out.reserve(data.size() + value.size());
    out.append(data.substr(0, from));
    out.append(value);
    out.append(data.substr(location.key_line.end));
  } else if (location.section_found) {
    // After the section's last non-blank line, so that a blank line before the
    // next section stays where it is.
    // The new line ends as the line before it does: a lone CR taken from elsewhere
    // would join the LF of a following blank line into one line end.
    const TextLine& last = *location.last;
    const std::string_view own_eol =
        last.end == last.next ? eol : data.substr(last.end, last.next - last.end);
    out.append(data.substr(0, last.next));
    if (last.end == last.next) out.append(eol);
    out.append(key).append("=").append(value).append(own_eol);
    out.append(data.substr(last.next));
  } else {
    out.append(data);
    if (!data.empty() && data.back() != '\n' && data.back() != '\r') out.append(eol);
    out.append("[").append(section).append("]").append(eol);
    out.append(key).append("=").append(value).append(eol);
  }
  return out;
}

}  // namespace tz
