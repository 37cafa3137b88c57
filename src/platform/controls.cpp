/*
 * Keeps the state of the controls and runs their handlers. Apart from SetRange, a setter returns
 * early when the value is already held; otherwise it stores it and raises the revision, and new
 * text or a new scroll value then runs Change inside the assignment. Handlers go through RunEvent
 * after the state is stored, so a handler that fails does not undo the assignment.
 */
#include "platform/controls.h"

#include <algorithm>

#include "platform/bugs.h"
#include "platform/failure.h"

namespace tz {

void RunEvent(std::string_view source, std::string_view event, const Handler& handler) {
  // Calling an empty std::function would throw bad_function_call and be taken for a bug.
  if (!handler) return;
  // Failure derives from std::exception, so its catch must stay first.
  try {
    handler();
  } catch (const Failure&) {
    // The failure ends the handler there: what it had set stays, and the program goes
    // on with the next event.
  } catch (const std::exception& bug) {
    OnBug(source, event, bug.what());
  } catch (...) {
    OnBug(source, event, "an exception of no standard type");
  }
}

void Label::SetCaption(Text caption) {
  if (caption == caption_) return;
  caption_ = std::move(caption);
  Touch();
}

void Label::SetForeColor(Rgb color) {
  if (color == foreColor_) return;
  foreColor_ = color;
  Touch();
}

void Label::SetBold(bool bold) {
  if (bold == bold_) return;
  bold_ = bold;
  Touch();
}

void Label::SetToolTip(Text toolTip) {
  if (toolTip == toolTip_) return;
  toolTip_ = std::move(toolTip);
  Touch();
}

void TextBox::SetToolTip(Text toolTip) {
  if (toolTip == toolTip_) return;
  toolTip_ = std::move(toolTip);
  Touch();
}

void Label::UserMouseUp(int button) {
  if (MouseUp) RunEvent(name, "MouseUp", [&] { MouseUp(button); });
}

void TextBox::SetText(Text text) {
  if (text == text_) return;
  text_ = std::move(text);
  caret_ = 0;
  Touch();
  RunEvent(name, "Change", Change);
}

void TextBox::SetCaret(int position) {
  position = std::clamp(position, 0, Length());
  if (position == caret_) return;
  caret_ = position;
  Touch();
}

namespace {

Text AsciiDigits(Text text) {
  for (char16_t& c : text)
    if (c >= u'０' && c <= u'９') c = static_cast<char16_t>(u'0' + (c - u'０'));
  return text;
}

}  // namespace

void TextBox::UserEdit(const TextEdit& edit) {
  Touch();  // the window shows the model's text again, also when it refuses the edit
  if (readOnly) return;
  int length = Length();
  int start = std::clamp(edit.start, 0, length);
  // Keeps the removal inside the text: with length 4, start 3 and removed 5 become removed 1.
  int removed = std::clamp(edit.removed, 0, length - start);
  Text inserted = latinDigits ? AsciiDigits(edit.inserted) : edit.inserted;
  int kept = static_cast<int>(CharCount(inserted));
  // Room is counted after the removal: with maxLength 4 and two of four characters selected, two
  // fit.
  int room = maxLength > 0 ? std::max(0, maxLength - (length - removed)) : kept;
  if (edit.composed) {
    bool digits = std::all_of(inserted.begin(), inserted.end(),
                              [](char16_t c) { return c >= u'0' && c <= u'9'; });
    if (kept > room || (latinDigits && !digits)) return;
  }
  if (kept > room) {
    kept = room;
    // kept counts characters but resize counts UTF-16 units, hence the conversion.
    inserted.resize(UnitOffset(inserted, kept));
  }
  Text result = Text(CharSpan(text_, 0, start)) + inserted + Text(CharSpan(text_, start + removed));
  // The caret moves even if the text ends up equal, as when 1 is typed over a selected 1; only
  // Change is skipped.
  caret_ = start + kept;
  if (result == text_) return;
  text_ = std::move(result);
  RunEvent(name, "Change", Change);
}

void TextBox::UserSetCaret(int position) { SetCaret(position); }

void ScrollBar::SetRange(int min, int max) {
  min_ = min;
  max_ = max;
  // A value pulled in by the new range runs no Change. std::clamp requires that min does not
  // exceed max.
  value_ = std::clamp(value_, min_, max_);
  Touch();
}

void ScrollBar::SetValue(int value) {
  if (value < min_ || value > max_) throw Failure("value out of range");
  if (value == value_) return;
  value_ = value;
  Touch();
  RunEvent(name, "Change", Change);
}

void ScrollBar::UserStep(int delta) {
  // Added in 64 bits so that a large delta cannot overflow before the range test.
  long long next = static_cast<long long>(value_) + delta;
  if (next < min_ || next > max_) return;
  SetValue(static_cast<int>(next));
}

void Button::SetCaption(Text caption) {
  if (caption == caption_) return;
  caption_ = std::move(caption);
  Touch();
}

void Button::UserClick() { RunEvent(name, "Click", Click); }

void Frame::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  Touch();
}

}  // namespace tz
