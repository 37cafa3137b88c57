/*
 * Reads the holiday texts and the law switch from the data file. Holy_Load passes each text to
 * HolyList, whose parsing cuts it up with Str_Field. EquinoxDay is called later, when a page or
 * the law needs the date for a given year.
 */
#include "holiday/holiday.h"

#include <cmath>

namespace tz {

HolyList Holy_Load(const ProfileContext& ctx, const std::string& dataPath, bool lawOn) {
  HolyList list;
  // A file of the plain format keeps its 30 keys, so that a key beyond them that an
  // old file happens to hold changes nothing.
  const int keys = lawOn ? 100 : 30;
  for (int k = 0; k < keys; ++k) {
    Text key = u"Date-" + Text(1, static_cast<char16_t>(u'0' + k / 10)) +
               Text(1, static_cast<char16_t>(u'0' + k % 10));
    Text record = Ini_Get(ctx, u"HolyDay", key, u"", dataPath);
    // A gap in the numbering does not end the load, and the records keep key order.
    if (!record.empty()) list.push_back(std::move(record));
  }
  return list;
}

bool HolidayLawOn(const ProfileContext& ctx, const std::string& dataPath) {
  return UpperAscii(Ini_Get(ctx, u"HolyDay", u"HolidayLaw", u"OFF", dataPath)) == u"ON";
}

// Skips n - 1 underscores: in "a_3_21", field 2 starts at index 2 and ends before index 3, giving
// "3".
Text Str_Field(std::u16string_view record, int16_t n) {
  if (n < 1) return Text();
  size_t start = 0;
  for (int field = 1; field < n; ++field) {
    size_t underscore = record.find(u'_', start);
    if (underscore == std::u16string_view::npos) return Text();
    start = underscore + 1;
  }
  size_t end = record.find(u'_', start);
  return Text(record.substr(start, end == std::u16string_view::npos ? end : end - start));
}

int EquinoxDay(int year, int month) {
  double y = year;
  double quarter = std::floor(y / 4);
  // March 2024: 490.658 - 506 + 35.84 = 20.498, so the 20th.
  double day = month == 3 ? std::floor(y * 0.24242 - quarter + 35.84)
                          : std::floor(y * 0.24204 - quarter + 39.01);
  return static_cast<int>(day);
}

Text Holy_Equinox(int16_t year, int16_t month) { return DecimalText(EquinoxDay(year, month)); }

}  // namespace tz
