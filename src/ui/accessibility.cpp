#include "ui/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QDBusConnection>
#include <QGuiApplication>
#include <QVariant>
#include <cstdlib>

#include "ui/control_views.h"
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

QAccessibleInterface* Factory(const QString& className, QObject* object) {
  if (className == QLatin1String(ScrollBarView::staticMetaObject.className()))
    return new ScrollBarAccessible(static_cast<ScrollBarView*>(object));
  if (className == QLatin1String(LabelView::staticMetaObject.className()))
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::StaticText);
  if (className == QLatin1String(FrameView::staticMetaObject.className()))
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Grouping);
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
