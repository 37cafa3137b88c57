// The message box that a failed read of a profile file shows.
#pragma once

#include "platform/text.h"

namespace tz {

// A modal box with the exclamation icon, one OK button and the caption "TezuCa".
class WarningBox {
 public:
  virtual ~WarningBox() = default;
  virtual void ShowWarning(const Text& message) = 0;
};

}  // namespace tz
