/*
 * ShowWarning blocks in the box's own event loop, from where EndWarnings can still close it and
 * turn later warnings into lines on standard error.
 */
#include "ui/qt_warning_box.h"

#include <unistd.h>

#include <string>

#include "app/product_names.h"
#include "ui/qt_text.h"
#include "ui/translations.h"

namespace tz::ui {

void QtWarningBox::ShowWarning(const Text& message) {
  if (warningsEnded_) {
    // One line for the journal: the message's lines joined by a space.
    std::string line = "tezuca: ";
    for (char c : ToUtf8(message)) {
      // Runs of line breaks give one space: "a\n\nb" becomes "a b".
      if (c != '\n') line += c;
      else if (line.back() != ' ') line += ' ';
    }
    line += '\n';
    (void)!::write(STDERR_FILENO, line.data(), line.size());
    return;
  }
  LoadQtJapanese();
  QMessageBox box(QMessageBox::Warning, QString::fromUtf8(kAppTitle.data(), kAppTitle.size()),
                  ToQString(message), QMessageBox::Ok, placement_.Window());
  // Clears itself when the box is destroyed, so EndWarnings meets no dead box.
  shownBox_ = &box;
  box.exec();
}

void QtWarningBox::EndWarnings() {
  warningsEnded_ = true;
  if (shownBox_) shownBox_->done(QMessageBox::Ok);
}

}  // namespace tz::ui
