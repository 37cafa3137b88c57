// The table of the Sun's and the Moon's moments that the printed calendar's facts are
// counted from: its text format, read and written. The table is made at development
// time (tools/koyomi_table.py) and read only when a fact of the printed calendar is
// asked for.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dates.h"

namespace tz {

// A moment in Japan Standard Time: the day (days from 1970-01-01) and the second in it.
// Days since 1970-01-01 of the calendar: the day numbers of the table's moments.
int KoyomiDayNumber(const Date& date);

struct JstMoment {
  int day = 0;
  int second = 0;
  friend auto operator<=>(const JstMoment&, const JstMoment&) = default;
};

// The Sun at an apparent ecliptic longitude, in whole degrees.
struct SunPoint {
  int longitude = 0;
  JstMoment at;
  friend bool operator==(const SunPoint&, const SunPoint&) = default;
};

struct KoyomiTable {
  // In time order, the longitudes following kSunPointCycle round and round.
  std::vector<SunPoint> sun;
  // The new moons, in time order.
  std::vector<JstMoment> newMoons;
  friend bool operator==(const KoyomiTable&, const KoyomiTable&) = default;
};

// The longitudes the table holds, in the order the Sun reaches them from 0°: every
// 15°, and 27°, 80°, 100°, 117°, 207° and 297° for 土用, 入梅 and 半夏生.
inline constexpr int kSunPointCycle[] = {0,   15,  27,  30,  45,  60,  75,  80,  90,  100,
                                         105, 117, 120, 135, 150, 165, 180, 195, 207, 210,
                                         225, 240, 255, 270, 285, 297, 300, 315, 330, 345};

// The table that `bytes` hold, or nothing when any line breaks the format or the
// moments do not follow one another as the Sun and the Moon can. The format, one
// event a line ending in LF or CR LF, times in JST:
//   S 165 1964-09-07 23:59:26    the Sun reaches 165°
//   N 2026-02-17 21:01:03        a new moon
// Lines starting with ";" and empty lines are comments.
std::optional<KoyomiTable> ReadKoyomiTable(std::string_view bytes);

// The table in that format, events in time order, without comments.
std::string WriteKoyomiTable(const KoyomiTable& table);

}  // namespace tz
