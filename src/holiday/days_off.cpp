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

// A day of the month in ASCII digits, leading zeros allowed.
std::optional<int> DigitsDay(std::u16string_view text) { return DigitsValue(text, 31); }

// The day of the month that a record names in a year, if it names one of the month.
std::optional<int> RecordDay(const LawRecord& record, int year) {
  int day = 0;
  switch (record.form) {
    case LawRecord::Form::kNone: return std::nullopt;
    case LawRecord::Form::kFixed: day = record.day; break;
    case LawRecord::Form::kEquinox: {
      std::optional<int> equinox = DigitsDay(
          Holy_Equinox(static_cast<int16_t>(year), static_cast<int16_t>(record.month)));
      if (!equinox) return std::nullopt;
      day = *equinox;
      break;
    }
    case LawRecord::Form::kWeekday: {
      int first = Weekday(MakeDate(year, record.month, 1)) - 1;
      day = 1 + (record.weekday - first + 7) % 7 + 7 * (record.day - 1);
      break;
    }
  }
  if (day < 1 || day > MonthLength(year, record.month)) return std::nullopt;
  return day;
}

// Reads a day rule: the equinox mark, a fixed day in digits (other spellings of a
// number name no day), or a weekday character with a whole ordinal 1 to 5.
void ReadDayRule(const Text& rule, LawRecord& record) {
  if (rule == EquinoxMark) {
    record.form = LawRecord::Form::kEquinox;
  } else if (IsNumber(rule)) {
    std::optional<int> day = DigitsDay(rule);
    if (!day) return;
    record.form = LawRecord::Form::kFixed;
    record.day = *day;
  } else {
    auto column = std::find_if(WeekChar.begin(), WeekChar.end(), [&](std::u16string_view c) {
      return !rule.empty() && c[0] == rule[0];
    });
    if (column == WeekChar.end()) return;
    double ordinal = LeadingNumber(std::u16string_view(rule).substr(1));
    if (ordinal < 1 || ordinal > 5 || ordinal != static_cast<int>(ordinal)) return;
    record.form = LawRecord::Form::kWeekday;
    record.weekday = static_cast<int>(column - WeekChar.begin());
    record.day = static_cast<int>(ordinal);
  }
}

enum class Kind : uint8_t { kWorking, kNational, kSubstitute, kCitizens };

}  // namespace

std::vector<LawRecord> ReadLawRecords(const HolyList& records) {
  std::vector<LawRecord> read;
  for (const Text& text : records) {
    std::optional<double> month = TryStrictNumber(Str_Field(text, 2));
    if (!month) break;
    if (*month < 1 || *month > 12 || *month != static_cast<int>(*month)) continue;
    LawRecord& record = read.emplace_back(LawRecord{Str_Field(text, 1), static_cast<int>(*month),
                                                   RecordYears(Str_Field(text, 4))});
    ReadDayRule(Str_Field(text, 3), record);
  }
  return read;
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
  return ComputeDaysOff(ReadLawRecords(records), year);
}

DaysOff ComputeDaysOff(const std::vector<LawRecord>& rules, int year) {
  DaysOff result(year);
  if (year < kFirstYear || year > kLastYear) return result;

  // The year with the days around it that decide its days off: 1 January of the next
  // year for a 国民の休日 on 31 December, and enough of the year before for a run of
  // holidays from a Sunday there into January; each record names one day a year, so no
  // run is longer than the records.
  Date first{year, 1, 1};
  Date start = first;
  if (year > kFirstYear) start = AddDays(first, -std::min(static_cast<int>(rules.size()) + 1, 365));
  int length = DaysBetween(start, Date{year, 12, 31}) + 1 + (year < kLastYear ? 1 : 0);
  std::vector<Kind> kind(length, Kind::kWorking);
  struct Named {
    int day;  // of the year
    const Text* name;
  };
  std::vector<Named> named;

  for (int y = start.year; y <= year + 1 && y <= kLastYear; ++y) {
    for (const LawRecord& rule : rules) {
      if ((y < year && rule.month < start.month) || (y > year && rule.month > 1)) continue;
      if (!rule.years.Holds(y)) continue;
      std::optional<int> day = RecordDay(rule, y);
      if (!day) continue;
      int i = DaysBetween(start, Date{y, rule.month, *day});
      if (i < 0 || i >= length) continue;
      kind[i] = Kind::kNational;
      if (y == year) named.push_back({DaysBetween(first, Date{y, rule.month, *day}), &rule.name});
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

  for (const Named& n : named) result.Add(n.day, *n.name);
  int offset = DaysBetween(start, first);
  int yearLength = DaysBetween(first, Date{year, 12, 31}) + 1;
  for (int d = 0; d < yearLength; ++d) {
    if (kind[offset + d] == Kind::kSubstitute) result.Add(d, kSubstituteName);
    if (kind[offset + d] == Kind::kCitizens) result.Add(d, kCitizensName);
  }
  return result;
}

const DaysOff& DaysOffCache::ForYear(const HolyList& records, int year) {
  if (records != records_) {
    records_ = records;
    read_ = ReadLawRecords(records);
    years_.clear();
  }
  for (const DaysOff& days : years_)
    if (days.Year() == year) return days;
  if (years_.size() == kYearsKept) years_.erase(years_.begin());
  years_.push_back(ComputeDaysOff(read_, year));
  return years_.back();
}

}  // namespace tz
