// The host services of a real run: the local clock, the executable's folder, the
// folder services, the screen and the window's frame in twips, the warning box and
// the instance check.
#pragma once

#include <QPointer>
#include <QWidget>

#include "platform/host.h"
#include "platform/instance_lock.h"
#include "platform/system_folders.h"

namespace tz::ui {

class QtHost : public Host {
 public:
  QtHost();  // after the QApplication

  Date Today() const override;
  std::string ProgramFolder() const override;
  bool AnotherInstanceRunning() override;
  bool Writable(const std::string& folder) const override { return folders_.Writable(folder); }
  bool Exists(const std::string& path) const override { return folders_.Exists(path); }
  std::string UserConfigFolder() const override { return folders_.UserConfigFolder(); }
  TwipSize ScreenSize() const override;
  TwipSize WindowOuterSize() const override;
  int WindowTop() const override;
  int WindowLeft() const override;
  void SetWindowTop(int twips) override;
  void SetWindowLeft(int twips) override;
  void ShowWarning(const Text& message) override;

  // From here on the edges are those of this window, which start-up placed before
  // it existed; call before the window is first shown.
  void AttachWindow(QWidget* window);

 private:
  double TwipsPerPixelX() const;
  double TwipsPerPixelY() const;
  void MoveWindow();

  QPointer<QWidget> window_;
  // Wayland lets no program place its own window: there the edges stay as set.
  bool canPlace_;
  // Edges in twips: set by start-up before the window exists, and kept where the
  // platform cannot place or report windows.
  int top_ = 0;
  int left_ = 0;
  InstanceLock lock_;
  SystemFolders folders_;
};

}  // namespace tz::ui
