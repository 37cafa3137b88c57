#include "platform/instance_lock.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace tz {

InstanceLock::~InstanceLock() { Release(); }

std::string InstanceLock::NameFor(const std::string& programFolder) {
  // FNV-1a: the folder only needs a short, stable tag; collisions between two
  // folders of one user are too unlikely to matter.
  uint64_t hash = 0xcbf29ce484222325ULL;
  for (unsigned char c : programFolder) {
    hash ^= c;
    hash *= 0x100000001b3ULL;
  }
  char name[64];
  std::snprintf(name, sizeof name, "tezuca-%u-%016llx", static_cast<unsigned>(getuid()),
                static_cast<unsigned long long>(hash));
  return name;
}

bool InstanceLock::Acquire(const std::string& name) {
  if (fd_ >= 0) return true;
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // A leading NUL puts the name in the abstract namespace; the rest is not
  // NUL-terminated, its length comes from the address size.
  size_t length = std::min(name.size(), sizeof address.sun_path - 1);
  std::memcpy(address.sun_path + 1, name.data(), length);
  socklen_t size = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + length);

  int fd = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return true;
  if (bind(fd, reinterpret_cast<const sockaddr*>(&address), size) != 0) {
    int error = errno;
    close(fd);
    return error != EADDRINUSE;
  }
  fd_ = fd;
  return true;
}

void InstanceLock::Release() {
  if (fd_ < 0) return;
  close(fd_);
  fd_ = -1;
}

}  // namespace tz
