// The program's one failure type, and the two ways a failure ends: at an event
// handler's boundary, or skipped by a procedure that goes on with its next step.
#pragma once

#include <stdexcept>
#include <utility>

namespace tz {

// A failing step: a date operation on a non-date, a strict number conversion of a
// text that is no number, a value a control refuses, a 16-bit overflow.
class Failure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Runs one step; a failure inside it is dropped and the caller goes on.
template <class Step>
void SkipOnFailure(Step&& step) {
  try {
    std::forward<Step>(step)();
  } catch (const Failure&) {
  }
}

}  // namespace tz
