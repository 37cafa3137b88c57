// Today's date, as the outside world decides it.
#pragma once

#include "platform/dates.h"

namespace tz {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual Date Today() const = 0;
};

}  // namespace tz
