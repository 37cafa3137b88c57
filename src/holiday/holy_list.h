// The holiday records as read from the data file, in the order of their keys.
#pragma once

#include <vector>

#include "platform/text.h"

namespace tz {

using HolyList = std::vector<Text>;

}  // namespace tz
