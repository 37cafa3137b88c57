// Where the program lives, and whether another copy of it already runs there.
#pragma once

#include <string>

namespace tz {

class ProgramHome {
 public:
  virtual ~ProgramHome() = default;
  // The folder that holds the program's file, without a closing "/" except at the root.
  virtual std::string ProgramFolder() const = 0;
  virtual bool AnotherInstanceRunning() = 0;
};

}  // namespace tz
