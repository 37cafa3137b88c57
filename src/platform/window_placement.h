// The desktop's monitors and the window's outer edges on it, in twips, and where a
// window opens on them.
#pragma once

#include <vector>

namespace tz {

struct TwipSize {
  int width = 0;
  int height = 0;
};

// How far the panels (docks, task bars) reach into a monitor from each of its sides.
struct PanelStruts {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

// A monitor's part of the desktop, in twips from the desktop's top left, and the
// panels on it: what is left between them is its work area.
struct ScreenArea {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  PanelStruts panels = {};
};

// The window's outer top and left edges, in twips from the desktop's top left.
struct WindowEdges {
  int top = 0;
  int left = 0;
  friend bool operator==(const WindowEdges&, const WindowEdges&) = default;
};

class WindowPlacement {
 public:
  virtual ~WindowPlacement() = default;
  // The monitors of the desktop, the primary one first.
  virtual std::vector<ScreenArea> Monitors() const = 0;
  // The window's outer size, frame and caption bar included.
  virtual TwipSize WindowOuterSize() const = 0;
  virtual int WindowTop() const = 0;
  virtual int WindowLeft() const = 0;
  virtual void SetWindowTop(int twips) = 0;
  virtual void SetWindowLeft(int twips) = 0;
};

// Where a window of the outer size opens when asked for `wanted`. A negative edge
// goes to 0. The window stays on the monitor that holds its top left corner, or
// comes onto the one nearest to it when none does (a monitor unplugged), and within
// that monitor's work area: an edge that would put it past the work area's right or
// bottom side (under a panel) is pulled back to end exactly there, and one before
// its left or top side moves up to it. A window larger than the work area ends past
// its left or top side. With no monitor known the edges stay as asked.
WindowEdges PlaceOnMonitors(WindowEdges wanted, TwipSize outer,
                            const std::vector<ScreenArea>& monitors);

}  // namespace tz
