// The printed Japanese calendar's facts of a day, counted from the table of the Sun's
// and the Moon's moments: the lunisolar date (旧暦), its 六曜, the 二十四節気 and the
// 雑節. Days are days of Japan Standard Time.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "koyomi/koyomi_table.h"
#include "platform/dates.h"

namespace tz {

// The days the facts are given for: from the calendar's reform to the end of 2100.
// The table reaches a year beyond each end, so every month of the range is whole.
inline constexpr Date kKoyomiFirstDay{1873, 1, 1};
inline constexpr Date kKoyomiLastDay{2100, 12, 31};

struct LunarDate {
  int month = 0;  // 1 to 12
  int day = 0;    // 1 to 30
  bool leap = false;
  friend bool operator==(const LunarDate&, const LunarDate&) = default;
};

// A lunisolar month: its first day (days from 1970-01-01), its number, whether it is
// a leap month, and the 中気 it holds (the Sun's longitudes, multiples of 30).
struct LunarMonth {
  int firstDay = 0;
  int number = 0;
  bool leap = false;
  std::vector<int> chuki;
};

struct DayKoyomi {
  std::optional<LunarDate> lunar;
  // 0 大安, 1 赤口, 2 先勝, 3 友引, 4 先負, 5 仏滅; -1 without a lunar date.
  int rokuyo = -1;
  // The 二十四節気 the day holds, "" for none.
  std::u16string_view sekki;
  // The 雑節 of the day, in the order of the year.
  std::vector<std::u16string_view> zassetsu;
};

class Koyomi {
 public:
  explicit Koyomi(const KoyomiTable& table);

  // The facts of the day; none outside kKoyomiFirstDay..kKoyomiLastDay.
  DayKoyomi Day(const Date& date) const;
  // The months that begin within the table, numbered where the 冬至 before and after
  // them are in it too.
  const std::vector<LunarMonth>& Months() const { return months_; }

 private:
  struct Mark {
    int day;
    std::u16string_view name;
  };
  std::vector<LunarMonth> months_;
  std::vector<Mark> sekki_;
  std::vector<Mark> zassetsu_;
};

// The name of the 二十四節気 at a longitude (a multiple of 15).
std::u16string_view SekkiName(int longitude);
std::u16string_view RokuyoName(int rokuyo);

}  // namespace tz
