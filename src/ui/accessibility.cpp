#include "ui/accessibility.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QApplication>
#include <QDBusConnection>
#include <QGuiApplication>
#include <QKeySequence>
#include <QVariant>
#include <array>
#include <cstdlib>

#include "app/product_names.h"
#include "ui/calendar_window.h"
#include "ui/control_views.h"
#include "ui/qt_text.h"
#include "ui/side_thread.h"

namespace tz::ui {
namespace {

class ScrollBarAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
 public:
  explicit ScrollBarAccessible(ScrollBarView* bar)
      : QAccessibleWidget(bar, QAccessible::ScrollBar), bar_(bar) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QVariant currentValue() const override { return bar_->model().Value(); }
  QVariant maximumValue() const override { return bar_->model().Max(); }
  QVariant minimumValue() const override { return bar_->model().Min(); }
  QVariant minimumStepSize() const override { return 1; }

  // A value set by assistive technology goes the way of the user's arrow clicks.
  void setCurrentValue(const QVariant& value) override {
    int target = value.toInt();
    for (int steps = std::abs(target - bar_->model().Value()); steps > 0; --steps) {
      int before = bar_->model().Value();
      if (before == target) break;
      bar_->Step(target < before ? -1 : +1);
      if (bar_->model().Value() == before) break;
    }
  }

 private:
  ScrollBarView* bar_;
};

// One arrow of a bar told as its arrows: a button whose press steps the bar.
class ArrowAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  ArrowAccessible(ScrollBarView* bar, int delta) : bar_(bar), delta_(delta) {}

  bool isValid() const override { return !bar_.isNull(); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return bar_ ? bar_->window()->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override {
    return bar_ ? QAccessible::queryAccessibleInterface(bar_.data()) : nullptr;
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* focusChild() const override { return nullptr; }
  QString text(QAccessible::Text t) const override {
    return bar_ && t == QAccessible::Name ? bar_->ArrowName(delta_) : QString();
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    if (!bar_) return QRect();
    QRect arrow = bar_->ArrowRect(delta_);
    return QRect(bar_->mapToGlobal(arrow.topLeft()), arrow.size());
  }
  QAccessible::Role role() const override { return QAccessible::Button; }
  QAccessible::State state() const override {
    QAccessible::State state;
    if (!bar_ || !bar_->isVisible()) state.invisible = true;
    return state;
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                : nullptr;
  }

  QStringList actionNames() const override { return {pressAction()}; }
  void doAction(const QString& name) override {
    if (bar_ && name == pressAction()) bar_->Step(delta_);
  }
  // The window's Page keys step the month as the arrows do, from any control.
  QStringList keyBindingsForAction(const QString& name) const override {
    if (name != pressAction()) return {};
    return {QKeySequence(delta_ < 0 ? Qt::Key_PageUp : Qt::Key_PageDown)
                .toString(QKeySequence::NativeText)};
  }

 private:
  QPointer<ScrollBarView> bar_;
  int delta_;
};

// A bar told as its two arrows, with no value: the month bar rests on 1 between
// steps, so its value says nothing to a listener.
class ArrowBarAccessible : public QAccessibleWidget {
 public:
  explicit ArrowBarAccessible(ScrollBarView* bar) : QAccessibleWidget(bar, QAccessible::Grouping) {
    arrows_[0] = QAccessible::registerAccessibleInterface(new ArrowAccessible(bar, -1));
    arrows_[1] = QAccessible::registerAccessibleInterface(new ArrowAccessible(bar, +1));
  }
  ~ArrowBarAccessible() override {
    for (QAccessible::Id id : arrows_) QAccessible::deleteAccessibleInterface(id);
  }

  int childCount() const override { return 2; }
  QAccessibleInterface* child(int index) const override {
    return index == 0 || index == 1 ? QAccessible::accessibleInterface(arrows_[index]) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    for (int i = 0; i < 2; ++i)
      if (QAccessible::accessibleInterface(arrows_[i]) == child) return i;
    return -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    for (int i = 0; i < 2; ++i) {
      QAccessibleInterface* arrow = child(i);
      if (arrow && arrow->rect().contains(x, y)) return arrow;
    }
    return nullptr;
  }

 private:
  std::array<QAccessible::Id, 2> arrows_{};
};

// A text box told whole. Qt's own line edit reports a run of text attributes for
// each character that ends before the character, and a screen reader that reads
// the text run by run then drops the last character (a year of 2026 is heard as
// 202); here the whole text is one run. A read-only box is not editable; into the
// others, assistive technology edits as the user types, through the box itself.
class BoxAccessible : public QAccessibleWidget,
                      public QAccessibleTextInterface,
                      public QAccessibleEditableTextInterface {
 public:
  explicit BoxAccessible(TextBoxView* box)
      : QAccessibleWidget(box, QAccessible::EditableText), box_(box) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface && !box_->isReadOnly())
      return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }
  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.selectableText = true;
    state.readOnly = box_->isReadOnly();
    state.editable = !box_->isReadOnly();
    return state;
  }
  QString text(QAccessible::Text t) const override {
    return t == QAccessible::Value ? box_->text() : QAccessibleWidget::text(t);
  }

  // The selection that the Tab key makes in a read-only box is no choice of the
  // user's: told, the box's text would be heard twice, once as selected.
  void selection(int index, int* start, int* end) const override {
    *start = *end = 0;
    if (index != 0 || selectionCount() == 0) return;
    *start = box_->selectionStart();
    *end = box_->selectionEnd();
  }
  int selectionCount() const override {
    return box_->hasSelectedText() && !box_->isReadOnly() ? 1 : 0;
  }
  void addSelection(int start, int end) override { setSelection(0, start, end); }
  void removeSelection(int index) override {
    if (index == 0) box_->deselect();
  }
  void setSelection(int index, int start, int end) override {
    if (index == 0) box_->setSelection(start, end - start);
  }
  int cursorPosition() const override { return box_->cursorPosition(); }
  void setCursorPosition(int position) override { box_->setCursorPosition(position); }
  QString text(int start, int end) const override { return box_->text().mid(start, end - start); }
  int characterCount() const override { return static_cast<int>(box_->text().size()); }
  QRect characterRect(int offset) const override {
    QRect rect = box_->CharacterRect(offset);
    return rect.isNull() ? rect : QRect(box_->mapToGlobal(rect.topLeft()), rect.size());
  }
  int offsetAtPoint(const QPoint& point) const override {
    QPoint local = box_->mapFromGlobal(point);
    return box_->rect().contains(local) ? box_->cursorPositionAt(local) : -1;
  }
  void scrollToSubstring(int, int) override {}
  QString attributes(int, int* start, int* end) const override {
    *start = 0;
    *end = characterCount();
    return QString();
  }

  void deleteText(int start, int end) override { Edit(start, end, QString()); }
  void insertText(int offset, const QString& text) override { Edit(offset, offset, text); }
  void replaceText(int start, int end, const QString& text) override { Edit(start, end, text); }

 private:
  void Edit(int start, int end, const QString& text) {
    box_->setSelection(start, end - start);
    box_->insert(text);
  }

  TextBoxView* box_;
};

// A label's tooltip repeats what its name already tells (a day's holiday), so it
// is not told again as the description. A day, which keys press, is a button.
class LabelAccessible : public QAccessibleWidget {
 public:
  explicit LabelAccessible(LabelView* label)
      : QAccessibleWidget(label,
                          label->Pressable() ? QAccessible::Button : QAccessible::StaticText) {}
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Description) return widget()->accessibleDescription();
    return QAccessibleWidget::text(t);
  }
};

// A page's frame lists only the controls that tell something: an empty day cell,
// the line under the header, or a label whose fact another one already tells has
// no name and is left out of the tree. It is a section, which a screen reader
// passes over on the way to a day: a group would be announced first, together with
// every day of three words or more that it holds.
class PageAccessible : public QAccessibleWidget {
 public:
  explicit PageAccessible(QWidget* frame) : QAccessibleWidget(frame, QAccessible::Section) {}

  int childCount() const override { return static_cast<int>(Told().size()); }
  QAccessibleInterface* child(int index) const override {
    const QList<QAccessibleInterface*> told = Told();
    return index >= 0 && index < told.size() ? told[index] : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return static_cast<int>(Told().indexOf(const_cast<QAccessibleInterface*>(child)));
  }

 private:
  QList<QAccessibleInterface*> Told() const {
    QList<QAccessibleInterface*> told;
    for (QObject* object : widget()->children()) {
      auto* child = qobject_cast<QWidget*>(object);
      if (!child || child->isWindow()) continue;
      QAccessibleInterface* face = QAccessible::queryAccessibleInterface(child);
      if (face && !face->text(QAccessible::Name).isEmpty()) told << face;
    }
    return told;
  }
};

// The announcer's notification: a child of the window that no one lists, found by
// the screen reader through the event that shows it.
class NotificationAccessible : public QAccessibleInterface {
 public:
  explicit NotificationAccessible(QWidget* window) : window_(window) {}

  void SetText(const QString& text) { text_ = text; }

  bool isValid() const override { return !window_.isNull(); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return window_ ? window_->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override {
    return window_ ? QAccessible::queryAccessibleInterface(window_.data()) : nullptr;
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* focusChild() const override { return nullptr; }
  QString text(QAccessible::Text t) const override {
    return t == QAccessible::Name ? text_ : QString();
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override { return QRect(); }
  QAccessible::Role role() const override { return QAccessible::Notification; }
  QAccessible::State state() const override { return QAccessible::State(); }

 private:
  QPointer<QWidget> window_;
  QString text_;
};

// The application under the product's name, not the executable's, and without
// the executable's path for a description.
class ApplicationAccessible : public QAccessibleApplication {
 public:
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return ToQString(Text(kProductName));
    if (t == QAccessible::Description) return QString();
    return QAccessibleApplication::text(t);
  }
};

QAccessibleInterface* Factory(const QString& className, QObject* object) {
  if (object == qApp) return new ApplicationAccessible;
  if (className == QLatin1String(ScrollBarView::staticMetaObject.className())) {
    auto* bar = static_cast<ScrollBarView*>(object);
    if (bar->HasArrowNames()) return new ArrowBarAccessible(bar);
    return new ScrollBarAccessible(bar);
  }
  if (className == QLatin1String(TextBoxView::staticMetaObject.className()))
    return new BoxAccessible(static_cast<TextBoxView*>(object));
  if (className == QLatin1String(LabelView::staticMetaObject.className()))
    return new LabelAccessible(static_cast<LabelView*>(object));
  // The window is a frame to a screen reader (Qt's plain widget would be a filler).
  if (className == QLatin1String(CalendarWindow::staticMetaObject.className()))
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
  if (className == QLatin1String(FrameView::staticMetaObject.className()))
    return new PageAccessible(static_cast<QWidget*>(object));
  return nullptr;
}

}  // namespace

void InstallAccessibility() {
  static const bool installed = [] {
    QAccessible::installFactory(Factory);
    return true;
  }();
  (void)installed;
}

Announcer::Announcer(QWidget* window)
    : id_(QAccessible::registerAccessibleInterface(new NotificationAccessible(window))) {}

Announcer::~Announcer() { QAccessible::deleteAccessibleInterface(id_); }

void Announcer::Say(const QString& text) {
  auto* notification = static_cast<NotificationAccessible*>(QAccessible::accessibleInterface(id_));
  if (!QAccessible::isActive() || !notification || !notification->isValid()) return;
  notification->SetText(text);
  QAccessibleEvent event(notification, QAccessible::ObjectShow);
  QAccessible::updateAccessibility(&event);
}

AccessibilityBusConnector::AccessibilityBusConnector() {
#if QT_CONFIG(accessibility) && QT_CONFIG(accessibility_atspi_bridge)
  const QString platform = QGuiApplication::platformName();
  if (platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland")))
    thread_.Start([] { (void)QDBusConnection::sessionBus(); });
#endif
}

AccessibilityBusConnector::~AccessibilityBusConnector() = default;

}  // namespace tz::ui
