#include "ui/accessibility.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QApplication>
#include <QDBusConnection>
#include <QGuiApplication>
#include <QVariant>
#include <array>
#include <cstdlib>

#include "app/app.h"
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
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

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

// A read-only text box: its text, without the editable state that Qt's line
// edit reports beside read-only.
class ReadOnlyBoxAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  explicit ReadOnlyBoxAccessible(QLineEdit* box)
      : QAccessibleWidget(box, QAccessible::EditableText), box_(box) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }
  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = true;
    state.editable = false;
    return state;
  }
  QString text(QAccessible::Text t) const override {
    return t == QAccessible::Value ? box_->text() : QAccessibleWidget::text(t);
  }

  void selection(int, int* start, int* end) const override { *start = *end = 0; }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return box_->cursorPosition(); }
  void setCursorPosition(int position) override { box_->setCursorPosition(position); }
  QString text(int start, int end) const override { return box_->text().mid(start, end - start); }
  int characterCount() const override { return static_cast<int>(box_->text().size()); }
  QRect characterRect(int) const override { return QRect(); }
  int offsetAtPoint(const QPoint&) const override { return -1; }
  void scrollToSubstring(int, int) override {}
  QString attributes(int, int* start, int* end) const override {
    *start = 0;
    *end = characterCount();
    return QString();
  }

 private:
  QLineEdit* box_;
};

// A page's frame lists only the controls that tell something: an empty day cell,
// the line under the header, or a label whose fact another one already tells has
// no name and is left out of the tree.
class PageAccessible : public QAccessibleWidget {
 public:
  explicit PageAccessible(QWidget* frame) : QAccessibleWidget(frame, QAccessible::Grouping) {}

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
  if (className == QLatin1String(TextBoxView::staticMetaObject.className())) {
    auto* box = static_cast<TextBoxView*>(object);
    return box->isReadOnly() ? new ReadOnlyBoxAccessible(box) : nullptr;
  }
  if (className == QLatin1String(LabelView::staticMetaObject.className()))
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::StaticText);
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

AccessibilityBusConnector::AccessibilityBusConnector() {
#if QT_CONFIG(accessibility) && QT_CONFIG(accessibility_atspi_bridge)
  const QString platform = QGuiApplication::platformName();
  if (platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland")))
    thread_.Start([] { (void)QDBusConnection::sessionBus(); });
#endif
}

AccessibilityBusConnector::~AccessibilityBusConnector() = default;

}  // namespace tz::ui
