#include "holiday/days_off.h"

#include <algorithm>
#include <optional>

#include "holiday/holiday.h"
#include "holiday/holy_list.h"
#include "holiday/official_days_off.h"
#include "platform/dates.h"

namespace tz {
namespace {

// The law's dates: the Monday after a Sunday holiday is off from 12 April 1973; from
// 2007 the first following day that is no national holiday; days between two national
// holidays are off from 27 December 1985.
constexpr Date kSubstituteSince{1973, 4, 12};
constexpr Date kNewLawSince{2007, 1, 1};
constexpr Date kCitizensSince{1985, 12, 27};

constexpr size_t kYearsKept = 4;

// The day of the month that a record names in a year, if it names one of the month:
// a fixed day in digits, the equinox formula's day, or the ordinal-th weekday when
// the weekday is known and the ordinal a whole number 1 to 5.
std::optional<int> RecordDay(const HolidayRecord& record, int year) {
  const DayRule& rule = record.rule;
  int day = 0;
  switch (rule.form) {
    case DayRule::Form::kNumber:
      if (!rule.day) return std::nullopt;
      day = *rule.day;
      break;
    case DayRule::Form::kEquinox: day = EquinoxDay(year, record.month); break;
    case DayRule::Form::kWeekday: {
      if (!rule.weekday || rule.ordinal < 1 || rule.ordinal > 5 ||
          rule.ordinal != static_cast<int>(rule.ordinal))
        return std::nullopt;
      int first = Weekday(MakeDate(year, record.month, 1)) - 1;
      day = 1 + (*rule.weekday - first + 7) % 7 + 7 * (static_cast<int>(rule.ordinal) - 1);
      break;
    }
  }
  if (day < 1 || day > MonthLength(year, record.month)) return std::nullopt;
  return day;
}

// The records the law applies: those up to the first whose month is no number, as the
// pages read them, without those whose month is no month of the calendar.
std::vector<const HolidayRecord*> LawRecords(const std::vector<HolidayRecord>& records) {
  std::vector<const HolidayRecord*> applied;
  for (const HolidayRecord& record : records) {
    if (!record.monthIsNumber) break;
    if (record.month != 0) applied.push_back(&record);
  }
  return applied;
}

}  // namespace

void ApplyLawRules(const Date& start, std::vector<DayKind>& kind) {
  const int length = static_cast<int>(kind.size());
  int startWeekday = Weekday(start) - 1;
  auto isSunday = [&](int i) { return (startWeekday + i) % 7 == 0; };
  int substituteFrom = DaysBetween(start, kSubstituteSince);
  int newLawFrom = DaysBetween(start, kNewLawSince);
  int citizensFrom = DaysBetween(start, kCitizensSince);

  for (int i = std::max(substituteFrom, 0); i < length; ++i) {
    if (kind[i] != DayKind::kNational || !isSunday(i)) continue;
    int j = i + 1;
    if (i >= newLawFrom)
      while (j < length && kind[j] == DayKind::kNational) ++j;
    if (j < length && kind[j] == DayKind::kWorking) kind[j] = DayKind::kSubstitute;
  }
  for (int i = std::max(citizensFrom, 1); i + 1 < length; ++i) {
    if (kind[i] != DayKind::kWorking || kind[i - 1] != DayKind::kNational ||
        kind[i + 1] != DayKind::kNational)
      continue;
    // Before 2007 a Sunday between two national holidays stayed an ordinary Sunday.
    if (i < newLawFrom && isSunday(i)) continue;
    kind[i] = DayKind::kCitizens;
  }
}

DaysOff::DaysOff(int year) : year_(year) {
  slot_.fill(-1);
  if (year < kFirstYear || year > kLastYear) return;
  for (int m = 1; m <= 12; ++m)
    monthStart_[m] = static_cast<int16_t>(monthStart_[m - 1] + MonthLength(year, m));
}

const Text* DaysOff::Names(int month, int day) const {
  if (month < 1 || month > 12 || day < 1 || day > monthStart_[month] - monthStart_[month - 1])
    return nullptr;
  int16_t slot = slot_[monthStart_[month - 1] + day - 1];
  return slot < 0 ? nullptr : &names_[slot];
}

void DaysOff::Add(int dayOfYear, std::u16string_view name) {
  int16_t& slot = slot_[dayOfYear];
  if (slot < 0) {
    slot = static_cast<int16_t>(names_.size());
    names_.emplace_back(name);
  } else if (names_[slot].empty()) {
    names_[slot] = Text(name);
  } else {
    names_[slot] += u"、";
    names_[slot] += name;
  }
}

DaysOff ComputeDaysOff(const HolyList& records, int year) {
  return ComputeDaysOff(records.Records(), year);
}

DaysOff ComputeDaysOff(const std::vector<HolidayRecord>& records, int year) {
  DaysOff result(year);
  const std::vector<const HolidayRecord*> rules = LawRecords(records);
  if (year < kFirstYear || year > kLastYear) return result;

  // The year with the days around it that decide its days off: 1 January of the next
  // year for a 国民の休日 on 31 December, and enough of the year before for a run of
  // holidays from a Sunday there into January; each record names one day a year, so no
  // run is longer than the records.
  Date first{year, 1, 1};
  Date start = first;
  if (year > kFirstYear) start = AddDays(first, -std::min(static_cast<int>(rules.size()) + 1, 365));
  int length = DaysBetween(start, Date{year, 12, 31}) + 1 + (year < kLastYear ? 1 : 0);
  std::vector<DayKind> kind(length, DayKind::kWorking);
  struct Named {
    int day;  // of the year
    const Text* name;
  };
  std::vector<Named> named;

  for (int y = start.year; y <= year + 1 && y <= kLastYear; ++y) {
    for (const HolidayRecord* rule : rules) {
      if ((y < year && rule->month < start.month) || (y > year && rule->month > 1)) continue;
      if (!rule->years.Holds(y)) continue;
      std::optional<int> day = RecordDay(*rule, y);
      if (!day) continue;
      int i = DaysBetween(start, Date{y, rule->month, *day});
      if (i < 0 || i >= length) continue;
      kind[i] = DayKind::kNational;
      if (y == year) named.push_back({DaysBetween(first, Date{y, rule->month, *day}), &rule->name});
    }
  }

  ApplyLawRules(start, kind);

  for (const Named& n : named) result.Add(n.day, *n.name);
  int offset = DaysBetween(start, first);
  int yearLength = DaysBetween(first, Date{year, 12, 31}) + 1;
  for (int d = 0; d < yearLength; ++d) {
    if (kind[offset + d] == DayKind::kSubstitute) result.Add(d, kSubstituteName);
    if (kind[offset + d] == DayKind::kCitizens) result.Add(d, kCitizensName);
  }
  return result;
}

DaysOffCache::DaysOffCache()
    : DaysOffCache(
          [](const HolyList& records, int year) { return ComputeDaysOff(records, year); }) {}

DaysOffCache::DaysOffCache(DaysOffSource source) : source_(std::move(source)) {}

HolidayLaw::HolidayLaw()
    : daysOff([this](const HolyList& records, int year) {
        return Listed(year) ? OfficialDaysOff(*official, year) : ComputeDaysOff(records, year);
      }) {}

const DaysOff& DaysOffCache::ForYear(const HolyList& records, int year) {
  if (records != records_) {
    records_ = records;
    years_.clear();
  }
  for (const DaysOff& days : years_)
    if (days.Year() == year) return days;
  if (years_.size() == kYearsKept) years_.erase(years_.begin());
  years_.push_back(source_(records_, year));
  return years_.back();
}

}  // namespace tz
