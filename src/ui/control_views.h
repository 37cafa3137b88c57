// One Qt widget for each kind of control model. A widget shows what its model
// holds and hands the user's input to the model, never acting on it itself; after
// each input it calls `inputHandled`, so that the window can show what changed.
#pragma once

#include <QFont>
#include <QLineEdit>
#include <QPushButton>
#include <QTextLayout>
#include <QTimer>
#include <QWheelEvent>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>

#include "platform/controls.h"
#include "ui/box_edit.h"
#include "ui/caption_layout.h"

namespace tz::ui {

using InputHandled = std::function<void()>;

// Follows a model's revision: `Sync` redraws only when the model changed since.
class ModelView {
 public:
  virtual ~ModelView() = default;
  bool Sync() {
    uint64_t revision = ModelRevision();
    if (revision == shown_) return false;
    shown_ = revision;
    Show();
    return true;
  }

 protected:
  virtual uint64_t ModelRevision() const = 0;
  virtual void Show() = 0;

 private:
  uint64_t shown_ = std::numeric_limits<uint64_t>::max();
};

// Mouse wheel turns counted in notches: the small deltas of a touchpad add up to
// notches. Positive notches turn towards the user (down), as a bar's lower arrow.
class WheelNotches {
 public:
  int Take(const QWheelEvent& event);

 private:
  int rest_ = 0;
};

// Text from the top down, wrapped at the label's width between any two characters
// (Japanese has no spaces to wrap at), on the window's colour when opaque. A label
// that holds the keyboard focus (the window gives it to a day) shows it by a dotted
// frame just inside its edges, in its text's colour; keys it leaves to the window.
class LabelView : public QWidget, public ModelView {
  Q_OBJECT

 public:
  LabelView(Label& model, const QFont& font, InputHandled inputHandled, QWidget* parent);
  const Label& model() const { return model_; }
  const QString& caption() const { return caption_; }
  // A label that keys press as a click does (a day: Enter opens it, the arrows step
  // the day number) is told to assistive technology as a button.
  void SetPressable(bool pressable) { pressable_ = pressable; }
  bool Pressable() const { return pressable_; }
  // The caption as the label draws it, laid out for a device of the pixel ratio.
  const CaptionLayout& Layout(qreal pixelRatio);

 protected:
  uint64_t ModelRevision() const override { return model_.Revision(); }
  void Show() override;
  void paintEvent(QPaintEvent*) override;
  void changeEvent(QEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  Label& model_;
  InputHandled inputHandled_;
  // Made when the label is first drawn in bold: telling the face of the font
  // loads the font, which most labels never draw in bold.
  QString caption_;
  QColor color_;
  Qt::Alignment align_;
  bool shownBold_ = false;
  std::shared_ptr<const CaptionLayout> layout_;
  bool layoutBold_ = false;
  qreal layoutRatio_ = 0;
  bool pressable_ = false;
};

// The user's edits reach the model as what they are: the text inserted and the
// selection or characters it replaced. The model decides, and the widget shows the
// model's text. An edit that Qt shows before applying it (a typed character, an input
// method's commit) goes to the model as it is; one that Qt applies unseen is read back
// from its text (box_edit.h).
// While an input method composes, the box draws the line itself, narrowed where it
// must be, so that the whole preedit shows inside the frame: Qt would scroll to the
// caret, and the narrow year box holds two full-width digits.
class TextBoxView : public QLineEdit, public ModelView {
  Q_OBJECT

 public:
  TextBoxView(TextBox& model, InputHandled inputHandled, QWidget* parent);
  // Where the character at the offset (in code units) is drawn, in the box's pixels.
  QRect CharacterRect(int offset) const;
  using QLineEdit::inputMethodQuery;
  // The caret's rectangle is where the box draws it while composing.
  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

 protected:
  uint64_t ModelRevision() const override { return model_.Revision(); }
  void Show() override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  // Page Up and Page Down belong to the window (the month steps), and so does Home
  // (today's month) where the user types nothing.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Edited(const QString& text);
  void CaretMoved(int position);
  void Remember();
  // Whether the widget's text is the model's, so that its selection and caret are
  // over the model's text.
  bool ShowsModel() const;
  void Compose(const QInputMethodEvent& event);
  // Where Qt draws the text: the contents inside the frame, less the text margins.
  QRect TextRect() const;
  // Where the composed line is drawn: its left and top, and how much it is narrowed.
  struct LinePlace {
    qreal left;
    int top;
    qreal scale;
  };
  LinePlace ComposedPlace() const;

  TextBox& model_;
  InputHandled inputHandled_;
  bool showing_ = false;
  // The part of the text the next edit acts on: the selection, or the caret alone.
  BoxSpan before_;
  // The edit that Qt is applying, where it showed it first: a typed character or an
  // input method's commit.
  std::optional<TextEdit> seen_;
  // While composing: the text with the preedit at the caret, and the caret within it.
  std::unique_ptr<QTextLayout> composed_;
  int composedCaret_ = 0;
};

// A vertical bar drawn by hand: at the designed height of a text box a style may
// leave out one or both arrows. Two arrow buttons share the height, with a track
// and thumb between them only when there is room. A press steps once and repeats
// while held over the same part; the wheel steps as the arrows do.
class ScrollBarView : public QWidget, public ModelView {
  Q_OBJECT

 public:
  ScrollBarView(ScrollBar& model, InputHandled inputHandled, QWidget* parent);
  const ScrollBar& model() const { return model_; }
  // One step of the user's, as an arrow click makes it: -1 up, +1 down.
  void Step(int delta);
  // The arrow that steps by -1 (the upper) or +1 (the lower), in the bar's pixels.
  QRect ArrowRect(int delta) const { return delta < 0 ? UpArrowRect() : DownArrowRect(); }
  // A bar whose value means nothing by itself is told to assistive technology
  // as its two arrows, each a button with a name of its own.
  void SetArrowNames(const QString& up, const QString& down) {
    upName_ = up;
    downName_ = down;
  }
  bool HasArrowNames() const { return !upName_.isEmpty(); }
  const QString& ArrowName(int delta) const { return delta < 0 ? upName_ : downName_; }

  static constexpr int kRepeatDelayMs = 300;
  static constexpr int kRepeatIntervalMs = 50;

 protected:
  uint64_t ModelRevision() const override { return model_.Revision(); }
  void Show() override;
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  enum class Part { None, UpArrow, TrackAbove, Thumb, TrackBelow, DownArrow };

  Part PartAt(const QPoint& point) const;
  QRect UpArrowRect() const;
  QRect DownArrowRect() const;
  int ArrowHeight() const;
  QRect TrackRect() const;
  QRect ThumbRect() const;
  void StepFor(Part part);
  void Repeat();
  void DrawArrow(QPainter& painter, const QRect& rect, bool up, bool enabled, bool sunken);

  ScrollBar& model_;
  InputHandled inputHandled_;
  QTimer repeat_;
  Part pressed_ = Part::None;
  QPoint pointer_;
  WheelNotches wheel_;
  QString upName_, downName_;
};

// Pressed by a click, by Space, and by Enter or the keypad's Enter as well.
class ButtonView : public QPushButton, public ModelView {
  Q_OBJECT

 public:
  ButtonView(Button& model, InputHandled inputHandled, QWidget* parent);

 protected:
  uint64_t ModelRevision() const override { return model_.Revision(); }
  void Show() override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  Button& model_;
  InputHandled inputHandled_;
};

// A frame without title or border: a container that shows and hides, and hands the
// wheel turned over it, in notches, to `Wheel`.
class FrameView : public QWidget, public ModelView {
  Q_OBJECT

 public:
  FrameView(Frame& model, QWidget* parent);
  std::function<void(int notches)> Wheel;

 protected:
  uint64_t ModelRevision() const override { return model_.Revision(); }
  void Show() override { setVisible(model_.Visible()); }
  void wheelEvent(QWheelEvent* event) override;

 private:
  Frame& model_;
  WheelNotches wheel_;
};

// A straight line of one pixel, drawn as a widget covering it.
class LineView : public QWidget {
  Q_OBJECT

 public:
  LineView(const Line& model, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  bool falling_ = true;  // from top left to bottom right
};

}  // namespace tz::ui
