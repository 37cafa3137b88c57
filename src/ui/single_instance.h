// One running copy per program folder: a second start asks the first to come to
// the front, with its startup id, and ends.
#pragma once

#include <QByteArray>
#include <QSocketNotifier>
#include <functional>
#include <memory>
#include <string>

#include "platform/instance_lock.h"

namespace tz::ui {

class SingleInstance {
 public:
  // `startupId` is the launcher's startup notification id of this start
  // (DESKTOP_STARTUP_ID); anything that is no id is dropped.
  explicit SingleInstance(const QByteArray& startupId);

  // When another copy of the program in `programFolder` runs, it is asked to come to
  // the front, with this start's id.
  bool AnotherInstanceRunning(const std::string& programFolder);

  // From here on a second start's request runs `show` with its startup id ("" for
  // none), on the event loop.
  void ListenForSecondStarts(std::function<void(const QByteArray& startupId)> show);

 private:
  InstanceLock lock_;
  QByteArray startupId_;
  std::unique_ptr<QSocketNotifier> secondStarts_;
};

}  // namespace tz::ui
