#include "platform/day_watch.h"

#include <poll.h>
#include <stdlib.h>
#include <time.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "support/files.h"
#include "support/temp_folder.h"

namespace tz {
namespace {

namespace fs = std::filesystem;

// Sets TZ for one test and puts it back.
class ZoneScope {
 public:
  explicit ZoneScope(const char* zone) {
    if (const char* old = getenv("TZ")) old_ = old, hadOld_ = true;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~ZoneScope() {
    if (hadOld_) setenv("TZ", old_.c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }

 private:
  std::string old_;
  bool hadOld_ = false;
};

std::time_t Utc(int year, int month, int day, int hour, int minute) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  return timegm(&t);
}

TEST(NextLocalMidnightTest, IsTheNextDaysStartInTheZone) {
  if (!fs::exists("/usr/share/zoneinfo/Asia/Tokyo")) GTEST_SKIP() << "no time zone data";
  struct Case {
    const char* zone;
    std::time_t now;
    std::time_t midnight;
  } cases[] = {
      {"Asia/Tokyo", Utc(2026, 5, 10, 3, 0), Utc(2026, 5, 10, 15, 0)},
      {"Asia/Tokyo", Utc(2026, 5, 10, 14, 59), Utc(2026, 5, 10, 15, 0)},
      {"Asia/Tokyo", Utc(2026, 5, 10, 15, 0), Utc(2026, 5, 11, 15, 0)},
      {"UTC", Utc(2026, 12, 31, 23, 59), Utc(2027, 1, 1, 0, 0)},
      {"UTC", Utc(2028, 2, 28, 12, 0), Utc(2028, 2, 29, 0, 0)},
      // The night the clocks go forward at midnight: the day starts at 01:00.
      {"America/Havana", Utc(2026, 3, 7, 12, 0), Utc(2026, 3, 8, 5, 0)},
      // A day of 25 hours, clocks back at 02:00: the next midnight is 25 hours on.
      {"Europe/Berlin", Utc(2026, 10, 24, 22, 0), Utc(2026, 10, 25, 23, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.zone) + " " + std::to_string(c.now));
    ZoneScope zone(c.zone);
    EXPECT_EQ(NextLocalMidnight(c.now), c.midnight);
  }
}

TEST(DayWatchTest, ZoneFileIsTheOneTheLibraryReads) {
  struct Case {
    const char* tz;  // nullptr: unset
    const char* file;
  } cases[] = {
      {nullptr, "/etc/localtime"},
      {"", "/etc/localtime"},
      {":/home/u/zone", "/home/u/zone"},
      {"/home/u/zone", "/home/u/zone"},
      {"Asia/Tokyo", "/usr/share/zoneinfo/Asia/Tokyo"},
      {":Asia/Tokyo", "/usr/share/zoneinfo/Asia/Tokyo"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tz ? c.tz : "(unset)");
    ZoneScope zone("UTC");
    if (c.tz) setenv("TZ", c.tz, 1);
    else unsetenv("TZ");
    EXPECT_EQ(DayWatch::ZoneFile(), c.file);
  }
}

// Whether the watch's descriptor becomes readable within a deadline.
bool Wakes(const DayWatch& watch, int deadlineMs) {
  pollfd p{watch.Fd(), POLLIN, 0};
  return poll(&p, 1, deadlineMs) == 1;
}

// A change of the zone wakes the loop, whether the file is replaced (a new link
// renamed over it, as tools change the zone) or rewritten in place; another file
// of its folder wakes it too, but tells of no change. Otherwise it stays quiet.
TEST(DayWatchTest, TheZoneFilesChangeWakesTheLoop) {
  testing::TempFolder folder;
  const std::string zone = folder.File("localtime");
  testing::WriteFile(zone, "first");
  DayWatch watch(zone);
  ASSERT_GE(watch.Fd(), 0);
  EXPECT_FALSE(Wakes(watch, 0));
  EXPECT_FALSE(watch.Consume());

  struct Step {
    const char* what;
    void (*act)(const testing::TempFolder&);
    bool changed;
  } steps[] = {
      {"rewritten in place",
       [](const testing::TempFolder& f) { testing::WriteFile(f.File("localtime"), "second"); },
       true},
      {"a link renamed over it",
       [](const testing::TempFolder& f) {
         testing::WriteFile(f.File("other-zone"), "third");
         fs::create_symlink(f.File("other-zone"), f.File("new-link"));
         fs::rename(f.File("new-link"), f.File("localtime"));
       },
       true},
      {"rewritten in place after the rename",
       [](const testing::TempFolder& f) { testing::WriteFile(f.File("other-zone"), "fourth"); },
       true},
      {"another file of the folder",
       [](const testing::TempFolder& f) { testing::WriteFile(f.File("resolv.conf"), "x"); }, false},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.act(folder);
    ASSERT_TRUE(Wakes(watch, 5000));
    EXPECT_EQ(watch.Consume(), step.changed);
    EXPECT_FALSE(Wakes(watch, 0));
  }
}

// A set of the system clock (by the user, by NTP, or as the clock is put right after
// a suspend) wakes the loop, each time, also after the watch has set its timer
// again. The clock is set to the time it shows: other programs share it.
TEST(DayWatchTest, ASetOfTheClockWakesTheLoop) {
  testing::TempFolder folder;
  const std::string zone = folder.File("localtime");
  testing::WriteFile(zone, "zone");
  DayWatch watch(zone);
  ASSERT_GE(watch.Fd(), 0);
  for (const char* round : {"the first set", "a set after the timer was set again"}) {
    SCOPED_TRACE(round);
    ASSERT_FALSE(Wakes(watch, 0));
    timespec now{};
    ASSERT_EQ(clock_gettime(CLOCK_REALTIME, &now), 0);
    if (clock_settime(CLOCK_REALTIME, &now) != 0) {
      if (errno == EPERM)
        GTEST_SKIP() << "this process may not set the system clock (CAP_SYS_TIME)";
      FAIL() << "clock_settime: " << std::strerror(errno);
    }
    ASSERT_TRUE(Wakes(watch, 5000));
    EXPECT_TRUE(watch.Consume());
  }
  EXPECT_FALSE(Wakes(watch, 0));
}

}  // namespace
}  // namespace tz
