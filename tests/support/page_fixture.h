// The parts a page is drawn from, without a started program: the window's models,
// the view state, a holiday table, the law's switch, a clock and the printed calendar
// (every item off).
#pragma once

#include <gtest/gtest.h>

#include "display/display_context.h"
#include "holiday/days_off.h"
#include "holiday/holy_list.h"
#include "support/fake_host.h"
#include "window/frm_ca.h"
#include "window/view_state.h"

namespace tz::testing {

class PageTest : public ::testing::Test {
 protected:
  // Four colours apart from each other, so that a label's colour tells which it got.
  PageTest() {
    frm.ColSun = {1, 0, 0};
    frm.ColSat = {0, 0, 1};
    frm.ColWeek = {0, 1, 0};
    frm.ColHoly = {1, 1, 1};
  }

  Frm_Ca frm;
  ViewState vs;
  HolyList holy;
  HolidayLaw law;
  FakeHost clock;
  KoyomiBook koyomi;
  const DisplayContext page{frm, vs, holy, law, clock, koyomi};
};

}  // namespace tz::testing
