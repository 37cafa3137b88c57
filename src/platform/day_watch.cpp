#include "platform/day_watch.h"

#include <sys/epoll.h>
#include <sys/inotify.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace tz {
namespace {

void Add(int epoll, int fd) {
  epoll_event event{};
  event.events = EPOLLIN;
  event.data.fd = fd;
  epoll_ctl(epoll, EPOLL_CTL_ADD, fd, &event);
}

std::pair<std::string, std::string> FolderAndName(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {".", path};
  return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

}  // namespace

std::time_t NextLocalMidnight(std::time_t now) {
  std::tm day{};
  localtime_r(&now, &day);
  day.tm_mday += 1;
  day.tm_hour = day.tm_min = day.tm_sec = 0;
  day.tm_isdst = -1;
  // Where a change of the clocks skips midnight, mktime gives the first time after it.
  return std::mktime(&day);
}

std::string DayWatch::ZoneFile() {
  const char* tz = std::getenv("TZ");
  if (!tz || !*tz) return "/etc/localtime";
  std::string name = tz[0] == ':' ? tz + 1 : tz;
  if (name.empty()) return "/etc/localtime";
  if (name[0] == '/') return name;
  const char* folder = std::getenv("TZDIR");
  return std::string(folder && *folder ? folder : "/usr/share/zoneinfo") + "/" + name;
}

DayWatch::DayWatch() : DayWatch(ZoneFile()) {}

DayWatch::DayWatch(std::string zoneFile) : zoneFile_(std::move(zoneFile)) {
  epoll_ = epoll_create1(EPOLL_CLOEXEC);
  if (epoll_ < 0) return;
  timer_ = timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC);
  if (timer_ >= 0) Add(epoll_, timer_);
  notify_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (notify_ >= 0) Add(epoll_, notify_);
  tzset();
  ArmMidnight();
  WatchZone();
}

DayWatch::~DayWatch() {
  for (int fd : {timer_, notify_, epoll_})
    if (fd >= 0) close(fd);
}

void DayWatch::ArmMidnight() {
  if (timer_ < 0) return;
  // An absolute time on the real-time clock, cancelled when that clock is set: the
  // timer then wakes the loop at once, with ECANCELED, and a resume from a suspend
  // sets the clock too.
  itimerspec at{};
  at.it_value.tv_sec = NextLocalMidnight(std::time(nullptr));
  timerfd_settime(timer_, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &at, nullptr);
}

void DayWatch::WatchZone() {
  if (notify_ < 0) return;
  // The folder for the file's replacement (how the zone is changed: a new link or
  // file renamed over it), the file itself for a rewrite in place.
  auto [folder, name] = FolderAndName(zoneFile_);
  if (folderWatch_ < 0)
    folderWatch_ = inotify_add_watch(
        notify_, folder.c_str(), IN_CREATE | IN_MOVED_TO | IN_DELETE | IN_MOVED_FROM | IN_ONLYDIR);
  // The same file keeps its watch; a new one gets its own, and the old file's watch
  // goes with that file.
  fileWatch_ = inotify_add_watch(notify_, zoneFile_.c_str(), IN_CLOSE_WRITE | IN_MODIFY);
}

bool DayWatch::Consume() {
  if (epoll_ < 0) return false;
  bool changed = false;
  if (timer_ >= 0) {
    uint64_t expirations = 0;
    // ECANCELED: the clock was set; EAGAIN: the timer has not run out.
    if (read(timer_, &expirations, sizeof expirations) > 0 || errno == ECANCELED) changed = true;
  }
  if (notify_ >= 0) {
    std::string name = FolderAndName(zoneFile_).second;
    alignas(inotify_event) char buffer[4096];
    for (ssize_t n; (n = read(notify_, buffer, sizeof buffer)) > 0;) {
      for (char* at = buffer; at < buffer + n;) {
        auto* event = reinterpret_cast<inotify_event*>(at);
        bool onFile = event->wd == fileWatch_ && fileWatch_ >= 0 && !(event->mask & IN_IGNORED);
        bool onName = event->wd == folderWatch_ && event->len > 0 && name == event->name;
        if (onFile || onName) changed = true;
        at += sizeof(inotify_event) + event->len;
      }
    }
  }
  if (changed) {
    tzset();
    WatchZone();
  }
  ArmMidnight();
  return changed;
}

}  // namespace tz
