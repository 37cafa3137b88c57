// The years in which a holiday record holds, from its fourth field: single years,
// ranges and open ranges separated by commas, such as "2003-2019,2022-".
#pragma once

#include <string_view>
#include <vector>

namespace tz {

class RecordYears {
 public:
  RecordYears() = default;  // every year
  // Reads the field. An empty field, or one that cannot be read as a whole, holds
  // every year, as a reader that ignores the field takes the record.
  explicit RecordYears(std::u16string_view field);

  bool Holds(int year) const;
  bool EveryYear() const { return ranges_.empty(); }

 private:
  struct Range {
    int from;
    int to;
  };
  std::vector<Range> ranges_;  // empty: every year
};

}  // namespace tz
