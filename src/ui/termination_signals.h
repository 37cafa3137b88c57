// SIGTERM, SIGINT and SIGHUP close the window the normal way, so that the settings
// are saved as on any other close. The handler only writes to a pipe; the event
// loop reads it and does the closing.
#pragma once

#include <QObject>
#include <functional>

class QSocketNotifier;

namespace tz::ui {

// Catches the three signals from here on; call at the very start of the program, so
// that a signal during start-up waits for the event loop instead of killing it. A
// signal the program was started with ignored (`nohup`) stays ignored.
void CatchTerminationSignals();

// A write beyond the file-size limit (ulimit -f) fails with EFBIG, as a full disk's
// fails, instead of killing the program with SIGXFSZ in the middle of a save.
void MakeFileSizeLimitAWriteError();

// Runs `onSignal` in the event loop for each signal caught, also for one caught
// before this object was made.
class TerminationWatcher : public QObject {
  Q_OBJECT

 public:
  explicit TerminationWatcher(std::function<void()> onSignal, QObject* parent = nullptr);

 private:
  void Drain();

  std::function<void()> onSignal_;
  QSocketNotifier* notifier_ = nullptr;
};

}  // namespace tz::ui
