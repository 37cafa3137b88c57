// Whether another copy of the program runs for the same user from the same folder.
// The lock is a name in the kernel's abstract socket namespace: it needs no file,
// and the kernel drops it with the process, so a copy that crashed blocks nothing.
// The same socket is the channel by which a second start speaks to the holder.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tz {

class InstanceLock {
 public:
  InstanceLock() = default;
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  // The lock's name for a program folder: one per user and per folder.
  static std::string NameFor(const std::string& programFolder);

  // Takes the name. False when another process holds it; true when this one does
  // now, and also when the system cannot tell, so that a start is never refused
  // for a reason other than a running copy.
  bool Acquire(const std::string& name);
  void Release();
  bool Held() const { return fd_ >= 0; }

  // Sends one short message to the holder of the name; false when it could not be
  // sent (no holder, or a holder too busy to take it). Never waits.
  static bool SendToHolder(const std::string& name, std::string_view message);
  // The socket that becomes readable when a message has come; -1 when not held.
  int Fd() const { return fd_; }
  // The messages that have come, without waiting; those of other users, who can
  // reach an abstract name too, are dropped unread.
  std::vector<std::string> Receive();

 private:
  int fd_ = -1;
};

}  // namespace tz
