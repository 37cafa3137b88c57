#include "ui/termination_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>
#include <csignal>

namespace tz::ui {
namespace {

int pipeEnds[2] = {-1, -1};

void Note(int signal) {
  int saved = errno;
  char byte = static_cast<char>(signal);
  // A full pipe already holds a pending close; losing this byte loses nothing.
  (void)!write(pipeEnds[1], &byte, 1);
  errno = saved;
}

}  // namespace

void CatchTerminationSignals() {
  if (pipeEnds[0] >= 0) return;
  if (pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0) {
    pipeEnds[0] = pipeEnds[1] = -1;
    return;  // the signals keep their default action
  }
  struct sigaction action {};
  action.sa_handler = Note;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
    // A signal ignored from the start stays ignored, as the starter meant it to be:
    // nohup's hang-up, or the interrupt of a job a shell without job control runs in
    // the background.
    struct sigaction before {};
    if (sigaction(signal, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
    sigaction(signal, &action, nullptr);
  }
}

void MakeFileSizeLimitAWriteError() { std::signal(SIGXFSZ, SIG_IGN); }

TerminationWatcher::TerminationWatcher(std::function<void()> onSignal, QObject* parent)
    : QObject(parent), onSignal_(std::move(onSignal)) {
  if (pipeEnds[0] < 0) return;
  notifier_ = new QSocketNotifier(pipeEnds[0], QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, &TerminationWatcher::Drain);
}

void TerminationWatcher::Drain() {
  char bytes[64];
  bool caught = false;
  while (read(pipeEnds[0], bytes, sizeof bytes) > 0) caught = true;
  if (caught && onSignal_) onSignal_();
}

}  // namespace tz::ui
