// The screen's size and the window's outer edges on it, in twips.
#pragma once

namespace tz {

struct TwipSize {
  int width = 0;
  int height = 0;
};

class WindowPlacement {
 public:
  virtual ~WindowPlacement() = default;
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
