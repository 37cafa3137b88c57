// The edits of the year box as the model takes them: one seen before Qt applies it,
// or one read back from Qt's text after an edit that Qt applies without showing it.
#pragma once

#include "platform/controls.h"
#include "platform/text.h"

namespace tz::ui {

// Where the selection and the caret stood, in code units of the shown text.
struct BoxSpan {
  int start = 0;
  int end = 0;
  int caret = 0;
};

// `inserted` over the span of `shown`, as a model's edit in characters.
TextEdit EditOver(const Text& shown, BoxSpan span, Text inserted);

// `shown` after the edit.
Text Applied(const Text& shown, const TextEdit& edit);

// The edit from `shown` to `edited`. Qt tells only the text after a paste or a drop
// from the mouse, an undo or redo, a cut or a word deleted, so the edit is read from
// where the selection and the caret stood before (`before`) and where the caret
// stands after (`caret`); what is no single edit there replaces the whole text.
TextEdit ReadBackEdit(const Text& shown, const Text& edited, BoxSpan before, int caret);

}  // namespace tz::ui
