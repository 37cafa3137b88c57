// Linked only into tezuca_first_paint, a copy of the program for instruction
// counts (bench/instructions.sh): the process ends as soon as its window has been
// painted and put on the screen for the first time, so that a profiler counts the
// start-up and nothing after it.
//
// With TEZUCA_PROBE_MONTH_STEPS=N in the environment it first steps the month N
// times after the first paint, as Page Down does, each step painted before the
// next, so that the count of a run with steps less that of a run without is the
// cost of N steps.
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>
#include <cstdlib>

namespace {

void StepMonths(int steps) {
  QWidget* window = nullptr;
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->isVisible()) window = widget;
  for (int i = 0; window != nullptr && i < steps; ++i) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
    QApplication::sendEvent(window, &press);
    QApplication::processEvents();
  }
}

class FirstPaintExit : public QObject {
 public:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (!seen_ && event->type() == QEvent::Paint && object->isWidgetType()) {
      seen_ = true;
      // The first paint event comes inside the backing store's sync, which paints
      // every widget and flushes the window to the screen before it returns to the
      // event loop, where this timer runs.
      QTimer::singleShot(0, [] {
        StepMonths(qEnvironmentVariableIntValue("TEZUCA_PROBE_MONTH_STEPS"));
        std::_Exit(EXIT_SUCCESS);
      });
    }
    return false;
  }

 private:
  bool seen_ = false;
};

void Install() { QCoreApplication::instance()->installEventFilter(new FirstPaintExit); }

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(Install)
