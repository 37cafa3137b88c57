#include "ui/box_caret.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleHints>

namespace tz::ui {
namespace {

// The box's own style, except that Qt's caret has no width.
class NoCaretStyle : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;
  int pixelMetric(PixelMetric metric, const QStyleOption* option,
                  const QWidget* widget) const override {
    if (metric == PM_TextCursorWidth) return 0;
    return QProxyStyle::pixelMetric(metric, option, widget);
  }
};

}  // namespace

BoxCaret::BoxCaret(QLineEdit* box)
    : QObject(box), box_(box), style_(std::make_unique<NoCaretStyle>(box->style()->name())) {
  box->setStyle(style_.get());
  // The room for the caret: the text one pixel further right. A right-aligned text
  // that fits stands one pixel before the right edge, so the right margin gives
  // the pixel and the left margin takes it back, and four digits still fit.
  box->setTextMargins(1, 0, -1, 0);
  box->installEventFilter(this);
  connect(box, &QLineEdit::cursorPositionChanged, this, &BoxCaret::Restart);
  connect(box, &QLineEdit::textChanged, this, &BoxCaret::Restart);
  connect(box, &QLineEdit::selectionChanged, this, &BoxCaret::Restart);
  connect(&blink_, &QTimer::timeout, this, &BoxCaret::Blink);
}

// Deleted with the box, among its children: the box lets go of the style by
// itself when the style goes, and of the filter when this object goes.
BoxCaret::~BoxCaret() = default;

QRect BoxCaret::Rect() const {
  if (!on_ || !box_->hasFocus() || box_->isReadOnly() || !box_->isActiveWindow()) return QRect();
  const QRect at = box_->inputMethodQuery(Qt::ImCursorRectangle).toRect();
  if (at.isNull()) return QRect();
  // Qt's caret rectangle starts five pixels left of the caret's column. Before the
  // first character the caret stands two pixels further left: a digit may ink
  // the column right of its boundary.
  int x = at.left() + 5;
  if (box_->cursorPosition() == 0 && preeditCaret_ == 0) x -= 2;
  return QRect(x, at.top(), 1, at.height());
}

bool BoxCaret::eventFilter(QObject* watched, QEvent* event) {
  if (watched == box_) {
    switch (event->type()) {
      case QEvent::Paint: {
        // The box paints first, straight to its handler (past this filter), and
        // the caret goes on top within the same paint event.
        static_cast<QObject*>(box_)->event(event);
        const QRect caret = Rect();
        if (!caret.isEmpty()) {
          QPainter painter(box_);
          painter.fillRect(caret, box_->palette().color(QPalette::Text));
        }
        return true;
      }
      case QEvent::InputMethod: {
        // Within a preedit the caret stands where the input method puts it, at
        // the preedit's end unless it says otherwise; it shows at once, as after a key.
        const auto* im = static_cast<QInputMethodEvent*>(event);
        preeditCaret_ = static_cast<int>(im->preeditString().size());
        for (const QInputMethodEvent::Attribute& a : im->attributes())
          if (a.type == QInputMethodEvent::Cursor) preeditCaret_ = a.start;
        Restart();
        break;
      }
      case QEvent::FocusIn:
      case QEvent::FocusOut:
      case QEvent::WindowActivate:
      case QEvent::WindowDeactivate:
      case QEvent::KeyPress: Restart(); break;
      default: break;
    }
  }
  return QObject::eventFilter(watched, event);
}

void BoxCaret::Restart() {
  on_ = true;
  const int flash = QGuiApplication::styleHints()->cursorFlashTime();
  if (flash > 0 && box_->hasFocus()) blink_.start(flash / 2);
  else blink_.stop();
  box_->update();
}

void BoxCaret::Blink() {
  on_ = !on_;
  box_->update();
}

}  // namespace tz::ui
