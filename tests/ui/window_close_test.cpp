// However the window closes, the close handler runs once and the close goes ahead.
#include <QMetaObject>

#include "window_fixture.h"

namespace tz::testing {
namespace {

using WindowCloseTest = WindowTest;

TEST_F(WindowCloseTest, EveryWayOfClosingRunsTheCloseHandlerOnce) {
  struct Case {
    const char* what;
    // Takes the window as an argument because each case gets a newly built one.
    std::function<void(ui::CalendarWindow&)> close;
  } cases[] = {
      {"the close box", [](ui::CalendarWindow& w) { w.close(); }},
      {"a quit of the application",
       [](ui::CalendarWindow&) {
         // Emits the signal alone, so the application lives on for the cases that follow. The
         // direct connection runs the call before the next line is reached.
         QMetaObject::invokeMethod(qApp, "aboutToQuit", Qt::DirectConnection);
       }},
      {"the quit first, then the close box",
       [](ui::CalendarWindow& w) {
         QMetaObject::invokeMethod(qApp, "aboutToQuit", Qt::DirectConnection);
         w.close();
       }},
      {"the close box twice",
       [](ui::CalendarWindow& w) {
         w.close();
         w.close();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The window was built on the app, so it has to go first. The counter is cleared only after
    // both are gone, which keeps reads made during their destruction out of the count.
    window.reset();
    app.reset();
    host.topReads = 0;
    Open();
    ASSERT_EQ(host.topReads, 0);
    c.close(*window);
    EXPECT_EQ(host.topReads, 1);
    EXPECT_TRUE(window->Unloaded());
  }
}

TEST_F(WindowCloseTest, CloseBoxIsNeverRefusedAndSavesWhatChanged) {
  Open();
  // Set after the start, so the values found in the file can only have been read from the host
  // later.
  host.top = 900;
  host.left = 600;
  EXPECT_TRUE(window->close());
  EXPECT_FALSE(window->isVisible());
  std::string settings = folder.Read("TezuCa.ini");
  EXPECT_NE(settings.find("Top=900"), std::string::npos) << settings;
  EXPECT_NE(settings.find("Left=600"), std::string::npos) << settings;
}

}  // namespace
}  // namespace tz::testing
