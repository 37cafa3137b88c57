#include "profile/whole_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <string>
#include <system_error>
#include <utility>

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


}  // namespace tz
