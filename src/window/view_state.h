// What the window shows besides the year, which the year box and the year bar hold.
#pragma once

#include <cstdint>

namespace tz {

struct ViewState {
  int16_t SelMonth = 0;   // 1..12; 0 until start-up takes today's month
  int16_t SelDay = 0;     // 1..MonthDays between events
  int16_t MonthDays = 0;  // length of the selected month, counted by Month_Refresh
  int16_t DispMode = 0;   // 0 month page, 1 day page
  int16_t KanjiMode = 0;  // 0 month number title, 1 traditional month name
};

}  // namespace tz
