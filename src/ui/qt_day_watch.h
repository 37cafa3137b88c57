// The day's changes on the event loop: local midnight, and the clock or the time
// zone being set.
#pragma once

#include <QSocketNotifier>
#include <functional>
#include <memory>

#include "platform/day_watch.h"

namespace tz::ui {

class QtDayWatch {
 public:
  // From here on `dayMayHaveChanged` runs on the event loop at local midnight and
  // when the clock or the time zone is set; nothing wakes the loop in between.
  void WatchTheDay(std::function<void()> dayMayHaveChanged);

 private:
  std::unique_ptr<DayWatch> dayWatch_;
  std::unique_ptr<QSocketNotifier> dayChanges_;
};

}  // namespace tz::ui
