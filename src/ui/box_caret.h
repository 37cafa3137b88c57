// The caret of an editable text box, drawn by the box's own rule instead of Qt's:
// Qt draws it on the first column of the character after it, so that before the
// first digit it covers that digit's edge (at 192 dpi its whole left stroke).
// Before the first character the caret stands two pixels further left, in the room
// between the frame and the text that it makes; elsewhere where Qt puts it. It blinks at the
// desktop's rate while the box has the focus in the active window.
#pragma once

#include <QLineEdit>
#include <QObject>
#include <QTimer>
#include <memory>

class QStyle;

namespace tz::ui {

// Drawn onto the box after the box's own painting, so that it adds no widget (and
// no nameless object to the accessibility tree).
class BoxCaret : public QObject {
  Q_OBJECT

 public:
  // Owned by the box, which stops drawing a caret of its own.
  explicit BoxCaret(QLineEdit* box);
  ~BoxCaret() override;

  // Where the caret is drawn, in the box's pixels; empty while it is not shown.
  QRect Rect() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Restart();
  void Blink();

  QLineEdit* box_;
  std::unique_ptr<QStyle> style_;
  QTimer blink_;
  bool on_ = true;
  // The caret's place within the input method's preedit, 0 where there is none.
  int preeditCaret_ = 0;
};

}  // namespace tz::ui
