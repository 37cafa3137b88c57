// Linked only into tezuca_first_paint, a copy of the program for instruction
// counts (bench/instructions.sh): the process ends as soon as its window has been
// painted and put on the screen for the first time, so that a profiler counts the
// start-up and nothing after it.
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <cstdlib>

namespace {

class FirstPaintExit : public QObject {
 public:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (!seen_ && event->type() == QEvent::Paint && object->isWidgetType()) {
      seen_ = true;
      // The first paint event comes inside the backing store's sync, which paints
      // every widget and flushes the window to the screen before it returns to the
      // event loop, where this timer runs.
      QTimer::singleShot(0, [] { std::_Exit(EXIT_SUCCESS); });
    }
    return false;
  }

 private:
  bool seen_ = false;
};

void Install() { QCoreApplication::instance()->installEventFilter(new FirstPaintExit); }

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(Install)
