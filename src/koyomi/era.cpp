/*
 * Turns the data file's era records into a list of rising first days and words the era year of a
 * day, or of a whole year, from it. LoadEras keeps that order by dropping a record that breaks it,
 * and the wording functions rest on it.
 */
#include "koyomi/era.h"

#include <algorithm>

#include "holiday/holiday.h"
#include "platform/numbers.h"

namespace tz {
namespace {

constexpr int kEraKeys = 30;

bool Before(const Date& a, const Date& b) {
  if (a.year != b.year) return a.year < b.year;
  if (a.month != b.month) return a.month < b.month;
  return a.day < b.day;
}

Text EraYear(const Era& era, int year) {
  // The year an era begins in counts as 1, written 元; with a first year of 2019, 2026 gives 8.
  int n = year - era.first.year + 1;
  return era.name + (n == 1 ? Text(u"元") : DecimalText(n)) + u"年";
}

// The era the day lies in, or null before the first.
const Era* EraOf(const Eras& eras, const Date& date) {
  const Era* found = nullptr;
  // No early exit: in rising order, the last era begun by the day is the right one.
  for (const Era& era : eras)
    if (!Before(date, era.first)) found = &era;
  return found;
}

}  // namespace

std::optional<Era> ParseEraRecord(std::u16string_view record) {
  Text name = Str_Field(record, 1);
  if (name.empty() || std::count(record.begin(), record.end(), u'_') != 3) return std::nullopt;
  std::optional<int> year = DigitsValue(Str_Field(record, 2), kLastYear);
  std::optional<int> month = DigitsValue(Str_Field(record, 3), 12);
  std::optional<int> day = DigitsValue(Str_Field(record, 4), 31);
  if (!year || !month || !day || !IsDate(*year, *month, *day)) return std::nullopt;
  return Era{std::move(name), Date{*year, *month, *day}};
}

Text EraRecordText(const Era& era) {
  return era.name + u"_" + DecimalText(era.first.year) + u"_" + DecimalText(era.first.month) +
         u"_" + DecimalText(era.first.day);
}

Eras LoadEras(const ProfileContext& ctx, const std::string& dataPath) {
  Eras eras;
  for (int k = 0; k < kEraKeys; ++k) {
    Text key = u"Era-" + Text(1, static_cast<char16_t>(u'0' + k / 10)) +
               Text(1, static_cast<char16_t>(u'0' + k % 10));
    std::optional<Era> era = ParseEraRecord(Ini_Get(ctx, u"Era", key, u"", dataPath));
    // Compared with the last era kept, so a skipped record does not hold back the next; an equal
    // first day is skipped too.
    if (era && (eras.empty() || Before(eras.back().first, era->first)))
      eras.push_back(std::move(*era));
  }
  return eras;
}

Text EraYearText(const Eras& eras, const Date& date) {
  const Era* era = EraOf(eras, date);
  return era ? EraYear(*era, date.year) : Text();
}

Text YearEraText(const Eras& eras, int year) {
  Text text = EraYearText(eras, Date{year, 1, 1});
  for (const Era& era : eras) {
    // An era begun on 1 January is already in the text from EraYearText and would show twice.
    if (era.first.year != year || (era.first.month == 1 && era.first.day == 1)) continue;
    if (!text.empty()) text += u"／";
    text += EraYear(era, year);
  }
  return text;
}

}  // namespace tz
