#include "holiday/days_off.h"

#include <algorithm>
#include <optional>

#include "holiday/holiday.h"
#include "holiday/record_years.h"
#include "holiday/rule_marks.h"
#include "platform/dates.h"
#include "platform/numbers.h"

namespace tz {
namespace {

// The law's dates: the Monday after a Sunday holiday is off from 12 April 1973; from
// 2007 the first following day that is no national holiday; days between two national
// holidays are off from 27 December 1985.
constexpr Date kSubstituteSince{1973, 4, 12};
constexpr Date kNewLawSince{2007, 1, 1};
constexpr Date kCitizensSince{1985, 12, 27};

constexpr size_t kYearsKept = 4;

// A record as the law's computation reads it.
struct Rule {
  Text name;
  int month;
  Text dayRule;
  RecordYears years;
};

// A day of the month in ASCII digits, leading zeros allowed.
std::optional<int> DigitsDay(std::u16string_view text) {
  if (text.empty()) return std::nullopt;
  int day = 0;
  for (char16_t c : text) {
    if (c < u'0' || c > u'9') return std::nullopt;
    day = day * 10 + (c - u'0');
    if (day > 31) return std::nullopt;
  }
  return day;
}

// The day of the month that a day rule names in a year, if it names one of the month.
std::optional<int> RuleDay(const Text& rule, int year, int month) {
  int length = MonthLength(year, month);
  std::optional<int> day;
  if (rule == EquinoxMark) {
    day = DigitsDay(Holy_Equinox(static_cast<int16_t>(year), static_cast<int16_t>(month)));
  } else if (IsNumber(rule)) {
    day = DigitsDay(rule);
  } else {
    auto column = std::find_if(WeekChar.begin(), WeekChar.end(), [&](std::u16string_view c) {
      return !rule.empty() && c[0] == rule[0];
    });
    if (column == WeekChar.end()) return std::nullopt;
    double ordinal = LeadingNumber(std::u16string_view(rule).substr(1));
    if (ordinal < 1 || ordinal > 5 || ordinal != static_cast<int>(ordinal)) return std::nullopt;
    int first = Weekday(MakeDate(year, month, 1)) - 1;
    int weekday = static_cast<int>(column - WeekChar.begin());
    day = 1 + (weekday - first + 7) % 7 + 7 * (static_cast<int>(ordinal) - 1);
  }
  if (!day || *day < 1 || *day > length) return std::nullopt;
  return day;
}

std::vector<Rule> ReadRules(const HolyList& records) {
  std::vector<Rule> rules;
  for (const Text& record : records) {
    std::optional<double> month = TryStrictNumber(Str_Field(record, 2));
    if (!month) break;
    if (*month < 1 || *month > 12 || *month != static_cast<int>(*month)) continue;
    rules.push_back(Rule{Str_Field(record, 1), static_cast<int>(*month), Str_Field(record, 3),
                         RecordYears(Str_Field(record, 4))});
  }
  return rules;
}

enum class Kind : uint8_t { kWorking, kNational, kSubstitute, kCitizens };

}  // namespace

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
  DaysOff result(year);
  if (year < kFirstYear || year > kLastYear) return result;

  // The year with its neighbours: a Sunday holiday late in December can make a day of
  // January off, and the days on either side of the year's ends decide their 国民の休日.
  int firstYear = std::max(year - 1, kFirstYear);
  int lastYear = std::min(year + 1, kLastYear);
  Date start{firstYear, 1, 1};
  int length = DaysBetween(start, Date{lastYear, 12, 31}) + 1;
  std::vector<Kind> kind(length, Kind::kWorking);
  std::vector<std::vector<const Text*>> names(length);

  std::vector<Rule> rules = ReadRules(records);
  for (int y = firstYear; y <= lastYear; ++y) {
    for (const Rule& rule : rules) {
      if (!rule.years.Holds(y)) continue;
      std::optional<int> day = RuleDay(rule.dayRule, y, rule.month);
      if (!day) continue;
      int i = DaysBetween(start, Date{y, rule.month, *day});
      kind[i] = Kind::kNational;
      names[i].push_back(&rule.name);
    }
  }

  int startWeekday = Weekday(start) - 1;
  auto isSunday = [&](int i) { return (startWeekday + i) % 7 == 0; };
  int substituteFrom = DaysBetween(start, kSubstituteSince);
  int newLawFrom = DaysBetween(start, kNewLawSince);
  int citizensFrom = DaysBetween(start, kCitizensSince);

  for (int i = std::max(substituteFrom, 0); i < length; ++i) {
    if (kind[i] != Kind::kNational || !isSunday(i)) continue;
    int j = i + 1;
    if (i >= newLawFrom)
      while (j < length && kind[j] == Kind::kNational) ++j;
    if (j < length && kind[j] == Kind::kWorking) kind[j] = Kind::kSubstitute;
  }
  for (int i = std::max(citizensFrom, 1); i + 1 < length; ++i) {
    if (kind[i] != Kind::kWorking || kind[i - 1] != Kind::kNational ||
        kind[i + 1] != Kind::kNational)
      continue;
    // Before 2007 a Sunday between two national holidays stayed an ordinary Sunday.
    if (i < newLawFrom && isSunday(i)) continue;
    kind[i] = Kind::kCitizens;
  }

  int offset = DaysBetween(start, Date{year, 1, 1});
  int yearLength = DaysBetween(Date{year, 1, 1}, Date{year, 12, 31}) + 1;
  for (int d = 0; d < yearLength; ++d) {
    int i = offset + d;
    switch (kind[i]) {
      case Kind::kWorking: break;
      case Kind::kNational:
        for (const Text* name : names[i]) result.Add(d, *name);
        break;
      case Kind::kSubstitute: result.Add(d, kSubstituteName); break;
      case Kind::kCitizens: result.Add(d, kCitizensName); break;
    }
  }
  return result;
}

const DaysOff& DaysOffCache::ForYear(const HolyList& records, int year) {
  if (records != records_) {
    records_ = records;
    years_.clear();
  }
  for (const DaysOff& days : years_)
    if (days.Year() == year) return days;
  if (years_.size() == kYearsKept) years_.erase(years_.begin());
  years_.push_back(ComputeDaysOff(records, year));
  return years_.back();
}

}  // namespace tz
