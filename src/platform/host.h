// What the outside world decides, injected into start-up: the clock, the program's
// folder, the screen and the window's frame, the warning box, the instance check.
#pragma once

#include <string>

#include "platform/dates.h"
#include "platform/text.h"

namespace tz {

// A modal box with the exclamation icon, one OK button and the caption "TezuCa".
class WarningBox {
 public:
  virtual ~WarningBox() = default;
  virtual void ShowWarning(const Text& message) = 0;
};

struct TwipSize {
  int width = 0;
  int height = 0;
};

class Host : public WarningBox {
 public:
  virtual Date Today() const = 0;
  // The folder that holds the program's file, without a closing "/" except at the root.
  virtual std::string ProgramFolder() const = 0;
  virtual bool AnotherInstanceRunning() = 0;
  virtual TwipSize ScreenSize() const = 0;
  // The window's outer size, frame and caption bar included.
  virtual TwipSize WindowOuterSize() const = 0;
  // The window's outer top and left edges, in twips from the screen's top left.
  virtual int WindowTop() const = 0;
  virtual int WindowLeft() const = 0;
  virtual void SetWindowTop(int twips) = 0;
  virtual void SetWindowLeft(int twips) = 0;
};

}  // namespace tz
