#include "ui/calendar_window.h"

#include <QAccessible>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#if QT_CONFIG(sessionmanager)
#include <QSessionManager>
#endif
#include <algorithm>
#include <optional>

#include "app/app.h"
#include "app/input_map.h"
#include "app/startup.h"
#include "display/month_grid.h"
#include "display/redraw.h"
#include "platform/dates.h"
#include "platform/failure.h"
#include "ui/accessibility.h"
#include "ui/accessible_names.h"
#include "ui/box_caret.h"
#include "ui/control_views.h"
#include "ui/fonts.h"
#include "ui/koyomi_menu.h"
#include "ui/qt_text.h"
#include "ui/translations.h"
#include "ui/window_icon.h"

namespace tz::ui {
namespace {

constexpr Qt::WindowFlags kWindowFlags = Qt::Window | Qt::CustomizeWindowHint |
                                         Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                         Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;

void SetName(QWidget* widget, const Text& name) {
  const QString text = ToQString(name);
  const QString before = widget->accessibleName();
  if (before == text) return;
  widget->setAccessibleName(text);
  // A page lists only its named controls, so a name given or taken adds the
  // control to the tree or takes it out: a screen reader that keeps the tree
  // hears of it as of a control made, or one no longer shown (Qt tells no
  // removal of a control that still exists).
  if (before.isEmpty() != text.isEmpty()) {
    QAccessibleEvent event(widget,
                           text.isEmpty() ? QAccessible::ObjectHide : QAccessible::ObjectCreated);
    QAccessible::updateAccessibility(&event);
  }
}

void SetName(QWidget* widget, std::u16string_view name) { SetName(widget, Text(name)); }

// The program's name of a Qt key, for the keys the input map binds. The keys of the
// days count without a modifier alone.
std::optional<Key> KeyOf(const QKeyEvent& event) {
  switch (event.key()) {
    case Qt::Key_PageUp: return Key::kPageUp;
    case Qt::Key_PageDown: return Key::kPageDown;
    case Qt::Key_Home: return Key::kHome;
    default: break;
  }
  if (event.modifiers() != Qt::NoModifier && event.modifiers() != Qt::KeypadModifier)
    return std::nullopt;
  switch (event.key()) {
    case Qt::Key_Left: return Key::kLeft;
    case Qt::Key_Right: return Key::kRight;
    case Qt::Key_Up: return Key::kUp;
    case Qt::Key_Down: return Key::kDown;
    case Qt::Key_Return:
    case Qt::Key_Enter: return Key::kEnter;
    case Qt::Key_Space: return Key::kSpace;
    default: return std::nullopt;
  }
}

QFont LabelFont(const Control& model) {
  return GothicFont(model.fontPoints > 0 ? model.fontPoints : Frm_Ca::kFontPoints);
}

}  // namespace

CalendarWindow::CalendarWindow(App& app) : QWidget(nullptr, kWindowFlags), app_(app) {
  InstallAccessibility();
  Frm_Ca& frm = app.frm;
  setObjectName(QStringLiteral("Frm_Ca"));
  setWindowTitle(ToQString(frm.Caption));
  SetWindowIconAfterFirstPaint(*this);
  setFont(GothicFont(Frm_Ca::kFontPoints));
  setFixedSize(Pixels(Frm_Ca::kClientWidth), Pixels(Frm_Ca::kClientHeight));

  auto handled = [this] { SyncAll(); };

  auto* year = new TextBoxView(frm.Txt_Year, handled, this);
  new BoxCaret(year);
  auto* yearBar = new ScrollBarView(frm.Vsc_Year, handled, this);
  auto* month = new TextBoxView(frm.Txt_Month, handled, this);
  auto* monthBar = new ScrollBarView(frm.Vsc_Month, handled, this);
  // Before anything asks for its accessible interface, which depends on it.
  monthBar->SetArrowNames(ToQString(Text(kPreviousMonthName)), ToQString(Text(kNextMonthName)));
  auto* disp = new ButtonView(frm.Cmd_Disp, handled, this);
  auto* ca = new ButtonView(frm.Cmd_Ca, handled, this);
  disp_ = disp;
  ca_ = ca;
  views_.insert(views_.end(), {year, yearBar, month, monthBar, disp, ca});
  struct Focusable {
    int tabIndex;
    QWidget* widget;
  };
  std::vector<Focusable> focusable = {
      {frm.Txt_Year.tabIndex, year},   {frm.Vsc_Year.tabIndex, yearBar},
      {frm.Txt_Month.tabIndex, month}, {frm.Vsc_Month.tabIndex, monthBar},
      {frm.Cmd_Disp.tabIndex, disp},   {frm.Cmd_Ca.tabIndex, ca}};
  SetName(year, kYearBoxName);
  SetName(yearBar, kYearBarName);
  SetName(month, kMonthBoxName);
  SetName(monthBar, kMonthBarName);
  monthBar->setAccessibleDescription(ToQString(Text(kMonthBarKeys)));

  auto* monthPage = new FrameView(frm.Fra_01, this);
  auto* dayPage = new FrameView(frm.Fra_02, this);
  monthPage_ = monthPage;
  dayPage_ = dayPage;
  monthPage->Wheel = [this](int notches) {
    TurnWheel(app_, Page::kMonth, notches);
    SyncAll();
  };
  dayPage->Wheel = [this](int notches) {
    TurnWheel(app_, Page::kDay, notches);
    SyncAll();
  };
  SetName(monthPage, kMonthPageName);
  SetName(dayPage, kDayPageName);

  new LineView(frm.Line1, monthPage);
  const QFont monthFont = LabelFont(frm.Lbl_Head[0]);
  for (int k = 0; k < 7; ++k) {
    auto* head = new LabelView(frm.Lbl_Head[k], monthFont, handled, monthPage);
    views_.push_back(head);
    SetName(head, WeekdayName(k));
  }
  for (int i = 0; i < 42; ++i) {
    days_[i] = new LabelView(frm.Lbl_Day[i], monthFont, handled, monthPage);
    days_[i]->SetPressable(true);
    views_.push_back(days_[i]);
  }

  // Lbl_Date is made last so that it lies on top: transparent, it lets the others
  // show through, and it takes every click over the big number, also where the
  // others lie under it. Its name tells the whole day, so the others have none
  // and stay out of the accessibility tree.
  for (Label* label : {&frm.Lbl_Name, &frm.Lbl_Holy, &frm.Lbl_Week, &frm.Lbl_Koyomi})
    views_.push_back(new LabelView(*label, LabelFont(*label), handled, dayPage));
  // Its own font, which may look through the installed families for a plain zero,
  // is chosen when the day page first shows.
  date_ = new LabelView(frm.Lbl_Date, LabelFont(frm.Lbl_Date), handled, dayPage);
  date_->SetPressable(true);
  views_.push_back(date_);
  // The number's right click steps the day; it opens no menu, not even the window's.
  date_->setContextMenuPolicy(Qt::PreventContextMenu);
  // The boxes' own edit menus end with the printed calendar's items.
  year->installEventFilter(this);
  month->installEventFilter(this);

  std::stable_sort(focusable.begin(), focusable.end(),
                   [](const Focusable& a, const Focusable& b) { return a.tabIndex < b.tabIndex; });
  // The days come after the controls of the design, in the order of the pages.
  for (LabelView* day : days_) focusable.push_back({0, day});
  focusable.push_back({0, date_});
  for (size_t i = 1; i < focusable.size(); ++i)
    setTabOrder(focusable[i - 1].widget, focusable[i].widget);
  focusable.front().widget->setFocus(Qt::OtherFocusReason);
  announcer_ = std::make_unique<Announcer>(this);

#if QT_CONFIG(sessionmanager)
  // The end of the desktop session closes the window as the close box does.
  connect(
      qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager&) { close(); },
      Qt::DirectConnection);
#endif
  // A quit that bypasses the window still saves what changed.
  connect(qApp, &QCoreApplication::aboutToQuit, this, &CalendarWindow::Unload);

  SyncAll();
}

CalendarWindow::~CalendarWindow() = default;

void CalendarWindow::SyncAll() {
  bool daysFocused = DaysHaveFocus();
  QWidget* focused = daysFocused ? focusWidget() : nullptr;
  const Frm_Ca& frm = app_.frm;
  const std::array<int, 3> day = {frm.Fra_02.Visible() ? frm.Vsc_Year.Value() : ShownYear(frm),
                                  app_.vs.SelMonth, app_.vs.SelDay};
  const bool dayMoved = day != shownDay_;
  shownDay_ = day;
  bool changed = false;
  for (ModelView* view : views_) changed |= view->Sync();
  // The page that shows comes before the one that hides, so that a focus on the days
  // passes from the one to the other and never leaves them meanwhile.
  bool dayPage = frm.Fra_02.Visible();
  if (dayPage && !dateFontChosen_) {
    date_->setFont(DayNumberFont(frm.Lbl_Date.fontPoints));
    dateFontChosen_ = true;
  }
  changed |= (dayPage ? dayPage_ : monthPage_)->Sync();
  PlaceDaySlot(daysFocused);
  changed |= (dayPage ? monthPage_ : dayPage_)->Sync();
  if (changed) UpdateAccessibleNames();
  // A day that keeps the focus and shows another date (the day number stepped) is
  // told again: a screen reader hears a new focus, but no new name of the focused.
  // A name that changes alone (today's word at midnight) is not worth a word.
  if (focused && focusWidget() == focused && dayMoved) announcer_->Say(focused->accessibleName());
  TellMonthStep(daysFocused);
}

void CalendarWindow::UpdateAccessibleNames() {
  const Frm_Ca& frm = app_.frm;
  SetName(disp_, DispButtonName(frm.Cmd_Disp.Caption()));
  SetName(ca_, CaButtonName(frm.Cmd_Ca.Caption()));
  int month = app_.vs.SelMonth;
  if (month < 1 || month > 12) return;
  if (frm.Fra_01.Visible())
    for (int i = 0; i < 42; ++i) NameCell(i);
  if (frm.Fra_02.Visible()) NameDate();
}

void CalendarWindow::NameCell(int cell) {
  const Frm_Ca& frm = app_.frm;
  SetName(days_[cell], DayCellName(ShownYear(frm), app_.vs.SelMonth, cell, frm.Lbl_Day[cell]));
}

// The day page is drawn for the bar's year.
void CalendarWindow::NameDate() {
  const Frm_Ca& frm = app_.frm;
  SetName(date_, DayPageName(frm.Vsc_Year.Value(), app_.vs.SelMonth, frm));
}

QWidget* CalendarWindow::DaySlot() const {
  int month = app_.vs.SelMonth;
  if (month < 1 || month > 12) return nullptr;
  if (app_.frm.Fra_02.Visible()) return date_;
  int cell = SelectedCell(app_.display);
  return cell >= 0 && cell < 42 ? days_[cell] : nullptr;
}

bool CalendarWindow::DaysHaveFocus() const {
  QWidget* focus = focusWidget();
  return focus && (focus == date_ || std::find(days_.begin(), days_.end(), focus) != days_.end());
}

void CalendarWindow::PlaceDaySlot(bool focused) {
  QWidget* slot = DaySlot();
  if (!slot) return;
  // Named before it takes the focus, and the others after, so that a screen reader
  // hears the new day alone, whole.
  if (slot == date_) NameDate();
  else NameCell(static_cast<int>(std::find(days_.begin(), days_.end(), slot) - days_.begin()));
  for (LabelView* day : days_) day->setFocusPolicy(day == slot ? Qt::TabFocus : Qt::NoFocus);
  date_->setFocusPolicy(slot == date_ ? Qt::TabFocus : Qt::NoFocus);
  if (focused && !slot->hasFocus()) slot->setFocus(Qt::OtherFocusReason);
}

void CalendarWindow::TellMonthStep(bool daysFocused) {
  int month = app_.vs.SelMonth;
  if (month < 1 || month > 12 || month == toldMonth_) return;
  bool first = toldMonth_ == 0;
  toldMonth_ = month;
  // The day that has the focus tells its month and year itself.
  if (first || daysFocused) return;
  announcer_->Say(ToQString(MonthStepName(ShownYear(app_.frm), month)));
}

void CalendarWindow::Unload() {
  if (unloaded_) return;
  unloaded_ = true;
  RunEvent("Form", "QueryUnload", [this] { Form_QueryUnload(app_); });
}

void CalendarWindow::keyPressEvent(QKeyEvent* event) {
  // Keys that a control leaves to the window (the year box keeps Home for its caret).
  std::optional<Key> key = KeyOf(*event);
  QWidget* focus = focusWidget();
  // Shift+F10 opens the context menu as the Menu key does, where the focus is.
  if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
    QWidget* at = focus ? focus : this;
    ShowKoyomiMenu(this, at->mapToGlobal(at->rect().center()), app_, [this] { SyncAll(); });
    event->accept();
    return;
  }
  KeyFocus where = !focus || focus != DaySlot() ? KeyFocus::kElsewhere
                   : focus == date_             ? KeyFocus::kDayNumber
                                                : KeyFocus::kMonthDay;
  if (!key || !PressKey(app_, *key, where, event->isAutoRepeat())) {
    QWidget::keyPressEvent(event);
    return;
  }
  event->accept();
  SyncAll();
}

void CalendarWindow::contextMenuEvent(QContextMenuEvent* event) {
  ShowKoyomiMenu(this, event->globalPos(), app_, [this] { SyncAll(); });
  event->accept();
}

bool CalendarWindow::eventFilter(QObject* watched, QEvent* event) {
  auto* box = qobject_cast<QLineEdit*>(watched);
  if (!box || event->type() != QEvent::ContextMenu) return QWidget::eventFilter(watched, event);
  LoadQtJapanese();
  QMenu* menu = box->createStandardContextMenu();
  menu->addSeparator();
  AddKoyomiItems(*menu, app_, [this] { SyncAll(); });
  PopUp(menu, static_cast<QContextMenuEvent*>(event)->globalPos());
  return true;
}

void CalendarWindow::closeEvent(QCloseEvent* event) {
  Unload();
  event->accept();
}

}  // namespace tz::ui
