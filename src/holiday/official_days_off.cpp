#include "holiday/official_days_off.h"

#include <algorithm>
#include <vector>

#include "platform/dates.h"

namespace tz {
namespace {

// How far before 1 January a run of holidays from a Sunday may reach into the year;
// the list's longest runs are a week.
constexpr int kDaysBefore = 31;

}  // namespace

DaysOff OfficialDaysOff(const OfficialList& list, int year) {
  DaysOff result(year);
  if (year < kFirstYear || year > kLastYear) return result;
  Date first{year, 1, 1};
  Date start = year > kFirstYear ? AddDays(first, -kDaysBefore) : first;
  Date end = year < kLastYear ? Date{year + 1, 1, 1} : Date{year, 12, 31};
  std::vector<DayKind> kinds(DaysBetween(start, end) + 1, DayKind::kWorking);
  auto [from, to] = list.Between(start, end);
  for (const OfficialDay* d = from; d != to; ++d)
    if (d->name != kOfficialDayOffName) kinds[DaysBetween(start, d->date)] = DayKind::kNational;
  ApplyLawRules(start, kinds);

  auto [inFrom, inTo] = list.Between(first, Date{year, 12, 31});
  for (const OfficialDay* d = inFrom; d != inTo; ++d) {
    std::u16string_view name = d->name;
    if (name == kOfficialDayOffName) {
      DayKind kind = kinds[DaysBetween(start, d->date)];
      if (kind == DayKind::kSubstitute) name = kSubstituteName;
      if (kind == DayKind::kCitizens) name = kCitizensName;
    }
    result.Add(DaysBetween(first, d->date), name);
  }
  return result;
}

}  // namespace tz
