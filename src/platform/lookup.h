// An entry of a fixed table by an index that program state gives: an index outside
// the table fails the step with the program's failure type, as any bad value does.
#pragma once

#include <array>
#include <cstddef>

#include "platform/failure.h"

namespace tz {

template <class T, std::size_t N>
const T& Lookup(const std::array<T, N>& table, long long index) {
  if (index < 0 || index >= static_cast<long long>(N)) throw Failure("no such table entry");
  return table[static_cast<std::size_t>(index)];
}

}  // namespace tz
