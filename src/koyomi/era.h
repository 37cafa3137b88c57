// The eras (元号) from the data file, so that a new era needs no new program, and the
// era year of a day.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dates.h"
#include "platform/text.h"
#include "profile/ini.h"

namespace tz {

struct Era {
  Text name;
  Date first;
  friend bool operator==(const Era&, const Era&) = default;
};

// Oldest first.
using Eras = std::vector<Era>;

// A record "name_year_month_day", as 令和_2019_5_1: a name without "_" and a day of the
// calendar in plain digits. Nothing for anything else.
std::optional<Era> ParseEraRecord(std::u16string_view record);
Text EraRecordText(const Era& era);

// The records of the keys "Era-00" to "Era-29" of section "Era". An empty or
// malformed record, and one that does not begin after the era before it, is skipped.
Eras LoadEras(const ProfileContext& ctx, const std::string& dataPath);

// "令和8年", "令和元年" in an era's first year; "" before the first era.
Text EraYearText(const Eras& eras, const Date& date);

// The era year of 1 January of the year and, for each era that began later in that
// year, its first year too: "平成31年／令和元年".
Text YearEraText(const Eras& eras, int year);

}  // namespace tz
