/*
 * Plays one key press or wheel turn per case on a started App and compares the date, year box and
 * page that result. The table at the end holds functions that take the App, because the cases are
 * built before a test has started one. Each run fixes today, brings up the case's page and moves a
 * year ahead before the input, so expected dates are reckoned from 2027-05-10.
 */
#include <gtest/gtest.h>

#include <functional>

#include "app/input_map.h"
#include "support/app_fixture.h"

namespace tz::testing {
namespace {

struct InputCase {
  const char* name;
  int dispMode;  // the page shown when the input comes
  std::function<bool(App&)> input;
  bool bound;  // whether the input map takes the input
  // Up on a day of the month takes off a week, 10 - 7 = 3, and page up a month. A refused input
  // leaves the 10th of May.
  Date shown;  // year, month and selected day after it
  int dispModeAfter;
};

class InputMapTest : public AppTest, public ::testing::WithParamInterface<InputCase> {};

TEST_P(InputMapTest, EachInputMovesThePageAsBound) {
  const InputCase& c = GetParam();
  host.today = {2026, 5, 10};
  App& a = Start();
  if (c.dispMode != a.vs.DispMode) a.frm.Cmd_Disp.UserClick();
  a.frm.Vsc_Year.UserStep(+1);  // away from today, for Home to come back from
  EXPECT_EQ(c.input(a), c.bound);
  EXPECT_EQ(Date({a.frm.Vsc_Year.Value(), a.vs.SelMonth, a.vs.SelDay}), c.shown);
  EXPECT_EQ(a.frm.Txt_Year.GetText(), DecimalText(c.shown.year));
  EXPECT_EQ(a.vs.DispMode, c.dispModeAfter);
}

// Captures by value, since the returned function runs after these arguments are gone.
std::function<bool(App&)> Press(Key key, KeyFocus focus = KeyFocus::kElsewhere,
                                bool repeated = false) {
  return [=](App& a) { return PressKey(a, key, focus, repeated); };
}

// The result is a fixed true, so the check of bound tells nothing in the wheel rows; the date and
// page carry them. Positive notches go forward: 2 on the month page lead from May to July.
std::function<bool(App&)> Wheel(Page page, int notches) {
  return [=](App& a) {
    TurnWheel(a, page, notches);
    return true;
  };
}

constexpr KeyFocus kDay = KeyFocus::kMonthDay;
constexpr KeyFocus kNumber = KeyFocus::kDayNumber;

INSTANTIATE_TEST_SUITE_P(
    Inputs, InputMapTest,
    ::testing::Values(
        InputCase{"page up", 0, Press(Key::kPageUp), true, {2027, 4, 10}, 0},
        InputCase{
            "page down on the day page", 1, Press(Key::kPageDown, kNumber), true, {2027, 6, 10}, 1},
        InputCase{"home", 1, Press(Key::kHome), true, {2026, 5, 10}, 1},
        InputCase{
            "right on a day of the month", 0, Press(Key::kRight, kDay), true, {2027, 5, 11}, 0},
        InputCase{"up on a day of the month", 0, Press(Key::kUp, kDay), true, {2027, 5, 3}, 0},
        InputCase{
            "enter on a day of the month", 0, Press(Key::kEnter, kDay), true, {2027, 5, 10}, 1},
        InputCase{"space held on a day of the month",
                  0,
                  Press(Key::kSpace, kDay, true),
                  false,
                  {2027, 5, 10},
                  0},
        InputCase{"arrow elsewhere", 0, Press(Key::kDown), false, {2027, 5, 10}, 0},
        InputCase{"left on the day number", 1, Press(Key::kLeft, kNumber), true, {2027, 5, 9}, 1},
        InputCase{"down on the day number", 1, Press(Key::kDown, kNumber), false, {2027, 5, 10}, 1},
        InputCase{"wheel towards the user on the month page",
                  0,
                  Wheel(Page::kMonth, 2),
                  true,
                  {2027, 7, 10},
                  0},
        InputCase{
            "wheel away on the month page", 0, Wheel(Page::kMonth, -1), true, {2027, 4, 10}, 0},
        InputCase{"wheel towards the user on the day page",
                  1,
                  Wheel(Page::kDay, 3),
                  true,
                  {2027, 5, 13},
                  1},
        InputCase{"wheel away on the day page", 1, Wheel(Page::kDay, -1), true, {2027, 5, 9}, 1}),
    [](const ::testing::TestParamInfo<InputCase>& info) {
      // Test names take only letters, digits and underscores, so "page up" becomes "pageup". Rows
      // whose names differ just in blanks would clash.
      std::string name;
      for (const char* p = info.param.name; *p; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
      return name;
    });

}  // namespace
}  // namespace tz::testing
