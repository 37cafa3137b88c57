// The message box that a failed read of a profile file, or a save at the close that
// could not keep the settings, shows.
#pragma once

#include "platform/text.h"

namespace tz {

// A modal box with the exclamation icon, one OK button and the caption "TezuCa".
// While the program is being ended from outside (a termination signal, the end of the
// session), no one waits for a box: the message goes to standard error as one line.
class WarningBox {
 public:
  virtual ~WarningBox() = default;
  virtual void ShowWarning(const Text& message) = 0;
};

}  // namespace tz
