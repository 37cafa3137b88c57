// The holiday table: loading the records and the law's switch from the data file,
// taking a field of a record, and the equinox day formula.
#pragma once

#include <cstdint>
#include <string>

#include "holiday/holy_list.h"
#include "profile/ini.h"

namespace tz {

// Records of the keys "Date-00" to "Date-29" of section "HolyDay", empty ones skipped;
// under the holiday law, of the keys "Date-00" to "Date-99".
HolyList Holy_Load(const ProfileContext& ctx, const std::string& dataPath, bool lawOn = false);

// The data file's switch for the holiday law, key "HolidayLaw" of section "HolyDay":
// "ON" (any case) makes both pages mark 振替休日 and 国民の休日 as the law gives them.
bool HolidayLawOn(const ProfileContext& ctx, const std::string& dataPath);

// Field n (from 1) of a record whose fields are separated by "_"; "" when there is none.
Text Str_Field(std::u16string_view record, int16_t n);

// The equinox day of the year: the vernal one for March, the autumnal one otherwise.
// Far from the present the formula leaves the month, or gives a day below 1.
int EquinoxDay(int year, int month);
Text Holy_Equinox(int16_t year, int16_t month);

}  // namespace tz
