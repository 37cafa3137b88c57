// The host services of a real run: the local clock, the executable's folder, the
// folder services, the window's placement, the warning box and the instance check.
// Start-up is given the outside world as one Host, and main ends the warnings and
// attaches the window through the same object, so the parts stay together here:
// each is a class of its own with its own state, and this one hands every call on.
#pragma once

#include <QByteArray>
#include <QWidget>
#include <functional>

#include "platform/host.h"
#include "platform/system_folders.h"
#include "ui/qt_day_watch.h"
#include "ui/qt_warning_box.h"
#include "ui/qt_window_placement.h"
#include "ui/single_instance.h"

namespace tz::ui {

class QtHost : public Host {
 public:
  // After the QApplication. `startupId` is the launcher's startup notification id of
  // this start (DESKTOP_STARTUP_ID), which Qt takes out of the environment.
  explicit QtHost(QByteArray startupId = {}) : instance_(startupId) {}

  Date Today() const override;
  std::string ProgramFolder() const override;
  // When another copy runs, it is asked to come to the front, with this start's id.
  bool AnotherInstanceRunning() override {
    return instance_.AnotherInstanceRunning(ProgramFolder());
  }
  bool Writable(const std::string& folder) const override { return folders_.Writable(folder); }
  bool Exists(const std::string& path) const override { return folders_.Exists(path); }
  bool Readable(const std::string& path) const override { return folders_.Readable(path); }
  std::string UserConfigFolder() const override { return folders_.UserConfigFolder(); }
  std::vector<ScreenArea> Monitors() const override { return placement_.Monitors(); }
  TwipSize WindowOuterSize() const override { return placement_.WindowOuterSize(); }
  int WindowTop() const override { return placement_.WindowTop(); }
  int WindowLeft() const override { return placement_.WindowLeft(); }
  void SetWindowTop(int twips) override { placement_.SetWindowTop(twips); }
  void SetWindowLeft(int twips) override { placement_.SetWindowLeft(twips); }
  void ShowWarning(const Text& message) override { warnings_.ShowWarning(message); }

  // See QtWindowPlacement::AttachWindow.
  void AttachWindow(QWidget* window) { placement_.AttachWindow(window); }

  // See SingleInstance::ListenForSecondStarts.
  void ListenForSecondStarts(std::function<void(const QByteArray& startupId)> show) {
    instance_.ListenForSecondStarts(std::move(show));
  }

  // See QtDayWatch::WatchTheDay.
  void WatchTheDay(std::function<void()> dayMayHaveChanged) {
    dayWatch_.WatchTheDay(std::move(dayMayHaveChanged));
  }

  // See QtWarningBox::EndWarnings.
  void EndWarnings() { warnings_.EndWarnings(); }

 private:
  QtWindowPlacement placement_;
  QtWarningBox warnings_{placement_};
  SingleInstance instance_;
  QtDayWatch dayWatch_;
  SystemFolders folders_;
};

}  // namespace tz::ui
