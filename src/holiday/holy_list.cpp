/*
 * Keeps each text and its parsed record at the same index.
 */
#include "holiday/holy_list.h"

namespace tz {

HolyList::HolyList(std::vector<Text> texts) : texts_(std::move(texts)) {
  records_.reserve(texts_.size());
  for (const Text& text : texts_) records_.push_back(ReadHolidayRecord(text));
}

void HolyList::push_back(Text text) {
  // Parsed first, since the move below may empty text.
  records_.push_back(ReadHolidayRecord(text));
  texts_.push_back(std::move(text));
}

}  // namespace tz
