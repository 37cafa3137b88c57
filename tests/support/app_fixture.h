// A whole program started headless with a fixed today, in a fresh program folder.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/app.h"
#include "app/startup.h"
#include "support/fake_host.h"
#include "support/temp_folder.h"

namespace tz::testing {

class AppTest : public ::testing::Test {
 protected:
  AppTest() { host.folder = folder.path(); }

  // Starts the program as a user would, with the files the test has put in place.
  App& Start() {
    app = std::make_unique<App>(host);
    shown = Main(*app);
    return *app;
  }

  // Starts on today's page, then moves to the given month by the month steps and the
  // year box, as the user would.
  App& ShowMonth(int year, int month) {
    App& a = Start();
    while (a.vs.SelMonth != month) a.frm.Vsc_Month.UserStep(+1);
    a.frm.Txt_Year.SetText(DecimalText(year));
    return a;
  }

  TempFolder folder;
  FakeHost host;
  std::unique_ptr<App> app;
  bool shown = false;
};

}  // namespace tz::testing
