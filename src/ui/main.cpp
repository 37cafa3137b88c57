// TezuCa: a small desk calendar.
#include <malloc.h>

#include <QApplication>
#include <QSessionManager>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/app.h"
#include "app/product_names.h"
#include "app/command_line.h"
#include "app/input_map.h"
#include "app/startup.h"
#include "platform/bugs.h"
#include "platform/controls.h"
#include "ui/accessibility.h"
#include "ui/calendar_window.h"
#include "ui/design_palette.h"
#include "ui/fonts.h"
#include "ui/qt_host.h"
#include "ui/termination_signals.h"
#include "ui/translations.h"
#include "ui/x11_window.h"
#include "window/frm_ca.h"

namespace {

// A program cannot place its own window on Wayland; XWayland, where it runs, lets
// the remembered position work. An explicit choice of platform is left alone.
void PreferXWayland() {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") &&
      !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") && !qEnvironmentVariableIsEmpty("DISPLAY"))
    qputenv("QT_QPA_PLATFORM", "xcb");
}

// Qt takes the window manager's work area as each monitor's available geometry only
// on a desktop of one monitor, unless told to: _NET_WORKAREA is one rectangle for the
// whole desktop. Intersected with each monitor it leaves out the panels at the
// desktop's edges, which is where panels are.
void UseTheWorkArea() {
  if (qEnvironmentVariableIsEmpty("QT_RELY_ON_NET_WORKAREA_ATOM"))
    qputenv("QT_RELY_ON_NET_WORKAREA_ATOM", "1");
}

// Prints an answer of the command line; a failed write (a closed output) fails the run.
int Answer(const std::string& text) {
  bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
  return std::fflush(stdout) == 0 && written ? EXIT_SUCCESS : EXIT_FAILURE;
}

}  // namespace

int main(int argc, char** argv) {
#if !TEZUCA_BUGS_END_PROGRAM
  // A user's calendar tells of a bug and goes on with the next event.
  tz::SetBugEnd(tz::BugEnd::kReport);
#endif
  // The answers need no display and come before anything of the window starts.
  switch (tz::ReadCommandLine(argc, argv)) {
    case tz::CommandLineRequest::Help: return Answer(tz::HelpText());
    case tz::CommandLineRequest::Version: return Answer(tz::VersionText());
    case tz::CommandLineRequest::Run: break;
  }
  // Before any thread that may write a file starts.
  tz::ui::MakeFileSizeLimitAWriteError();
  // The program's few threads share one heap: an arena of its own for the thread
  // that loads the font configuration would keep its pages after the load.
  mallopt(M_ARENA_MAX, 1);
  // The font configuration loads while the application connects to the display.
  tz::ui::FontConfigLoader fontConfig;
  tz::ui::CatchTerminationSignals();
  PreferXWayland();
  UseTheWorkArea();
  // The calendar takes no other command line: Qt sees the program's name alone.
  int qtArgc = 1;
  // Qt takes the launcher's id out of the environment as it starts.
  QByteArray startupId = qgetenv("DESKTOP_STARTUP_ID");
  tz::ui::LeaveOutDesktopTheme();
  QApplication application(qtArgc, argv);
  tz::ui::UseDesignPalette();
  tz::ui::LoadQtJapaneseForScreenReaders();
  QGuiApplication::setDesktopFileName(QStringLiteral(TEZUCA_APP_ID));
  fontConfig.Wait();
  // The window's font for every text of the program: the text boxes lay their
  // text out in the application's font before they take the window's, and would
  // resolve a font of their own for it.
  QApplication::setFont(tz::ui::GothicFont(tz::Frm_Ca::kFontPoints));

  tz::ui::QtHost host(startupId);
  tz::App app(host);
  // A termination signal closes a warning box that is up, then the window as the close
  // box does. One that comes during start-up, before the window is shown, closes the
  // window once it is.
  tz::ui::CalendarWindow* shown = nullptr;
  bool ending = false;
  tz::ui::TerminationWatcher watcher([&] {
    ending = true;
    host.EndWarnings();
    if (shown) shown->close();
  });
  if (!tz::Main(app)) return EXIT_SUCCESS;  // another copy runs: nothing to show

    // At the end of the session, or a quit that bypasses the window, the close that
    // follows tells what it could not save on standard error: a logout waits on no box.
    // Connected before the window connects its own close to the same signals.
#if QT_CONFIG(sessionmanager)
  QObject::connect(
      &application, &QGuiApplication::commitDataRequest, &application,
      [&](QSessionManager&) { host.EndWarnings(); }, Qt::DirectConnection);
#endif
  QObject::connect(&application, &QCoreApplication::aboutToQuit, &application,
                   [&] { host.EndWarnings(); });

  tz::ui::AccessibilityBusConnector accessibilityBus;
  tz::ui::CalendarWindow window(app);
  host.AttachWindow(&window);
  const QByteArray title(tz::kAppTitle.data(), tz::kAppTitle.size());
  tz::ui::NameTheWindow(window, title + tz::ToUtf8(tz::CaptionVersion()).c_str(), title,
                        QString::fromUtf16(tz::kProductName.data(), tz::kProductName.size()));
  host.WatchTheDay([&] {
    tz::ClockMoved(app);
    window.SyncAll();
  });
  host.ListenForSecondStarts([&window](const QByteArray& id) {
    // Once closed, the window stays closed: the program is ending, and would not end
    // with it shown again. A request that comes meanwhile only ends its start's
    // launch feedback.
    if (window.isVisible()) tz::ui::BringToFront(window, id);
    else tz::ui::EndLaunchFeedback(id);
  });
  window.show();
  shown = &window;
  if (ending) QMetaObject::invokeMethod(&window, &QWidget::close, Qt::QueuedConnection);
  return application.exec();
}
