#include "holiday/record_years.h"

#include <optional>

#include "platform/dates.h"
#include "platform/numbers.h"

namespace tz {
namespace {

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

std::u16string_view Trimmed(std::u16string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// A year of the calendar in ASCII digits, blanks around it allowed. Leading zeros
// count for nothing, however many there are, as in a day rule: "02019" is 2019 and
// "0100" is 100.
std::optional<int> Year(std::u16string_view text) {
  text = Trimmed(text);
  std::optional<int> year = DigitsValue(text, kLastYear);
  if (!year || *year < kFirstYear) return std::nullopt;
  return year;
}

}  // namespace

RecordYears::RecordYears(std::u16string_view field) {
  std::vector<Range> ranges;
  while (true) {
    size_t comma = field.find(u',');
    std::u16string_view item = Trimmed(field.substr(0, comma));
    size_t dash = item.find(u'-');
    std::optional<int> from, to;
    if (dash == std::u16string_view::npos) {
      from = to = Year(item);
    } else {
      std::u16string_view left = Trimmed(item.substr(0, dash));
      std::u16string_view right = Trimmed(item.substr(dash + 1));
      // "-" alone names no years; "-2019" and "2022-" are open at one end.
      if (!left.empty() || !right.empty()) {
        from = left.empty() ? std::optional<int>(kFirstYear) : Year(left);
        to = right.empty() ? std::optional<int>(kLastYear) : Year(right);
      }
    }
    if (!from || !to || *from > *to) return;  // unreadable: every year
    ranges.push_back({*from, *to});
    if (comma == std::u16string_view::npos) break;
    field.remove_prefix(comma + 1);
  }
  ranges_ = std::move(ranges);
}

bool RecordYears::Holds(int year) const {
  if (ranges_.empty()) return true;
  for (const Range& r : ranges_)
    if (year >= r.from && year <= r.to) return true;
  return false;
}

}  // namespace tz
