// What a bug does when it reaches an event's boundary: an exception other than the
// program's failure type is no recoverable step but a fault of the program.
#pragma once

#include <cstdint>
#include <string_view>

namespace tz {

enum class BugEnd : uint8_t {
  kEndProgram,  // ends the program with the bug's message: tests, sanitizers, fuzzers
  kReport,      // one line on standard error, then the event is abandoned: the release
};

// The choice of the whole run, made before the first event; kEndProgram unless set.
void SetBugEnd(BugEnd end);

// Tells of a bug that ended the handler of `event` ("Txt_Year_Change"), then ends the
// program or returns as the run's choice says.
void OnBug(std::string_view source, std::string_view event, std::string_view what);

}  // namespace tz
