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

namespace {

struct AbstractAddress {
  sockaddr_un address{};
  socklen_t size = 0;
};

AbstractAddress AddressOf(const std::string& name) {
  AbstractAddress a;
  a.address.sun_family = AF_UNIX;
  // A leading NUL puts the name in the abstract namespace; the rest is not
  // NUL-terminated, its length comes from the address size.
  size_t length = std::min(name.size(), sizeof a.address.sun_path - 1);
  std::memcpy(a.address.sun_path + 1, name.data(), length);
  a.size = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + length);
  return a;
}

// Longer messages are cut here; none of the program's is near it.
constexpr size_t kMessageLimit = 1024;

}  // namespace

bool InstanceLock::Acquire(const std::string& name) {
  if (fd_ >= 0) return true;
  AbstractAddress a = AddressOf(name);
  int fd = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return true;
  if (bind(fd, reinterpret_cast<const sockaddr*>(&a.address), a.size) != 0) {
    int error = errno;
    close(fd);
    return error != EADDRINUSE;
  }
  // Each message then carries its sender's user, which the kernel vouches for.
  int on = 1;
  setsockopt(fd, SOL_SOCKET, SO_PASSCRED, &on, sizeof on);
  fd_ = fd;
  return true;
}

bool InstanceLock::SendToHolder(const std::string& name, std::string_view message) {
  AbstractAddress a = AddressOf(name);
  int fd = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return false;
  ssize_t sent = sendto(fd, message.data(), std::min(message.size(), kMessageLimit), MSG_NOSIGNAL,
                        reinterpret_cast<const sockaddr*>(&a.address), a.size);
  close(fd);
  return sent >= 0;
}

std::vector<std::string> InstanceLock::Receive() {
  std::vector<std::string> messages;
  if (fd_ < 0) return messages;
  for (;;) {
    char data[kMessageLimit];
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(ucred))];
    iovec part{data, sizeof data};
    msghdr header{};
    header.msg_iov = &part;
    header.msg_iovlen = 1;
    header.msg_control = control;
    header.msg_controllen = sizeof control;
    ssize_t n = recvmsg(fd_, &header, MSG_DONTWAIT | MSG_CMSG_CLOEXEC);
    if (n < 0) {
      if (errno == EINTR) continue;
      break;  // nothing more, for now
    }
    bool ours = false;
    for (cmsghdr* c = CMSG_FIRSTHDR(&header); c; c = CMSG_NXTHDR(&header, c)) {
      if (c->cmsg_level != SOL_SOCKET || c->cmsg_type != SCM_CREDENTIALS) continue;
      ucred sender;
      std::memcpy(&sender, CMSG_DATA(c), sizeof sender);
      ours = sender.uid == getuid();
    }
    if (ours) messages.emplace_back(data, static_cast<size_t>(n));
  }
  return messages;
}

void InstanceLock::Release() {
  if (fd_ < 0) return;
  close(fd_);
  fd_ = -1;
}

}  // namespace tz
