#include "platform/bugs.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace tz {
namespace {

BugEnd bugEnd = BugEnd::kEndProgram;

}  // namespace

void SetBugEnd(BugEnd end) { bugEnd = end; }

void OnBug(std::string_view source, std::string_view event, std::string_view what) {
  // One write, so that the line stays whole beside other output.
  std::string line = "tezuca: a bug ended ";
  line.append(source).append("_").append(event).append(": ").append(what).append("\n");
  std::fputs(line.c_str(), stderr);
  std::fflush(stderr);
  if (bugEnd == BugEnd::kEndProgram) std::abort();
}

}  // namespace tz
