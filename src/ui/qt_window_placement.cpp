#include "ui/qt_window_placement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <cmath>

#include "ui/qt_text.h"
#include "window/frm_ca.h"

namespace tz::ui {
namespace {

int Round(double value) { return static_cast<int>(std::lround(value)); }

}  // namespace

QtWindowPlacement::QtWindowPlacement()
    : canPlace_(!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {}

// Twips per logical pixel: 15 at the 96 dpi that Qt's logical pixels stand for.
double QtWindowPlacement::TwipsPerPixelX() const {
  QScreen* screen = window_ ? window_->screen() : QGuiApplication::primaryScreen();
  double dpi = screen ? screen->logicalDotsPerInchX() : 0;
  return dpi > 0 ? 1440.0 / dpi : kTwipsPerPixel;
}

double QtWindowPlacement::TwipsPerPixelY() const {
  QScreen* screen = window_ ? window_->screen() : QGuiApplication::primaryScreen();
  double dpi = screen ? screen->logicalDotsPerInchY() : 0;
  return dpi > 0 ? 1440.0 / dpi : kTwipsPerPixel;
}

std::vector<ScreenArea> QtWindowPlacement::Monitors() const {
  std::vector<ScreenArea> monitors;
  QList<QScreen*> screens = QGuiApplication::screens();
  QScreen* primary = QGuiApplication::primaryScreen();
  if (primary) screens.move(screens.indexOf(primary), 0);
  double x = TwipsPerPixelX(), y = TwipsPerPixelY();
  for (QScreen* screen : screens) {
    // Qt's available geometry is the monitor less the panels' struts, as the window
    // manager announces them.
    QRect r = screen->geometry();
    QRect work = screen->availableGeometry().intersected(r);
    if (work.isEmpty()) work = r;
    PanelStruts panels{Round((work.left() - r.left()) * x), Round((work.top() - r.top()) * y),
                       Round((r.left() + r.width() - work.left() - work.width()) * x),
                       Round((r.top() + r.height() - work.top() - work.height()) * y)};
    monitors.push_back({Round(r.left() * x), Round(r.top() * y), Round(r.width() * x),
                        Round(r.height() * y), panels});
  }
  return monitors;
}

bool QtWindowPlacement::Framed() const {
  return window_ && window_->isVisible() && window_->frameGeometry() != window_->geometry();
}

TwipSize QtWindowPlacement::WindowOuterSize() const {
  // The frame is known only once the window manager has framed the window. Before
  // that, at start-up, the client size stands for the outer size, and the window is
  // placed again once the frame has come: a guess at the frame could only be too big
  // or too small, and a too big one would pull a window left at the screen's edge
  // further in at every start.
  if (Framed()) {
    QSize outer = window_->frameGeometry().size();
    return {Round(outer.width() * TwipsPerPixelX()), Round(outer.height() * TwipsPerPixelY())};
  }
  return {Frm_Ca::kClientWidth, Frm_Ca::kClientHeight};
}

int QtWindowPlacement::WindowTop() const {
  if (!window_ || !canPlace_) return top_;
  int y = window_->frameGeometry().top();
  return y == placedAt_.y() ? top_ : Round(y * TwipsPerPixelY());
}

int QtWindowPlacement::WindowLeft() const {
  if (!window_ || !canPlace_) return left_;
  int x = window_->frameGeometry().left();
  return x == placedAt_.x() ? left_ : Round(x * TwipsPerPixelX());
}

void QtWindowPlacement::SetWindowTop(int twips) {
  top_ = twips;
  MoveWindow();
}

void QtWindowPlacement::SetWindowLeft(int twips) {
  left_ = twips;
  MoveWindow();
}

void QtWindowPlacement::MoveWindow() {
  // For a window, Qt's position is the frame's top left: before the first show Qt
  // asks the window manager to put the frame there (north-west gravity).
  if (!window_ || !canPlace_) return;
  placedAt_ = QPoint(Round(left_ / TwipsPerPixelX()), Round(top_ / TwipsPerPixelY()));
  window_->move(placedAt_);
}

void QtWindowPlacement::PlaceFramed() {
  if (placedFramed_ || !Framed()) return;
  placedFramed_ = true;
  // A window that fits with its frame stays where it is; one that the frame takes
  // past its monitor's edge is pulled back.
  WindowEdges again = PlaceOnMonitors({top_, left_}, WindowOuterSize(), Monitors());
  if (again == WindowEdges{top_, left_}) return;
  top_ = again.top;
  left_ = again.left;
  MoveWindow();
}

bool QtWindowPlacement::FrameWatch::eventFilter(QObject*, QEvent* event) {
  switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show: placement_.PlaceFramed(); break;
    default: break;
  }
  return false;
}

void QtWindowPlacement::AttachWindow(QWidget* window) {
  if (window_) window_->removeEventFilter(&frameWatch_);
  window_ = window;
  placedFramed_ = false;
  if (window_ && canPlace_) window_->installEventFilter(&frameWatch_);
  MoveWindow();
}

}  // namespace tz::ui
