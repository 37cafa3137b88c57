// Models of the window's controls: every property the program reads or writes, and
// their change events, which run inside the assignment and only on a real change.
// The Qt layer draws these models and feeds them the user's input.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/text.h"

namespace tz {

struct Rgb {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// Place and size in twips, from the inside top left of the container.
struct TwipRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

enum class Align { Left, Center, Right };

using Handler = std::function<void()>;

// Runs the handler of an event, `source` and `event` naming it for a report
// ("Txt_Year", "Change"). The handler is the boundary of a failure: whatever the
// failure stopped stays as it was, nothing is reported and the program goes on. Any
// other exception is a bug, which ends the program or is reported (platform/bugs.h).
void RunEvent(std::string_view source, std::string_view event, const Handler& handler);

// What every control has: its name in the window, its place, its font size and its
// place in the focus order. `Revision` grows on every change of a shown property, so
// that the window redraws only what changed.
class Control {
 public:
  std::string name;
  TwipRect place;
  double fontPoints = 0;  // 0: the window's font
  int tabIndex = -1;

  uint64_t Revision() const { return revision_; }

 protected:
  void Touch() { ++revision_; }

 private:
  uint64_t revision_ = 0;
};

class Label : public Control {
 public:
  Align align = Align::Left;
  bool opaque = true;
  // A mouse button released over the label: 1 left, 2 right, 4 middle.
  std::function<void(int button)> MouseUp;

  const Text& Caption() const { return caption_; }
  void SetCaption(Text caption);
  Rgb ForeColor() const { return foreColor_; }
  void SetForeColor(Rgb color);
  bool Bold() const { return bold_; }
  void SetBold(bool bold);
  const Text& ToolTip() const { return toolTip_; }
  void SetToolTip(Text toolTip);

  void UserMouseUp(int button);

 private:
  Text caption_;
  Rgb foreColor_;
  bool bold_ = false;
  Text toolTip_;
};

// One edit of the user's, as the user made it: `removed` characters from `start` on
// give way to `inserted` (typing, a paste or an input method's text over a selection
// or at the caret; a deletion inserts nothing). Positions count characters.
struct TextEdit {
  int start = 0;
  int removed = 0;
  Text inserted;
  // An input method's composed text, which the user picked as a whole: it is taken
  // whole or refused whole, never cut.
  bool composed = false;
};

class TextBox : public Control {
 public:
  Align align = Align::Left;
  bool readOnly = false;
  int maxLength = 0;  // characters the user can type; 0 for no limit
  // The user's full-width digits (from an input method or a paste) are taken as the
  // ASCII digits they stand for, before any rule of the box sees them.
  bool latinDigits = false;
  Handler Change;

  const Text& GetText() const { return text_; }
  int Length() const { return static_cast<int>(CharCount(text_)); }
  // Code setting the text: the caret goes to the start before the change event runs;
  // the text already held runs no event and leaves the caret.
  void SetText(Text text);
  // The caret in characters before it.
  int Caret() const { return caret_; }
  void SetCaret(int position);

  // A read-only box refuses the edit. Of an insertion that does not fit `maxLength`
  // only the beginning that fits is kept; the caret stands after what was kept. A
  // composed insertion that does not fit, or that is no digits in a box of Latin
  // digits (二千二十六 in the year box), is refused whole and the text stays.
  void UserEdit(const TextEdit& edit);
  void UserSetCaret(int position);

  const Text& ToolTip() const { return toolTip_; }
  void SetToolTip(Text toolTip);

 private:
  Text text_;
  int caret_ = 0;
  Text toolTip_;
};

class ScrollBar : public Control {
 public:
  Handler Change;

  int Min() const { return min_; }
  int Max() const { return max_; }
  void SetRange(int min, int max);
  int Value() const { return value_; }
  // Code setting the value: outside the range it fails and the value stays.
  void SetValue(int value);

  // An arrow or track click: one step (+1 lower arrow, -1 upper arrow); at the ends it
  // changes nothing and runs no event.
  void UserStep(int delta);

 private:
  int min_ = 0;
  int max_ = 32767;
  int value_ = 0;
};

class Button : public Control {
 public:
  Handler Click;

  const Text& Caption() const { return caption_; }
  void SetCaption(Text caption);
  void UserClick();

 private:
  Text caption_;
};

class Frame : public Control {
 public:
  bool Visible() const { return visible_; }
  void SetVisible(bool visible);

 private:
  bool visible_ = true;
};

// A straight line, in twips inside its container.
struct Line {
  std::string name;
  int x1 = 0;
  int y1 = 0;
  int x2 = 0;
  int y2 = 0;
};

}  // namespace tz
