// One year's days off as the holiday law gives them: the national holidays that the
// records name, the substitute holidays (振替休日) and the citizens' holidays
// (国民の休日), worked out once per year and kept for the pages to share.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "holiday/holy_list.h"
#include "holiday/official_list.h"
#include "platform/dates.h"
#include "platform/text.h"

namespace tz {

inline constexpr std::u16string_view kSubstituteName = u"振替休日";
inline constexpr std::u16string_view kCitizensName = u"国民の休日";

class DaysOff {
 public:
  explicit DaysOff(int year);

  int Year() const { return year_; }
  // The day's names, several joined by "、" in record order; nullptr on a working day.
  // A day outside the year is a working day.
  const Text* Names(int month, int day) const;

  // Adds a name to a day of the year (index 0 is 1 January).
  void Add(int dayOfYear, std::u16string_view name);

 private:
  int year_;
  std::array<int16_t, 13> monthStart_{};  // [m - 1]: day of year of month m's 1st; [12]: the length
  std::array<int16_t, 366> slot_;         // index into names_, -1 on a working day
  std::vector<Text> names_;
};

// What the law makes of a day: a national holiday, a substitute holiday, a citizens'
// holiday, or none of them.
enum class DayKind : uint8_t { kWorking, kNational, kSubstitute, kCitizens };

// The law's two rules over a run of days from `start`, the national holidays among them
// marked: marks the substitute holidays and the citizens' holidays that they make.
void ApplyLawRules(const Date& start, std::vector<DayKind>& kind);

// The days off of `year` by the records that hold in that year, up to the first whose
// month is no number, as the pages read them. Never fails: at the calendar's ends the
// days beyond it simply do not exist.
DaysOff ComputeDaysOff(const std::vector<HolidayRecord>& records, int year);
DaysOff ComputeDaysOff(const HolyList& records, int year);

// Works out one year's days off for a holiday table.
using DaysOffSource = std::function<DaysOff(const HolyList& records, int year)>;

// The last few years worked out, again when the records change.
class DaysOffCache {
 public:
  DaysOffCache();  // the records' computation, ComputeDaysOff
  // A source that takes some years from elsewhere, such as a published list of days.
  explicit DaysOffCache(DaysOffSource source);

  // The year's days off, valid until the next call.
  const DaysOff& ForYear(const HolyList& records, int year);

 private:
  DaysOffSource source_;
  HolyList records_;
  std::vector<DaysOff> years_;  // the most recently computed last
};

// The data file's switch for the law's rules, the official list of days off where one
// was read, and the days off worked out so far: the list's for the years it lists, the
// records' for the others.
struct HolidayLaw {
  HolidayLaw();
  HolidayLaw(const HolidayLaw&) = delete;
  HolidayLaw& operator=(const HolidayLaw&) = delete;

  bool Listed(int year) const { return official && official->Lists(year); }
  // Whether the pages take the year's days off from daysOff: with the law on, or for a
  // year of the official list, whatever the switch.
  bool MarksDaysOff(int year) const { return on || Listed(year); }

  bool on = false;
  std::optional<OfficialList> official;
  DaysOffCache daysOff;
};

}  // namespace tz
