#include "ui/box_edit.h"

namespace tz::ui {

TextEdit EditOver(const Text& shown, BoxSpan span, Text inserted) {
  const int from = static_cast<int>(CharIndex(shown, span.start));
  return {from, static_cast<int>(CharIndex(shown, span.end)) - from, std::move(inserted)};
}

Text Applied(const Text& shown, const TextEdit& edit) {
  return Text(CharSpan(shown, 0, edit.start)) + edit.inserted +
         Text(CharSpan(shown, edit.start + edit.removed));
}

TextEdit ReadBackEdit(const Text& shown, const Text& edited, BoxSpan before, int caret) {
  const std::u16string_view old = shown;
  const std::u16string_view now = edited;
  const int oldLength = static_cast<int>(old.size());
  const int growth = static_cast<int>(now.size()) - oldLength;
  int start = 0, end = oldLength, inserted = static_cast<int>(now.size());
  if (before.start < before.end) {
    // A paste or a deletion over the selection.
    start = before.start;
    end = before.end;
    inserted = growth + (end - start);
  } else if (caret - before.caret == growth && growth > 0) {
    // Pasted at the caret.
    start = end = before.caret;
    inserted = growth;
  } else if (growth < 0 && caret <= before.caret) {
    // Deleted before the caret (backspace, a word) or after it (delete).
    start = caret;
    end = caret - growth;
    inserted = 0;
  }
  // Anything else (an undo, a drag within the box) replaces the whole text.
  bool single = start >= 0 && end <= oldLength && inserted >= 0 &&
                now.substr(0, start) == old.substr(0, start) &&
                now.substr(start + inserted) == old.substr(end);
  if (!single) {
    start = 0;
    end = oldLength;
    inserted = static_cast<int>(now.size());
  }
  return EditOver(shown, {start, end, start}, Text(now.substr(start, inserted)));
}

}  // namespace tz::ui
