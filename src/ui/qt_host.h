// The host services of a real run: the local clock, the executable's folder, the
// folder services, the monitors and the window's frame in twips, the warning box and
// the instance check.
#pragma once

#include <QByteArray>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QSocketNotifier>
#include <QWidget>
#include <functional>
#include <memory>

#include "platform/day_watch.h"
#include "platform/host.h"
#include "platform/instance_lock.h"
#include "platform/system_folders.h"

namespace tz::ui {

class QtHost : public Host {
 public:
  // After the QApplication. `startupId` is the launcher's startup notification id of
  // this start (DESKTOP_STARTUP_ID), which Qt takes out of the environment.
  explicit QtHost(QByteArray startupId = {});

  Date Today() const override;
  std::string ProgramFolder() const override;
  // When another copy runs, it is asked to come to the front, with this start's id.
  bool AnotherInstanceRunning() override;
  bool Writable(const std::string& folder) const override { return folders_.Writable(folder); }
  bool Exists(const std::string& path) const override { return folders_.Exists(path); }
  bool Readable(const std::string& path) const override { return folders_.Readable(path); }
  std::string UserConfigFolder() const override { return folders_.UserConfigFolder(); }
  std::vector<ScreenArea> Monitors() const override;
  TwipSize WindowOuterSize() const override;
  int WindowTop() const override;
  int WindowLeft() const override;
  void SetWindowTop(int twips) override;
  void SetWindowLeft(int twips) override;
  void ShowWarning(const Text& message) override;

  // From here on the edges are those of this window, which start-up placed before
  // it existed; call before the window is first shown. Once the window manager has
  // framed it, the window is placed again with its real outer size.
  void AttachWindow(QWidget* window);

  // From here on a second start's request runs `show` with its startup id ("" for
  // none), on the event loop.
  void ListenForSecondStarts(std::function<void(const QByteArray& startupId)> show);

  // From here on `dayMayHaveChanged` runs on the event loop at local midnight and
  // when the clock or the time zone is set; nothing wakes the loop in between.
  void WatchTheDay(std::function<void()> dayMayHaveChanged);

  // The program is being ended: the warning box that is up closes, as its OK button
  // would close it, and from here on warnings go to standard error instead of a box.
  void EndWarnings();

 private:
  // Hears of the window's moves, which tell that the frame has come.
  class FrameWatch : public QObject {
   public:
    explicit FrameWatch(QtHost& host) : host_(host) {}

   protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

   private:
    QtHost& host_;
  };

  double TwipsPerPixelX() const;
  double TwipsPerPixelY() const;
  bool Framed() const;
  void MoveWindow();
  void PlaceFramed();

  QPointer<QWidget> window_;
  FrameWatch frameWatch_{*this};
  bool placedFramed_ = false;
  // Where MoveWindow last put the frame's top left, in pixels: while the window is there
  // its edges are the twips it was placed at, not that pixel in twips, so that an
  // edge that is no whole number of pixels is not rewritten at every close.
  QPoint placedAt_;
  // Wayland lets no program place its own window: there the edges stay as set.
  bool canPlace_;
  // Edges in twips: set by start-up before the window exists, and kept where the
  // platform cannot place or report windows.
  int top_ = 0;
  int left_ = 0;
  InstanceLock lock_;
  QByteArray startupId_;
  std::unique_ptr<QSocketNotifier> secondStarts_;
  std::unique_ptr<DayWatch> dayWatch_;
  std::unique_ptr<QSocketNotifier> dayChanges_;
  QPointer<QMessageBox> shownBox_;
  bool warningsEnded_ = false;
  SystemFolders folders_;
};

}  // namespace tz::ui
