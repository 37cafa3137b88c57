#include "ui/qt_host.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QDate>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <cmath>
#include <string>
#include <string_view>

#include "app/product_names.h"
#include "window/frm_ca.h"
#include "ui/qt_text.h"

namespace tz::ui {
namespace {

int Round(double value) { return static_cast<int>(std::lround(value)); }

// What a second start sends, followed by its startup id.
constexpr std::string_view kShowRequest = "show ";

// A startup id is printable ASCII without blanks; anything else is no id.
QByteArray ReadStartupId(std::string_view text) {
  if (text.size() > 512) return {};
  for (char c : text)
    if (c <= ' ' || c > '~') return {};
  return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

QtHost::QtHost(QByteArray startupId)
    : canPlace_(!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))),
      startupId_(ReadStartupId(std::string_view(startupId.constData(), startupId.size()))) {}

Date QtHost::Today() const {
  QDate today = QDate::currentDate();
  return Date{today.year(), today.month(), today.day()};
}

std::string QtHost::ProgramFolder() const {
  // Qt resolves the executable's real file, so a link to it leads to its folder.
  return QCoreApplication::applicationDirPath().toStdString();
}

bool QtHost::AnotherInstanceRunning() {
  std::string name = InstanceLock::NameFor(ProgramFolder());
  if (lock_.Acquire(name)) return false;
  std::string request(kShowRequest);
  request.append(startupId_.constData(), static_cast<size_t>(startupId_.size()));
  InstanceLock::SendToHolder(name, request);
  return true;
}

void QtHost::ListenForSecondStarts(std::function<void(const QByteArray& startupId)> show) {
  if (lock_.Fd() < 0) return;
  secondStarts_ = std::make_unique<QSocketNotifier>(lock_.Fd(), QSocketNotifier::Read);
  QObject::connect(secondStarts_.get(), &QSocketNotifier::activated, secondStarts_.get(),
                   [this, show = std::move(show)] {
                     for (const std::string& message : lock_.Receive()) {
                       std::string_view text(message);
                       if (text.substr(0, kShowRequest.size()) != kShowRequest) continue;
                       show(ReadStartupId(text.substr(kShowRequest.size())));
                     }
                   });
}

void QtHost::WatchTheDay(std::function<void()> dayMayHaveChanged) {
  dayWatch_ = std::make_unique<DayWatch>();
  if (dayWatch_->Fd() < 0) return;
  dayChanges_ = std::make_unique<QSocketNotifier>(dayWatch_->Fd(), QSocketNotifier::Read);
  QObject::connect(dayChanges_.get(), &QSocketNotifier::activated, dayChanges_.get(),
                   [this, changed = std::move(dayMayHaveChanged)] {
                     if (dayWatch_->Consume()) changed();
                   });
}

// Twips per logical pixel: 15 at the 96 dpi that Qt's logical pixels stand for.
double QtHost::TwipsPerPixelX() const {
  QScreen* screen = window_ ? window_->screen() : QGuiApplication::primaryScreen();
  double dpi = screen ? screen->logicalDotsPerInchX() : 0;
  return dpi > 0 ? 1440.0 / dpi : kTwipsPerPixel;
}

double QtHost::TwipsPerPixelY() const {
  QScreen* screen = window_ ? window_->screen() : QGuiApplication::primaryScreen();
  double dpi = screen ? screen->logicalDotsPerInchY() : 0;
  return dpi > 0 ? 1440.0 / dpi : kTwipsPerPixel;
}

std::vector<ScreenArea> QtHost::Monitors() const {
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

bool QtHost::Framed() const {
  return window_ && window_->isVisible() && window_->frameGeometry() != window_->geometry();
}

TwipSize QtHost::WindowOuterSize() const {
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

int QtHost::WindowTop() const {
  if (!window_ || !canPlace_) return top_;
  int y = window_->frameGeometry().top();
  return y == placedAt_.y() ? top_ : Round(y * TwipsPerPixelY());
}

int QtHost::WindowLeft() const {
  if (!window_ || !canPlace_) return left_;
  int x = window_->frameGeometry().left();
  return x == placedAt_.x() ? left_ : Round(x * TwipsPerPixelX());
}

void QtHost::SetWindowTop(int twips) {
  top_ = twips;
  MoveWindow();
}

void QtHost::SetWindowLeft(int twips) {
  left_ = twips;
  MoveWindow();
}

void QtHost::MoveWindow() {
  // For a window, Qt's position is the frame's top left: before the first show Qt
  // asks the window manager to put the frame there (north-west gravity).
  if (!window_ || !canPlace_) return;
  placedAt_ = QPoint(Round(left_ / TwipsPerPixelX()), Round(top_ / TwipsPerPixelY()));
  window_->move(placedAt_);
}

void QtHost::PlaceFramed() {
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

bool QtHost::FrameWatch::eventFilter(QObject*, QEvent* event) {
  switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
      host_.PlaceFramed();
      break;
    default:
      break;
  }
  return false;
}

void QtHost::AttachWindow(QWidget* window) {
  if (window_) window_->removeEventFilter(&frameWatch_);
  window_ = window;
  placedFramed_ = false;
  if (window_ && canPlace_) window_->installEventFilter(&frameWatch_);
  MoveWindow();
}

void QtHost::ShowWarning(const Text& message) {
  if (warningsEnded_) {
    // One line for the journal: the message's lines joined by a space.
    std::string line = "tezuca: ";
    for (char c : ToUtf8(message)) {
      if (c != '\n') line += c;
      else if (line.back() != ' ') line += ' ';
    }
    line += '\n';
    (void)!::write(STDERR_FILENO, line.data(), line.size());
    return;
  }
  QMessageBox box(QMessageBox::Warning, QString::fromUtf8(kAppTitle.data(), kAppTitle.size()),
                  ToQString(message), QMessageBox::Ok, window_);
  shownBox_ = &box;
  box.exec();
}

void QtHost::EndWarnings() {
  warningsEnded_ = true;
  if (shownBox_) shownBox_->done(QMessageBox::Ok);
}

}  // namespace tz::ui
