/*
 * Lets the event loop wait on the day watch's descriptor and call back from there.
 */
#include "ui/qt_day_watch.h"

namespace tz::ui {

void QtDayWatch::WatchTheDay(std::function<void()> dayMayHaveChanged) {
  dayWatch_ = std::make_unique<DayWatch>();
  // Without a descriptor the callback is dropped and never runs.
  if (dayWatch_->Fd() < 0) return;
  dayChanges_ = std::make_unique<QSocketNotifier>(dayWatch_->Fd(), QSocketNotifier::Read);
  QObject::connect(dayChanges_.get(), &QSocketNotifier::activated, dayChanges_.get(),
                   [this, changed = std::move(dayMayHaveChanged)] {
                     if (dayWatch_->Consume()) changed();
                   });
}

}  // namespace tz::ui
