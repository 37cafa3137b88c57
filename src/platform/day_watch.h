// When today may have become another day without any input: at local midnight, when
// the system clock is set (also as it is put right after a suspend), and when the
// time zone changes. One descriptor for an event loop, which is quiet in between:
// no polling, no other timer.
#pragma once

#include <ctime>
#include <string>

namespace tz {

class DayWatch {
 public:
  // Watches the zone file that the C library reads: the one TZ names, or
  // /etc/localtime. Fd() is -1 where the system has none of the means.
  DayWatch();
  // Watches `zoneFile` as the time zone's file.
  explicit DayWatch(std::string zoneFile);
  ~DayWatch();
  DayWatch(const DayWatch&) = delete;
  DayWatch& operator=(const DayWatch&) = delete;

  // Readable when the day may have changed.
  int Fd() const { return epoll_; }
  // Takes what made Fd() readable and watches for the next time: the zone is read
  // afresh and the timer set to the midnight after now. True when the day may have
  // changed, false when the wake-up told of nothing (another file of the zone's
  // folder).
  bool Consume();

  // The zone file that the C library reads for the environment's TZ.
  static std::string ZoneFile();

 private:
  void ArmMidnight();
  void WatchZone();

  std::string zoneFile_;
  int epoll_ = -1;
  int timer_ = -1;
  int notify_ = -1;
  int folderWatch_ = -1;
  int fileWatch_ = -1;
};

// The first local midnight after `now`, in the C library's current time zone.
std::time_t NextLocalMidnight(std::time_t now);

}  // namespace tz
