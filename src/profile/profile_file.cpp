#include "profile/profile_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "platform/text.h"
#include "profile/cp932.h"

namespace tz {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr size_t kNone = std::string_view::npos;

enum class Encoding { kCp932, kUtf8 };

[[noreturn]] void ThrowErrno(int err, const char* what) {
  throw std::system_error(err, std::generic_category(), what);
}

// ---- Text rules -------------------------------------------------------------------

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

std::string_view BeforeNul(std::string_view s) { return s.substr(0, s.find('\0')); }

std::string_view NameOf(std::string_view raw) { return Trim(BeforeNul(raw)); }

std::string_view ValueOf(std::string_view raw) {
  std::string_view v = Trim(BeforeNul(raw));
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
    v = v.substr(1, v.size() - 2);
  }
  return v;
}

// The bytes of the character at i. In UTF-8 every ASCII byte is a character of its
// own, so only code page 932 pairs need stepping over.
size_t CharWidth(std::string_view s, size_t i, Encoding enc) {
  if (enc == Encoding::kCp932 && Cp932IsLeadByte(s[i]) && i + 1 < s.size() &&
      Cp932IsTrailByte(s[i + 1])) {
    return 2;
  }
  return 1;
}

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Folding byte by byte would take the trail byte of 帰 (8B 41) for "A" and match
// 蟻 (8B 61); double-byte characters must match exactly.
bool NamesEqual(std::string_view a, std::string_view b, Encoding enc) {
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
size_t LastCloseBracket(std::string_view s, Encoding enc) {
  size_t found = kNone;
  for (size_t i = 0; i < s.size();) {
    if (s[i] == ']') found = i;
    i += CharWidth(s, i, enc);
  }
  return found;
}

// The longest start of `s` that fits in `limit` bytes without splitting a pair.
std::string_view FitInto(std::string_view s, size_t limit) {
  if (s.size() <= limit) return s;
  size_t i = 0;
  while (i < s.size()) {
    size_t w = CharWidth(s, i, Encoding::kCp932);
    if (i + w > limit) break;
    i += w;
  }
  return s.substr(0, i);
}

// ---- Lines ------------------------------------------------------------------------

struct Line {
  size_t begin;  // first byte of the content
  size_t end;    // first byte of the line end, or the end of the data
  size_t next;   // first byte of the next line
};

Line LineAt(std::string_view data, size_t pos) {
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

Parsed ParseLine(std::string_view line, Encoding enc) {
  std::string_view t = TrimFront(line);
  if (!t.empty() && t.front() == '[') {
    size_t close = LastCloseBracket(t, enc);
    if (close != kNone) return {Kind::kHeader, NameOf(t.substr(1, close - 1)), kNone};
  }
  size_t eq = line.find('=');
  if (eq != kNone) return {Kind::kKey, NameOf(line.substr(0, eq)), eq};
  return {};
}

bool IsBlankLine(std::string_view line) { return TrimFront(line).empty(); }

// Where a key stands in a file, or where it would go.
struct Place {
  bool section_found = false;
  bool key_found = false;
  Line key_line{};            // when key_found
  size_t equals = 0;          // when key_found: the "=" of the key line, in the data
  std::string_view value;     // when key_found: the value as read
  std::optional<Line> last;   // when section_found: its last non-blank line
};

Place Locate(std::string_view data, size_t start, Encoding enc, std::string_view section,
             std::string_view key) {
  Place place;
  for (size_t pos = start; pos < data.size();) {
    Line line = LineAt(data, pos);
    pos = line.next;
    std::string_view text = data.substr(line.begin, line.end - line.begin);
    Parsed parsed = ParseLine(text, enc);
    if (parsed.kind == Kind::kHeader) {
      // Only the first section of a name counts: the next header ends the search.
      if (place.section_found) break;
      if (NamesEqual(parsed.name, section, enc)) {
        place.section_found = true;
        place.last = line;
      }
      continue;
    }
    if (!place.section_found) continue;
    if (!IsBlankLine(text)) place.last = line;
    if (parsed.kind == Kind::kKey && NamesEqual(parsed.name, key, enc)) {
      place.key_found = true;
      place.key_line = line;
      place.equals = line.begin + parsed.equals;
      place.value = ValueOf(text.substr(parsed.equals + 1));
      break;
    }
  }
  return place;
}

// ---- Files ------------------------------------------------------------------------

class Fd {
 public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  // Closes now, for callers that must know whether the close succeeded.
  int Close() {
    int r = ::close(fd_);
    fd_ = -1;
    return r;
  }

 private:
  int fd_;
};

struct FileContents {
  std::string bytes;
  struct stat st;
};

// The whole file, or nothing when it does not exist. A missing folder on the way
// (ENOTDIR included) means a missing file, as it does for the Windows functions.
std::optional<FileContents> ReadWhole(const std::string& path) {
  // O_NONBLOCK: a FIFO put at the path must not hang the program in open().
  Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (fd.get() < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
    ThrowErrno(errno, "open");
  }
  FileContents file;
  if (::fstat(fd.get(), &file.st) != 0) ThrowErrno(errno, "fstat");
  if (S_ISDIR(file.st.st_mode)) ThrowErrno(EISDIR, "read");
  // A device or FIFO could deliver bytes without end; a profile is a regular file.
  if (!S_ISREG(file.st.st_mode)) ThrowErrno(EINVAL, "read");
  file.bytes.resize(static_cast<size_t>(file.st.st_size));
  size_t used = 0;
  for (;;) {
    if (used == file.bytes.size()) file.bytes.resize(used + 65536);  // it grew meanwhile
    ssize_t n = ::read(fd.get(), file.bytes.data() + used, file.bytes.size() - used);
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowErrno(errno, "read");
    }
    if (n == 0) break;
    used += static_cast<size_t>(n);
  }
  file.bytes.resize(used);
  return file;
}

void WriteAll(int fd, std::string_view bytes, off_t offset) {
  while (!bytes.empty()) {
    ssize_t n = ::pwrite(fd, bytes.data(), bytes.size(), offset);
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowErrno(errno, "write");
    }
    bytes.remove_prefix(static_cast<size_t>(n));
    offset += n;
  }
}

// The file a write is meant for: a symbolic link is written through, so that the link
// stays and its target gets the value. A link to nothing fails (ENOENT).
std::string WriteTarget(const std::string& path) {
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0) {
    if (errno == ENOENT) return path;
    ThrowErrno(errno, "lstat");
  }
  if (!S_ISLNK(st.st_mode)) return path;
  char* resolved = ::realpath(path.c_str(), nullptr);
  if (resolved == nullptr) ThrowErrno(errno, "realpath");
  std::string target(resolved);
  std::free(resolved);
  return target;
}

std::pair<std::string, std::string> SplitPath(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {".", path};
  return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

void SyncFolder(const std::string& folder) {
  Fd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.get() >= 0) ::fsync(fd.get());  // the rename is done; this only hastens it
}

// Rewrites the existing file through `fd`, opened for writing. Not safe against a
// crash halfway; only for a folder that allows no new file beside the old.
void RewriteInPlace(int fd, std::string_view bytes) {
  // Claim the room first: a full disk or a file-size limit then refuses the write
  // before a byte of the old file is overwritten.
  struct stat st {};
  if (::fstat(fd, &st) != 0) ThrowErrno(errno, "fstat");
  if (static_cast<off_t>(bytes.size()) > st.st_size) {
    int err = ::posix_fallocate(fd, 0, static_cast<off_t>(bytes.size()));
    if (err != 0) {
      (void)::ftruncate(fd, st.st_size);
      ThrowErrno(err, "posix_fallocate");
    }
  }
  WriteAll(fd, bytes, 0);
  if (::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0) ThrowErrno(errno, "ftruncate");
  if (::fsync(fd) != 0) ThrowErrno(errno, "fsync");
}

// A save killed between writing its temporary file and renaming it leaves the file
// behind; the next save removes those of processes that no longer run.
void RemoveStaleTemps(const std::string& folder, const std::string& base) {
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return;
  const std::string prefix = "." + base + ".";
  while (const dirent* entry = ::readdir(dir)) {
    std::string_view name = entry->d_name;
    if (!name.starts_with(prefix) || !name.ends_with(".tmp")) continue;
    std::string_view rest = name.substr(prefix.size(), name.size() - prefix.size() - 4);
    size_t dot = rest.find('.');
    if (dot == 0 || dot == std::string_view::npos) continue;
    std::string_view pid = rest.substr(0, dot);
    std::string_view count = rest.substr(dot + 1);
    auto digits = [](std::string_view t) {
      return !t.empty() && t.size() < 10 && t.find_first_not_of("0123456789") == t.npos;
    };
    if (!digits(pid) || !digits(count)) continue;
    pid_t owner = static_cast<pid_t>(std::stol(std::string(pid)));
    if (owner == ::getpid()) continue;
    if (::kill(owner, 0) != 0 && errno == ESRCH) ::unlinkat(::dirfd(dir), entry->d_name, 0);
  }
  ::closedir(dir);
}

// Replaces the file's contents so that a reader sees either the old file or the new
// one, never a part: the new file is written in full beside the old, flushed, given
// the old one's permissions and owner, and renamed over it.
void ReplaceFile(const std::string& target, std::string_view bytes, const struct stat* old) {
  // An existing file must itself be writable, as it must be for the Windows
  // functions; a rename would otherwise replace a read-only file.
  Fd existing(old != nullptr
                  ? ::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK)
                  : -1);
  if (old != nullptr && existing.get() < 0) ThrowErrno(errno, "open");
  auto [folder, base] = SplitPath(target);
  RemoveStaleTemps(folder, base);
  static std::atomic<unsigned> counter{0};
  std::string temp;
  int raw = -1;
  for (int attempt = 0; attempt < 100 && raw < 0; ++attempt) {
    temp = folder + "/." + base + "." + std::to_string(::getpid()) + "." +
           std::to_string(counter++) + ".tmp";
    // 0666 less the umask: a new file gets the permissions any new file would get.
    raw = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
    if (raw < 0 && errno != EEXIST) break;
  }
  if (raw < 0) {
    int err = errno;
    if (old == nullptr) ThrowErrno(err, "open");
    RewriteInPlace(existing.get(), bytes);
    return;
  }
  Fd fd(raw);
  try {
    WriteAll(fd.get(), bytes, 0);
    if (old != nullptr) {
      if (::fchmod(fd.get(), old->st_mode & 07777) != 0) ThrowErrno(errno, "fchmod");
      // Only a privileged writer can give the file back to another owner; for anyone
      // else the owner is the writer already, and a refusal changes nothing.
      if (::fchown(fd.get(), old->st_uid, old->st_gid) != 0) {
        (void)::fchown(fd.get(), static_cast<uid_t>(-1), old->st_gid);
      }
    }
    if (::fsync(fd.get()) != 0) ThrowErrno(errno, "fsync");
    if (fd.Close() != 0) ThrowErrno(errno, "close");
    if (::rename(temp.c_str(), target.c_str()) != 0) ThrowErrno(errno, "rename");
  } catch (...) {
    ::unlink(temp.c_str());
    throw;
  }
  SyncFolder(folder);
}

// The line end of the file's first line, for the lines a write adds; CR LF where the
// file has none yet.
std::string_view LineEndOf(std::string_view data, size_t start) {
  Line first = LineAt(data, start);
  if (first.end == first.next) return "\r\n";
  return data.substr(first.end, first.next - first.end);
}

}  // namespace

std::string ReadProfileString(const std::string& path, std::string_view section,
                              std::string_view key, std::string_view def,
                              std::size_t bufferSize) {
  if (bufferSize == 0) return {};
  const size_t limit = bufferSize - 1;
  section = NameOf(section);
  key = NameOf(key);
  if (std::optional<FileContents> file = ReadWhole(path)) {
    std::string_view data = file->bytes;
    if (data.starts_with(kUtf8Bom)) {
      std::string section8 = ToUtf8(TextFromCp932(section));
      std::string key8 = ToUtf8(TextFromCp932(key));
      Place place = Locate(data, kUtf8Bom.size(), Encoding::kUtf8, section8, key8);
      if (place.key_found) {
        // Converted before the cut, so the limit is counted in code page 932 bytes
        // as for any other file.
        std::string value = Cp932FromText(FromUtf8(place.value));
        return std::string(FitInto(value, limit));
      }
    } else {
      Place place = Locate(data, 0, Encoding::kCp932, section, key);
      if (place.key_found) return std::string(FitInto(place.value, limit));
    }
  }
  def = BeforeNul(def);
  while (!def.empty() && def.back() == ' ') def.remove_suffix(1);
  return std::string(FitInto(def, limit));
}

void WriteProfileString(const std::string& path, std::string_view section,
                        std::string_view key, std::string_view value) {
  if (path.empty()) ThrowErrno(ENOENT, "open");  // no file can be meant
  section = NameOf(section);
  key = NameOf(key);
  value = BeforeNul(value);

  const std::string target = WriteTarget(path);
  std::optional<FileContents> file = ReadWhole(target);
  std::string_view data = file ? std::string_view(file->bytes) : std::string_view();

  // A UTF-8 file stays UTF-8: the names and the value go in as UTF-8, so that the
  // file never mixes two encodings and reads back the value written. (Characters
  // missing from code page 932 were lost already, as they are for the A-functions.)
  const bool utf8 = data.starts_with(kUtf8Bom);
  const Encoding enc = utf8 ? Encoding::kUtf8 : Encoding::kCp932;
  const size_t start = utf8 ? kUtf8Bom.size() : 0;
  std::string section_bytes(section), key_bytes(key), value_bytes(value);
  if (utf8) {
    section_bytes = ToUtf8(TextFromCp932(section));
    key_bytes = ToUtf8(TextFromCp932(key));
    value_bytes = ToUtf8(TextFromCp932(value));
  }

  Place place = Locate(data, start, enc, section_bytes, key_bytes);
  const std::string_view eol = LineEndOf(data, start);
  std::string out;
  if (place.key_found) {
    // Nothing to do when the file reads as the value already: the file is left
    // alone, its time stamps too.
    if (place.value == ValueOf(value_bytes)) return;
    // Only the value is replaced; the key as spelt in the file, the blanks around
    // the "=" and the line end stay.
    size_t from = place.equals + 1;
    std::string_view rest = data.substr(from, place.key_line.end - from);
    size_t lead = rest.size() - TrimFront(rest).size();
    if (lead < rest.size() && rest[lead] != '\0') from += lead;
    out.reserve(data.size() + value_bytes.size());
    out.append(data.substr(0, from));
    out.append(value_bytes);
    out.append(data.substr(place.key_line.end));
  } else if (place.section_found) {
    // After the section's last non-blank line, so that a blank line before the
    // next section stays where it is.
    // The new line ends as the line before it does: a lone CR taken from elsewhere
    // would join the LF of a following blank line into one line end.
    const Line& last = *place.last;
    const std::string_view own_eol =
        last.end == last.next ? eol : data.substr(last.end, last.next - last.end);
    out.append(data.substr(0, last.next));
    if (last.end == last.next) out.append(eol);
    out.append(key_bytes).append("=").append(value_bytes).append(own_eol);
    out.append(data.substr(last.next));
  } else {
    out.append(data);
    if (data.size() > start && data.back() != '\n' && data.back() != '\r') out.append(eol);
    out.append("[").append(section_bytes).append("]").append(eol);
    out.append(key_bytes).append("=").append(value_bytes).append(eol);
  }
  ReplaceFile(target, out, file ? &file->st : nullptr);
}

}  // namespace tz
