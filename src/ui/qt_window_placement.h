// Where the window is, in twips: the monitors and the window's frame as Qt reports
// them, and the window placed where start-up wants it.
#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QWidget>
#include <vector>

#include "platform/window_placement.h"

namespace tz::ui {

class QtWindowPlacement : public WindowPlacement {
 public:
  // After the QApplication.
  QtWindowPlacement();

  std::vector<ScreenArea> Monitors() const override;
  TwipSize WindowOuterSize() const override;
  int WindowTop() const override;
  int WindowLeft() const override;
  void SetWindowTop(int twips) override;
  void SetWindowLeft(int twips) override;

  // From here on the edges are those of this window, which start-up placed before
  // it existed; call before the window is first shown. Once the window manager has
  // framed it, the window is placed again with its real outer size.
  void AttachWindow(QWidget* window);
  // The attached window, if it still exists.
  QWidget* Window() const { return window_; }

 private:
  // Hears of the window's moves, which tell that the frame has come.
  class FrameWatch : public QObject {
   public:
    explicit FrameWatch(QtWindowPlacement& placement) : placement_(placement) {}

   protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

   private:
    QtWindowPlacement& placement_;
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
};

}  // namespace tz::ui
