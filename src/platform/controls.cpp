#include "platform/controls.h"

#include <algorithm>

#include "platform/failure.h"

namespace tz {

void RunEvent(const Handler& handler) {
  if (handler) SkipOnFailure(handler);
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

void Label::UserMouseUp(int button) {
  if (MouseUp) SkipOnFailure([&] { MouseUp(button); });
}

void TextBox::SetText(Text text) {
  if (text == text_) return;
  text_ = std::move(text);
  caret_ = 0;
  Touch();
  RunEvent(Change);
}

void TextBox::SetCaret(int position) {
  position = std::clamp(position, 0, static_cast<int>(text_.size()));
  if (position == caret_) return;
  caret_ = position;
  Touch();
}

void TextBox::UserEdit(const Text& edited, int caret) {
  if (readOnly) {
    Touch();  // the window shows the model's text again
    return;
  }
  Text result = edited;
  if (maxLength > 0 && edited.size() > text_.size() &&
      edited.size() > static_cast<size_t>(maxLength)) {
    // Keep what the user inserted only as far as it fits.
    size_t prefix = 0;
    while (prefix < text_.size() && text_[prefix] == edited[prefix]) ++prefix;
    size_t suffix = 0;
    while (suffix < text_.size() - prefix &&
           text_[text_.size() - 1 - suffix] == edited[edited.size() - 1 - suffix])
      ++suffix;
    size_t kept = prefix + suffix;
    size_t room = static_cast<size_t>(maxLength) > kept ? maxLength - kept : 0;
    size_t inserted = edited.size() - prefix - suffix;
    size_t take = std::min(room, inserted);
    if (take > 0 && take < inserted && edited[prefix + take - 1] >= 0xD800 &&
        edited[prefix + take - 1] <= 0xDBFF)
      --take;  // never split a surrogate pair
    result = edited.substr(0, prefix) + edited.substr(prefix, take) +
             edited.substr(edited.size() - suffix);
    caret = static_cast<int>(prefix + take);
  }
  caret = std::clamp(caret, 0, static_cast<int>(result.size()));
  Touch();
  if (result == text_) {
    caret_ = caret;
    return;
  }
  text_ = std::move(result);
  caret_ = caret;
  RunEvent(Change);
}

void TextBox::UserSetCaret(int position) { SetCaret(position); }

void ScrollBar::SetRange(int min, int max) {
  min_ = min;
  max_ = max;
  value_ = std::clamp(value_, min_, max_);
  Touch();
}

void ScrollBar::SetValue(int value) {
  if (value < min_ || value > max_) throw Failure("value out of range");
  if (value == value_) return;
  value_ = value;
  Touch();
  RunEvent(Change);
}

void ScrollBar::UserStep(int delta) {
  long long next = static_cast<long long>(value_) + delta;
  if (next < min_ || next > max_) return;
  SetValue(static_cast<int>(next));
}

void Button::SetCaption(Text caption) {
  if (caption == caption_) return;
  caption_ = std::move(caption);
  Touch();
}

void Button::UserClick() { RunEvent(Click); }

void Frame::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  Touch();
}

}  // namespace tz
