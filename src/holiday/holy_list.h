// The holiday table: the records as the data file gives them, in the order of their
// keys, each also read once into its fields for the pages and the law.
#pragma once

#include <initializer_list>
#include <vector>

#include "holiday/holiday_record.h"
#include "platform/text.h"

namespace tz {

class HolyList {
 public:
  HolyList() = default;
  // Not explicit: a table is made from its texts, as the tests and the loader write them.
  HolyList(std::vector<Text> texts);
  HolyList(std::initializer_list<Text> texts) : HolyList(std::vector<Text>(texts)) {}

  const std::vector<Text>& Texts() const { return texts_; }
  const std::vector<HolidayRecord>& Records() const { return records_; }
  const Text& operator[](size_t i) const { return texts_[i]; }
  size_t size() const { return texts_.size(); }
  bool empty() const { return texts_.empty(); }
  void push_back(Text text);

  friend bool operator==(const HolyList& a, const HolyList& b) { return a.texts_ == b.texts_; }

 private:
  std::vector<Text> texts_;
  std::vector<HolidayRecord> records_;  // [i] is texts_[i] read
};

}  // namespace tz
