#include "profile/whole_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <string>
#include <system_error>
#include <utility>

#include "platform/error_cause.h"

namespace tz {
namespace {

[[noreturn]] void ThrowErrno(int err, const char* what) {
  throw std::system_error(err, std::generic_category(), what);
}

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
// crash halfway; only where a new file cannot take the old one's place.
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

// The names of the extended attributes of `fd`, each ended by a NUL; empty where
// the file system keeps none. Nothing when they cannot be listed.
std::optional<std::string> AttributeNames(int fd) {
  std::string names;
  for (;;) {
    ssize_t size = ::flistxattr(fd, nullptr, 0);
    if (size < 0) {
      if (errno == ENOTSUP) return std::string();
      return std::nullopt;
    }
    names.resize(static_cast<size_t>(size));
    if (size == 0) return names;
    ssize_t got = ::flistxattr(fd, names.data(), names.size());
    if (got >= 0) {
      names.resize(static_cast<size_t>(got));
      return names;
    }
    if (errno != ERANGE) return std::nullopt;  // ERANGE: one was added meanwhile
  }
}

std::optional<std::string> AttributeValue(int fd, const char* name) {
  std::string value;
  for (;;) {
    ssize_t size = ::fgetxattr(fd, name, nullptr, 0);
    if (size < 0) return std::nullopt;
    value.resize(static_cast<size_t>(size));
    ssize_t got = ::fgetxattr(fd, name, value.data(), value.size());
    if (got >= 0) {
      value.resize(static_cast<size_t>(got));
      return value;
    }
    if (errno != ERANGE) return std::nullopt;
  }
}

// Gives the new file `to` the owner, mode, extended attributes and POSIX ACLs (kept
// as the attributes system.posix_acl_*) of the old file `from`. False when the owner
// or an attribute cannot be given; a mode the file system refuses to set is let be,
// as the new file was made with no more permissions than the old.
bool TakeOverAttributes(int from, int to, const struct stat& old) {
  struct stat now {};
  if (::fstat(to, &now) != 0) return false;
  // First the owner: a change of owner clears the set-user-ID bits.
  if (now.st_uid != old.st_uid || now.st_gid != old.st_gid) {
    // Only a privileged writer may give the file to another user; anyone may give
    // it a group of their own.
    if (::fchown(to, old.st_uid, old.st_gid) != 0 &&
        (now.st_uid != old.st_uid || ::fchown(to, static_cast<uid_t>(-1), old.st_gid) != 0)) {
      return false;
    }
  }
  if (::fstat(to, &now) != 0) return false;
  if ((now.st_mode & 07777) != (old.st_mode & 07777)) (void)::fchmod(to, old.st_mode & 07777);
  std::optional<std::string> names = AttributeNames(from);
  if (!names) return false;
  for (size_t at = 0; at < names->size();) {
    const char* name = names->data() + at;
    at += std::char_traits<char>::length(name) + 1;
    std::optional<std::string> value = AttributeValue(from, name);
    if (!value) {
      if (errno == ENODATA) continue;  // removed meanwhile
      return false;
    }
    // One the new file has already, such as a security label, needs no setting.
    if (AttributeValue(to, name) == value) continue;
    if (::fsetxattr(to, name, value->data(), value->size(), 0) != 0) return false;
  }
  return true;
}

}  // namespace

std::optional<FileContents> ReadWholeFile(const std::string& path) {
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
  if (!S_ISREG(file.st.st_mode)) throw std::system_error(NotAFileError(file.st.st_mode), "read");
  // The size the file has now is read in place. Whatever follows it, the end of the
  // file or what another program appended meanwhile, is read into a spill buffer and
  // appended: the string then grows as it reads, and no room is cleared for a read
  // that finds the end.
  std::string& bytes = file.bytes;
  bytes.resize(static_cast<size_t>(file.st.st_size));
  size_t used = 0;
  char spill[16384];
  for (;;) {
    const bool inPlace = used < bytes.size();
    char* into = inPlace ? bytes.data() + used : spill;
    const size_t room = inPlace ? bytes.size() - used : sizeof spill;
    ssize_t n = ::read(fd.get(), into, room);
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowErrno(errno, "read");
    }
    if (n == 0) break;
    if (!inPlace) bytes.append(spill, static_cast<size_t>(n));
    used += static_cast<size_t>(n);
  }
  bytes.resize(used);
  return file;
}

std::string WriteTarget(const std::string& path) {
  // As many links as the kernel follows in one path before it gives ELOOP.
  constexpr int kMaxLinks = 40;
  std::string current = path;
  for (int followed = 0; followed <= kMaxLinks; ++followed) {
    struct stat st;
    if (::lstat(current.c_str(), &st) != 0) {
      // Nothing there: the file to create, also at the end of a dangling link.
      if (errno == ENOENT) return current;
      ThrowErrno(errno, "lstat");
    }
    if (!S_ISLNK(st.st_mode)) return current;
    std::string link(static_cast<size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
    ssize_t n = ::readlink(current.c_str(), link.data(), link.size());
    if (n < 0) ThrowErrno(errno, "readlink");
    // A link changed while being read; the next round reads it again.
    if (static_cast<size_t>(n) == link.size()) continue;
    link.resize(static_cast<size_t>(n));
    // A relative link is relative to the folder holding it.
    current = link.starts_with('/') ? link : SplitPath(current).first + "/" + link;
  }
  ThrowErrno(ELOOP, "readlink");
}

void ReplaceFile(const std::string& target, std::string_view bytes, const struct stat* old) {
  // An existing file must itself be writable, as it must be for the Windows
  // functions; a rename would otherwise replace a read-only file.
  Fd existing(old != nullptr ? ::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK)
                             : -1);
  if (old != nullptr && existing.get() < 0) ThrowErrno(errno, "open");
  // A rename would part the file from its other names.
  if (old != nullptr && old->st_nlink > 1) {
    RewriteInPlace(existing.get(), bytes);
    return;
  }
  auto [folder, base] = SplitPath(target);
  RemoveStaleTemps(folder, base);
  static std::atomic<unsigned> counter{0};
  std::string temp;
  int raw = -1;
  // The old file's permissions less the umask, so that the new file is never open
  // to more users than the old one, even where its mode cannot be set afterwards;
  // 0666 less the umask for a new file, as any new file gets.
  const mode_t mode = old != nullptr ? old->st_mode & 0777 : 0666;
  for (int attempt = 0; attempt < 100 && raw < 0; ++attempt) {
    temp = folder + "/." + base + "." + std::to_string(::getpid()) + "." +
           std::to_string(counter++) + ".tmp";
    raw = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, mode);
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
    if (old != nullptr && !TakeOverAttributes(existing.get(), fd.get(), *old)) {
      // The new file cannot be made the old one's equal; the old one, rewritten,
      // keeps all it has.
      fd.Close();
      ::unlink(temp.c_str());
      RewriteInPlace(existing.get(), bytes);
      return;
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

}  // namespace tz
