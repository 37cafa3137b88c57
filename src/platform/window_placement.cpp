/*
 * Picks the monitor nearest to the wanted top left corner, then fits the top and left edges, each
 * on its own, into that monitor's work area.
 */
#include "platform/window_placement.h"

#include <algorithm>
#include <cstdint>

namespace tz {
namespace {

// How far a point lies outside a monitor, squared; 0 on it.
int64_t DistanceSquared(const ScreenArea& m, int x, int y) {
  // A monitor with left 0 and width 100 ends at 99: x = 100 is already 1 away.
  int64_t dx =
      std::max<int64_t>({0, int64_t{m.left} - x, int64_t{x} - (int64_t{m.left} + m.width - 1)});
  int64_t dy =
      std::max<int64_t>({0, int64_t{m.top} - y, int64_t{y} - (int64_t{m.top} + m.height - 1)});
  return dx * dx + dy * dy;
}

int Fit(int edge, int start, int size, int window) {
  int64_t far = int64_t{start} + size - window;
  // The far limit is applied last and so wins: with start 0, size 1000 and edge 900, a window of
  // 300 goes to 700 and one of 1200 to -200.
  int64_t fitted = std::min<int64_t>(std::max(edge, start), far);
  return static_cast<int>(fitted);
}

}  // namespace

WindowEdges PlaceOnMonitors(WindowEdges wanted, TwipSize outer,
                            const std::vector<ScreenArea>& monitors) {
  WindowEdges edges{std::max(wanted.top, 0), std::max(wanted.left, 0)};
  const ScreenArea* home = nullptr;
  int64_t best = 0;
  for (const ScreenArea& m : monitors) {
    if (m.width <= 0 || m.height <= 0) continue;
    int64_t distance = DistanceSquared(m, edges.left, edges.top);
    // Strictly less, so of equally near monitors the first in the list stays.
    if (!home || distance < best) {
      home = &m;
      best = distance;
    }
  }
  if (!home) return edges;
  const PanelStruts& panels = home->panels;
  edges.top = Fit(edges.top, home->top + panels.top, home->height - panels.top - panels.bottom,
                  outer.height);
  edges.left = Fit(edges.left, home->left + panels.left, home->width - panels.left - panels.right,
                   outer.width);
  return edges;
}

}  // namespace tz
