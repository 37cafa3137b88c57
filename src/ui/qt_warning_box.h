// The warning box of a real run: a modal Qt box over the window, or a line on
// standard error once the program is being ended.
#pragma once

#include <QMessageBox>
#include <QPointer>

#include "platform/warning_box.h"
#include "ui/qt_window_placement.h"

namespace tz::ui {

class QtWarningBox : public WarningBox {
 public:
  // The box stands over the window that `placement` has, when it has one.
  explicit QtWarningBox(const QtWindowPlacement& placement) : placement_(placement) {}

  void ShowWarning(const Text& message) override;

  // The program is being ended: the warning box that is up closes, as its OK button
  // would close it, and from here on warnings go to standard error instead of a box.
  void EndWarnings();

 private:
  const QtWindowPlacement& placement_;
  QPointer<QMessageBox> shownBox_;
  bool warningsEnded_ = false;
};

}  // namespace tz::ui
