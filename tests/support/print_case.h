// Table cases that carry a `name` are printed by it when a test fails.
#pragma once

#include <ostream>

namespace tz::testing {

template <class Case>
requires requires(const Case& c) { c.name; }
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

}  // namespace tz::testing
