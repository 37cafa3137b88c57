#include "ui/control_views.h"

#include <QAccessible>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QStyleOptionFrame>
#include <QTextCharFormat>
#include <QWheelEvent>
#include <algorithm>
#include <qdrawutil.h>

#include "ui/box_edit.h"
#include "ui/fonts.h"
#include "ui/qt_text.h"

namespace tz::ui {
namespace {

Qt::Alignment HorizontalFlag(Align align) {
  switch (align) {
    case Align::Center: return Qt::AlignHCenter;
    case Align::Right: return Qt::AlignRight;
    case Align::Left: break;
  }
  return Qt::AlignLeft;
}

// The numbers of the design's mouse events: 1 left, 2 right, 4 middle.
int ButtonNumber(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
  }
}

}  // namespace

int WheelNotches::Take(const QWheelEvent& event) {
  rest_ += event.angleDelta().y();
  int notches = rest_ / 120;
  rest_ -= notches * 120;
  return -notches;
}

// ---------------------------------------------------------------------------

LabelView::LabelView(Label& model, const QFont& font, InputHandled inputHandled, QWidget* parent)
    : QWidget(parent),
      model_(model),
      inputHandled_(std::move(inputHandled)),
      align_(HorizontalFlag(model.align)) {
  setObjectName(QString::fromStdString(model.name));
  setFont(font);
  setGeometry(PixelRect(model.place));
}

void LabelView::Show() {
  QString tip = ToQString(model_.ToolTip());
  if (tip != toolTip()) setToolTip(tip);
  QString caption = ToQString(model_.Caption());
  Rgb c = model_.ForeColor();
  const QColor color(c.r, c.g, c.b);
  // A label that looks as it did keeps its layout and is not painted again.
  if (caption == caption_ && color == color_ && model_.Bold() == shownBold_) return;
  caption_ = std::move(caption);
  color_ = color;
  shownBold_ = model_.Bold();
  layout_.reset();
  update();
}

const CaptionLayout& LabelView::Layout(qreal pixelRatio) {
  bool bold = model_.Bold();
  if (!layout_ || layoutBold_ != bold || layoutRatio_ != pixelRatio) {
    layout_ = SharedCaptionLayout(caption_, font(), align_, size(), pixelRatio, bold);
    layoutBold_ = bold;
    layoutRatio_ = pixelRatio;
  }
  return *layout_;
}

void LabelView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // An opaque label fills its box itself. Qt is not told that it is opaque: keeping
  // a page's fifty labels out of the background it fills beneath them costs Qt more
  // region arithmetic than the fill they cover.
  if (model_.opaque) painter.fillRect(rect(), palette().window());
  if (hasFocus()) {
    painter.setPen(QPen(color_, 1, Qt::DotLine));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
  }
  if (caption_.isEmpty()) return;
  painter.setPen(color_);
  Layout(devicePixelRatioF()).Draw(painter);
}

void LabelView::changeEvent(QEvent* event) {
  // A new font lays the caption out anew.
  if (event->type() == QEvent::FontChange) layout_.reset();
  QWidget::changeEvent(event);
}

void LabelView::focusInEvent(QFocusEvent* event) {
  update();
  QWidget::focusInEvent(event);
}

void LabelView::focusOutEvent(QFocusEvent* event) {
  update();
  QWidget::focusOutEvent(event);
}

void LabelView::mouseReleaseEvent(QMouseEvent* event) {
  int button = ButtonNumber(event->button());
  if (button == 0 || !rect().contains(event->position().toPoint())) return;
  model_.UserMouseUp(button);
  inputHandled_();
}

// ---------------------------------------------------------------------------

TextBoxView::TextBoxView(TextBox& model, InputHandled inputHandled, QWidget* parent)
    : QLineEdit(parent), model_(model), inputHandled_(std::move(inputHandled)) {
  setObjectName(QString::fromStdString(model.name));
  setGeometry(PixelRect(model.place));
  setAlignment((model.align == Align::Right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
  setReadOnly(model.readOnly);
  // Input methods are asked for plain Latin digits where the box wants them.
  if (model.latinDigits)
    setInputMethodHints(Qt::ImhPreferNumbers | Qt::ImhPreferLatin | Qt::ImhNoPredictiveText);
  // The model limits what the user types; a limit here would also cut the texts
  // that code sets, which may be longer.
  setMaxLength(32767);
  connect(this, &QLineEdit::textEdited, this, &TextBoxView::Edited);
  connect(this, &QLineEdit::cursorPositionChanged, this,
          [this](int, int position) { CaretMoved(position); });
  connect(this, &QLineEdit::selectionChanged, this, &TextBoxView::Remember);
}

QRect TextBoxView::CharacterRect(int offset) const {
  const QString shown = text();
  if (offset < 0 || offset >= shown.size()) return QRect();
  // Measured from the caret, which the box places itself.
  QFontMetrics metrics(font());
  QRect caret = cursorRect();
  int x = caret.center().x() - metrics.horizontalAdvance(shown.left(cursorPosition())) +
          metrics.horizontalAdvance(shown.left(offset));
  return QRect(x, caret.top(), metrics.horizontalAdvance(shown.mid(offset, 1)), caret.height());
}

void TextBoxView::keyPressEvent(QKeyEvent* event) {
  bool plain = event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier;
  // In a box the user types in, Home keeps taking the caret to the start.
  if (plain && (event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown ||
                (event->key() == Qt::Key_Home && isReadOnly()))) {
    event->ignore();
    return;
  }
  // A typed character is the one edit that Qt shows before it applies it, over the
  // selection or at the caret; shortcuts and keys with Ctrl, Alt or Meta type nothing.
  const QString typed = event->text();
  const Qt::KeyboardModifiers chords = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
  const bool typing = !typed.isEmpty() && typed.front().isPrint() && !(event->modifiers() & chords);
  if (typing && ShowsModel()) seen_ = EditOver(model_.GetText(), before_, ToText(typed));
  QLineEdit::keyPressEvent(event);
  seen_.reset();
}

void TextBoxView::Remember() {
  // Only a selection or caret over the text the model holds is where the next edit
  // acts; during an edit the widget already shows the edited text.
  if (showing_ || !ShowsModel()) return;
  int caret = cursorPosition();
  if (hasSelectedText()) before_ = {selectionStart(), selectionEnd(), caret};
  else before_ = {caret, caret, caret};
}

void TextBoxView::inputMethodEvent(QInputMethodEvent* event) {
  // An input method may replace text beside the caret (a reconversion) instead of
  // the selection: that text is what its commit replaces.
  if ((event->replacementStart() != 0 || event->replacementLength() > 0) && !hasSelectedText()) {
    int length = static_cast<int>(text().size());
    int from = std::clamp(cursorPosition() + event->replacementStart(), 0, length);
    int to = std::clamp(from + event->replacementLength(), from, length);
    before_ = {from, to, from};
  }
  if (!event->commitString().isEmpty() && ShowsModel()) {
    seen_ = EditOver(model_.GetText(), before_, ToText(event->commitString()));
    seen_->composed = true;
  }
  QLineEdit::inputMethodEvent(event);
  seen_.reset();
  Compose(*event);
}

void TextBoxView::Compose(const QInputMethodEvent& event) {
  const QString preedit = event.preeditString();
  if (preedit.isEmpty()) {
    composed_.reset();
    return;
  }
  // Laid out as Qt lays out its own: the preedit at the caret, with the input
  // method's formats, and the caret at the end of the preedit unless it says where.
  const QString shown = text();
  const int at = cursorPosition();
  composed_ = std::make_unique<QTextLayout>(shown.left(at) + preedit + shown.mid(at), font(), this);
  composedCaret_ = at + static_cast<int>(preedit.size());
  QList<QTextLayout::FormatRange> formats;
  for (const QInputMethodEvent::Attribute& a : event.attributes()) {
    if (a.type == QInputMethodEvent::Cursor)
      composedCaret_ = at + std::clamp(a.start, 0, static_cast<int>(preedit.size()));
    if (a.type != QInputMethodEvent::TextFormat) continue;
    const QTextCharFormat format = qvariant_cast<QTextFormat>(a.value).toCharFormat();
    if (format.isValid()) formats.append({at + a.start, a.length, format});
  }
  composed_->setFormats(formats);
  composed_->beginLayout();
  composed_->createLine();
  composed_->endLayout();
}

QRect TextBoxView::TextRect() const {
  QStyleOptionFrame panel;
  initStyleOption(&panel);
  return style()
      ->subElementRect(QStyle::SE_LineEditContents, &panel, this)
      .marginsRemoved(textMargins());
}

TextBoxView::LinePlace TextBoxView::ComposedPlace() const {
  // Qt keeps two pixels between the contents' edges and the text, and after the
  // text a column for the caret; it centres the font's height.
  constexpr int kMargin = 2;
  const QRect contents = TextRect();
  const QTextLine line = composed_->lineAt(0);
  const qreal room = contents.width() - 2 * kMargin - 1;
  const qreal width = line.naturalTextWidth();
  const qreal scale = width > room ? room / width : 1.0;
  qreal left = contents.left() + kMargin;
  if (alignment() & Qt::AlignRight) left += room - width * scale;
  const QFontMetrics metrics = fontMetrics();
  const int top = contents.top() + (contents.height() - metrics.height() + 1) / 2 -
                  (qRound(line.ascent()) - metrics.ascent());
  return {left, top, scale};
}

void TextBoxView::paintEvent(QPaintEvent* event) {
  if (!composed_) {
    QLineEdit::paintEvent(event);
    return;
  }
  // The frame as Qt draws it, and inside it the composed line, narrowed across
  // only: the box keeps its scroll for the text it shows after composing.
  QPainter painter(this);
  QStyleOptionFrame panel;
  initStyleOption(&panel);
  style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
  painter.setClipRect(TextRect());
  const LinePlace place = ComposedPlace();
  painter.translate(place.left, place.top);
  painter.scale(place.scale, 1);
  painter.setPen(palette().color(QPalette::Text));
  composed_->draw(&painter, QPointF());
}

QVariant TextBoxView::inputMethodQuery(Qt::InputMethodQuery query) const {
  QVariant answer = QLineEdit::inputMethodQuery(query);
  if (!composed_ || query != Qt::ImCursorRectangle) return answer;
  // Qt's rectangle, of its own height, starts five pixels before the caret.
  const QRect qt = answer.toRect();
  const LinePlace place = ComposedPlace();
  const int x = qRound(place.left + composed_->lineAt(0).cursorToX(composedCaret_) * place.scale);
  return QRect(x - 5, qt.top(), qt.width(), qt.height());
}

void TextBoxView::Edited(const QString& text) {
  if (showing_) return;
  const Text shown = model_.GetText();
  const Text edited = ToText(text);
  // Qt has applied the edit to its own text by now; the model takes the edit seen
  // before, where there was one and Qt did just that, and Show then writes the
  // model's text back.
  TextEdit edit = seen_ && Applied(shown, *seen_) == edited
                      ? *seen_
                      : ReadBackEdit(shown, edited, before_, cursorPosition());
  seen_.reset();
  model_.UserEdit(edit);
  inputHandled_();
  Remember();
}

bool TextBoxView::ShowsModel() const { return text() == ToQString(model_.GetText()); }

void TextBoxView::CaretMoved(int position) {
  // Only a move over the text the model holds is the user's; during an edit the
  // model hears of the caret together with the new text.
  if (showing_ || !ShowsModel()) return;
  model_.UserSetCaret(static_cast<int>(CharIndex(model_.GetText(), position)));
  Remember();
  inputHandled_();
}

void TextBoxView::Show() {
  showing_ = true;
  QString shown = ToQString(model_.GetText());
  if (shown != text()) setText(shown);
  // Left alone when it already matches, so that a selection being made stays.
  int caret = static_cast<int>(UnitOffset(model_.GetText(), model_.Caret()));
  if (cursorPosition() != caret) setCursorPosition(caret);
  QString tip = ToQString(model_.ToolTip());
  if (tip != toolTip()) setToolTip(tip);
  showing_ = false;
  Remember();
}

// ---------------------------------------------------------------------------

ScrollBarView::ScrollBarView(ScrollBar& model, InputHandled inputHandled, QWidget* parent)
    : QWidget(parent), model_(model), inputHandled_(std::move(inputHandled)) {
  setObjectName(QString::fromStdString(model.name));
  setGeometry(PixelRect(model.place));
  // Reached with the Tab key; a click leaves the focus where it was, so that the
  // year can be typed on after using the arrows.
  setFocusPolicy(Qt::TabFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
  repeat_.setSingleShot(true);
  connect(&repeat_, &QTimer::timeout, this, &ScrollBarView::Repeat);
}

int ScrollBarView::ArrowHeight() const { return std::min(width(), height() / 2); }

QRect ScrollBarView::UpArrowRect() const { return QRect(0, 0, width(), ArrowHeight()); }

QRect ScrollBarView::DownArrowRect() const {
  int h = ArrowHeight();
  return QRect(0, height() - h, width(), h);
}

QRect ScrollBarView::TrackRect() const {
  int h = ArrowHeight();
  return QRect(0, h, width(), std::max(0, height() - 2 * h));
}

QRect ScrollBarView::ThumbRect() const {
  QRect track = TrackRect();
  int thumb = std::min(track.height(), width());
  int span = model_.Max() - model_.Min();
  if (thumb < 6 || span <= 0) return QRect();
  int offset = (track.height() - thumb) * (model_.Value() - model_.Min()) / span;
  return QRect(0, track.top() + offset, width(), thumb);
}

ScrollBarView::Part ScrollBarView::PartAt(const QPoint& point) const {
  if (!rect().contains(point)) return Part::None;
  if (UpArrowRect().contains(point)) return Part::UpArrow;
  if (DownArrowRect().contains(point)) return Part::DownArrow;
  QRect thumb = ThumbRect();
  if (thumb.isNull()) return point.y() < height() / 2 ? Part::TrackAbove : Part::TrackBelow;
  if (thumb.contains(point)) return Part::Thumb;
  return point.y() < thumb.top() ? Part::TrackAbove : Part::TrackBelow;
}

void ScrollBarView::Show() {
  update();
  // A bar told as its arrows has no value to tell.
  if (QAccessible::isActive() && !HasArrowNames()) {
    QAccessibleValueChangeEvent event(this, model_.Value());
    QAccessible::updateAccessibility(&event);
  }
}

void ScrollBarView::Step(int delta) {
  model_.UserStep(delta);
  inputHandled_();
}

void ScrollBarView::StepFor(Part part) {
  switch (part) {
    case Part::UpArrow:
    case Part::TrackAbove: Step(-1); break;
    case Part::DownArrow:
    case Part::TrackBelow: Step(+1); break;
    case Part::Thumb:
    case Part::None: break;
  }
}

void ScrollBarView::Repeat() {
  if (pressed_ == Part::None) return;
  // Held off the part, or the thumb has reached the pointer: wait without stepping.
  if (PartAt(pointer_) == pressed_) StepFor(pressed_);
  repeat_.start(kRepeatIntervalMs);
}

void ScrollBarView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  pointer_ = event->position().toPoint();
  pressed_ = PartAt(pointer_);
  if (pressed_ == Part::Thumb || pressed_ == Part::None) {
    pressed_ = Part::None;
    return;
  }
  update();
  StepFor(pressed_);
  repeat_.start(kRepeatDelayMs);
}

void ScrollBarView::mouseMoveEvent(QMouseEvent* event) {
  if (pressed_ == Part::None) return;
  bool wasOn = PartAt(pointer_) == pressed_;
  pointer_ = event->position().toPoint();
  if (wasOn != (PartAt(pointer_) == pressed_)) update();
}

void ScrollBarView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || pressed_ == Part::None) return;
  pressed_ = Part::None;
  repeat_.stop();
  update();
}

void ScrollBarView::wheelEvent(QWheelEvent* event) {
  int notches = wheel_.Take(*event);
  for (; notches > 0; --notches) Step(+1);
  for (; notches < 0; ++notches) Step(-1);
  event->accept();
}

void ScrollBarView::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Left: Step(-1); break;
    case Qt::Key_Down:
    case Qt::Key_Right: Step(+1); break;
    default: QWidget::keyPressEvent(event); return;
  }
  event->accept();
}

void ScrollBarView::focusInEvent(QFocusEvent* event) {
  update();
  QWidget::focusInEvent(event);
}

void ScrollBarView::focusOutEvent(QFocusEvent* event) {
  update();
  QWidget::focusOutEvent(event);
}

void ScrollBarView::DrawArrow(QPainter& painter, const QRect& r, bool up, bool enabled,
                              bool sunken) {
  const QPalette& pal = palette();
  qDrawWinButton(&painter, r, pal, sunken, &pal.brush(QPalette::Button));
  if (r.height() < 5) return;
  int base = std::min(r.width() - 10, 2 * (r.height() - 6) + 1);
  base = std::max(3, base | 1);
  int rise = (base + 1) / 2;
  int cx = r.left() + r.width() / 2 + (sunken ? 1 : 0);
  int top = r.top() + (r.height() - rise) / 2 + (sunken ? 1 : 0);
  QPolygon triangle;
  if (up)
    triangle << QPoint(cx, top) << QPoint(cx - rise + 1, top + rise - 1)
             << QPoint(cx + rise - 1, top + rise - 1);
  else
    triangle << QPoint(cx - rise + 1, top) << QPoint(cx + rise - 1, top)
             << QPoint(cx, top + rise - 1);
  painter.setRenderHint(QPainter::Antialiasing, false);
  if (!enabled) {
    // The engraved look of a disabled arrow: a light copy one pixel down-right.
    painter.setPen(pal.color(QPalette::Light));
    painter.setBrush(pal.color(QPalette::Light));
    painter.drawPolygon(triangle.translated(1, 1));
  }
  QColor ink = enabled ? pal.color(QPalette::ButtonText)
                       : pal.color(QPalette::Disabled, QPalette::ButtonText);
  if (enabled && hasFocus()) ink = pal.color(QPalette::Highlight);
  painter.setPen(ink);
  painter.setBrush(ink);
  painter.drawPolygon(triangle);
}

void ScrollBarView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QRect track = TrackRect();
  if (!track.isEmpty()) {
    painter.fillRect(track, QBrush(palette().color(QPalette::Light), Qt::Dense4Pattern));
    painter.fillRect(track, QBrush(palette().color(QPalette::Button), Qt::Dense4Pattern));
    QRect thumb = ThumbRect();
    if (!thumb.isNull())
      qDrawWinButton(&painter, thumb, palette(), false, &palette().brush(QPalette::Button));
  }
  bool onPressed = PartAt(pointer_) == pressed_;
  DrawArrow(painter, UpArrowRect(), true, model_.Value() > model_.Min(),
            pressed_ == Part::UpArrow && onPressed);
  DrawArrow(painter, DownArrowRect(), false, model_.Value() < model_.Max(),
            pressed_ == Part::DownArrow && onPressed);
}

// ---------------------------------------------------------------------------

ButtonView::ButtonView(Button& model, InputHandled inputHandled, QWidget* parent)
    : QPushButton(parent), model_(model), inputHandled_(std::move(inputHandled)) {
  setObjectName(QString::fromStdString(model.name));
  setGeometry(PixelRect(model.place));
  setAutoDefault(false);
  connect(this, &QPushButton::clicked, this, [this] {
    model_.UserClick();
    inputHandled_();
  });
}

void ButtonView::keyPressEvent(QKeyEvent* event) {
  // A button that is not the dialog default ignores Enter in Qt; here it presses
  // the focused button, once per press as Space does, not once per repeat.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    if (!event->isAutoRepeat()) click();
    event->accept();
    return;
  }
  QPushButton::keyPressEvent(event);
}

void ButtonView::Show() {
  // A caption is shown as it is, never read as a keyboard mnemonic.
  setText(ToQString(model_.Caption()).replace(u'&', QStringLiteral("&&")));
}

// ---------------------------------------------------------------------------

FrameView::FrameView(Frame& model, QWidget* parent) : QWidget(parent), model_(model) {
  setObjectName(QString::fromStdString(model.name));
  setGeometry(PixelRect(model.place));
}

void FrameView::wheelEvent(QWheelEvent* event) {
  int notches = wheel_.Take(*event);
  if (notches != 0 && Wheel) Wheel(notches);
  event->accept();
}

// ---------------------------------------------------------------------------

LineView::LineView(const Line& model, QWidget* parent) : QWidget(parent) {
  setObjectName(QString::fromStdString(model.name));
  int x1 = Pixels(std::min(model.x1, model.x2)), x2 = Pixels(std::max(model.x1, model.x2));
  int y1 = Pixels(std::min(model.y1, model.y2)), y2 = Pixels(std::max(model.y1, model.y2));
  setGeometry(x1, y1, std::max(1, x2 - x1), std::max(1, y2 - y1));
  falling_ = (model.x1 < model.x2) == (model.y1 < model.y2);
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void LineView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (width() == 1 || height() == 1) painter.fillRect(rect(), Qt::black);
  else if (falling_) painter.drawLine(0, 0, width() - 1, height() - 1);
  else painter.drawLine(0, height() - 1, width() - 1, 0);
}

}  // namespace tz::ui
