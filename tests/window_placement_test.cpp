#include <gtest/gtest.h>

#include "platform/window_placement.h"

namespace tz {
namespace {

// Two monitors side by side of different heights, in twips: 1920 x 1080 and
// 1280 x 1024 pixels at 96 dpi. The window is 3645 x 3435 twips outside.
const std::vector<ScreenArea> kTwo = {{0, 0, 28800, 16200}, {28800, 0, 19200, 15360}};
constexpr TwipSize kOuter{3645, 3435};

TEST(PlaceOnMonitorsTest, KeepsTheWindowOnItsMonitorOrBringsItOntoTheNearest) {
  struct Case {
    const char* what;
    std::vector<ScreenArea> monitors;
    WindowEdges wanted;
    WindowEdges placed;
  } cases[] = {
      {"fits on the first", kTwo, {1500, 3000}, {1500, 3000}},
      {"fits on the second", kTwo, {1500, 37500}, {1500, 37500}},
      {"negative edges go to 0", kTwo, {-300, -1}, {0, 0}},
      {"past the first's bottom", kTwo, {16000, 3000}, {16200 - 3435, 3000}},
      {"exactly at the first's bottom", kTwo, {16200 - 3435, 3000}, {16200 - 3435, 3000}},
      {"across onto the second stays on the first", kTwo, {1500, 27000}, {1500, 28800 - 3645}},
      {"past the second's right", kTwo, {1500, 47000}, {1500, 48000 - 3645}},
      {"past the second's lower bottom", kTwo, {15000, 37500}, {15360 - 3435, 37500}},
      {"below the second, on no monitor", kTwo, {15600, 37500}, {15360 - 3435, 37500}},
      {"far right, on no monitor: the second", kTwo, {1500, 75000}, {1500, 48000 - 3645}},
      {"one monitor left of the other, far left",
       {{19200, 0, 28800, 16200}, {0, 1000, 19200, 15360}},
       {0, 0},
       {1000, 0}},
      {"a gap above the lower monitor",
       {{19200, 0, 28800, 16200}, {0, 1000, 19200, 15360}},
       {500, 3000},
       {1000, 3000}},
      {"a window larger than its monitor",
       {{0, 0, 3000, 2000}},
       {500, 500},
       {2000 - 3435, 3000 - 3645}},
      {"beyond 16 bits on a wide desktop",
       {{0, 0, 28800, 16200}, {28800, 0, 28800, 16200}},
       {1500, 40000},
       {1500, 40000}},
      {"no monitor known", {}, {-5, 70000}, {0, 70000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WindowEdges placed = PlaceOnMonitors(c.wanted, kOuter, c.monitors);
    EXPECT_EQ(placed.top, c.placed.top);
    EXPECT_EQ(placed.left, c.placed.left);
  }
}

// The work area: the first monitor with a 40-pixel panel along its bottom and a
// 30-pixel one down its left, the second with one along its top.
TEST(PlaceOnMonitorsTest, KeepsTheWindowOffThePanels) {
  const std::vector<ScreenArea> panelled = {{0, 0, 28800, 16200, {450, 0, 0, 600}},
                                            {28800, 0, 19200, 15360, {0, 450, 0, 0}}};
  struct Case {
    const char* what;
    WindowEdges wanted;
    WindowEdges placed;
  } cases[] = {
      {"fits above the panel", {1500, 3000}, {1500, 3000}},
      {"far down goes just above the bottom panel", {20000, 3000}, {16200 - 600 - 3435, 3000}},
      {"ends exactly at the panel", {16200 - 600 - 3435, 3000}, {16200 - 600 - 3435, 3000}},
      {"the first start's corner is beside the left panel", {-1, -1}, {0, 450}},
      {"under the second's top panel", {100, 37500}, {450, 37500}},
      {"the home is the monitor, not its work area", {100, 28900}, {450, 28900}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(PlaceOnMonitors(c.wanted, kOuter, panelled), c.placed);
  }
}

// A window that fits stays where it is, so placing it again once its real frame is
// known moves it only where the frame does not fit.
TEST(PlaceOnMonitorsTest, PlacingAgainWithTheRealFrameMovesOnlyWhatNoLongerFits) {
  TwipSize client{3525, 3045};
  WindowEdges atEdge = PlaceOnMonitors({20000, 50000}, client, kTwo);
  EXPECT_EQ(atEdge, (WindowEdges{15360 - 3045, 48000 - 3525}));
  EXPECT_EQ(PlaceOnMonitors(atEdge, kOuter, kTwo), (WindowEdges{15360 - 3435, 48000 - 3645}));
  WindowEdges inside = PlaceOnMonitors({1500, 3000}, client, kTwo);
  EXPECT_EQ(PlaceOnMonitors(inside, kOuter, kTwo), inside);
}

}  // namespace
}  // namespace tz
