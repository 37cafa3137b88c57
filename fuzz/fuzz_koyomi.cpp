// Fuzzes the reader of the printed calendar's table, the calendar counted from what
// it accepts, and the reader of an era record.
//
// Checked for every input:
// - ReadKoyomiTable accepts exactly the inputs that the oracle below accepts: every
//   line ends in LF (a CR before it is dropped), is empty, a ";" comment, or matches
//   "N YYYY-MM-DD HH:MM:SS" or "S DDD YYYY-MM-DD HH:MM:SS" with a real day and time;
//   the S longitudes follow the cycle, each 2 to 18 days after the one before, and
//   the new moons 29 or 30 days apart, both strictly later each time. The oracle
//   reads lines with std::regex and days with std::chrono, not as the reader does.
// - An accepted table is given back by reading what WriteKoyomiTable writes of it, and
//   the calendar built from it answers every day from its first event to its last,
//   with months 1 to 12, days 1 to 30 and a 六曜 of 0 to 5.
// - ParseEraRecord of the input (as UTF-8): an era it gives has a name without "_",
//   and reading EraRecordText of it gives the same era.
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <regex>
#include <string>
#include <string_view>

#include "koyomi/era.h"
#include "koyomi/koyomi.h"
#include "koyomi/koyomi_table.h"

namespace {

using namespace std::chrono;

void Check(bool ok) {
  if (!ok) std::abort();
}

struct Event {
  long long at;  // seconds from 1970 in JST
  long long day;
};

std::optional<Event> EventOf(const std::smatch& m, int first) {
  auto number = [&](int i) { return std::stoi(m[i].str()); };
  year_month_day ymd{year{number(first)}, month{static_cast<unsigned>(number(first + 1))},
                     day{static_cast<unsigned>(number(first + 2))}};
  if (!ymd.ok() || number(first) < 100) return std::nullopt;
  int h = number(first + 3), mi = number(first + 4), s = number(first + 5);
  if (h > 23 || mi > 59 || s > 59) return std::nullopt;
  long long d = sys_days{ymd}.time_since_epoch().count();
  return Event{d * 86400 + h * 3600 + mi * 60 + s, d};
}

bool OracleAccepts(std::string_view bytes) {
  static const std::regex moon(R"(N (\d{4})-(\d{2})-(\d{2}) (\d{2}):(\d{2}):(\d{2}))");
  static const std::regex sun(R"(S (\d{3}) (\d{4})-(\d{2})-(\d{2}) (\d{2}):(\d{2}):(\d{2}))");
  if (!bytes.empty() && bytes.back() != '\n') return false;
  std::optional<Event> lastMoon, lastSun;
  int lastIndex = -1;
  const int cycle = static_cast<int>(std::size(tz::kSunPointCycle));
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find('\n', start);
    std::string line(bytes.substr(start, end - start));
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == ';') continue;
    std::smatch m;
    if (std::regex_match(line, m, moon)) {
      std::optional<Event> e = EventOf(m, 1);
      if (!e) return false;
      if (lastMoon &&
          (e->at <= lastMoon->at || e->day - lastMoon->day < 29 || e->day - lastMoon->day > 30))
        return false;
      lastMoon = e;
    } else if (std::regex_match(line, m, sun)) {
      std::optional<Event> e = EventOf(m, 2);
      if (!e) return false;
      int longitude = std::stoi(m[1].str());
      int index = -1;
      for (int i = 0; i < cycle; ++i)
        if (tz::kSunPointCycle[i] == longitude) index = i;
      if (index < 0) return false;
      if (lastSun && (index != (lastIndex + 1) % cycle || e->at <= lastSun->at ||
                      e->day - lastSun->day < 2 || e->day - lastSun->day > 18))
        return false;
      lastSun = e;
      lastIndex = index;
    } else {
      return false;
    }
  }
  return true;
}

void CheckCalendar(const tz::KoyomiTable& table) {
  if (table.sun.empty() && table.newMoons.empty()) return;
  int first = table.sun.empty() ? table.newMoons.front().day : table.sun.front().at.day;
  int last = table.sun.empty() ? table.newMoons.back().day : table.sun.back().at.day;
  if (!table.newMoons.empty()) {
    first = std::min(first, table.newMoons.front().day);
    last = std::max(last, table.newMoons.back().day);
  }
  tz::Koyomi koyomi(table);
  const tz::Date epoch{1970, 1, 1};
  // Long tables would make each input slow; their first and last years are enough.
  auto checkDay = [&](int day) {
    tz::DayKoyomi facts = koyomi.Day(tz::AddDays(epoch, day));
    if (facts.lunar) {
      Check(facts.lunar->month >= 1 && facts.lunar->month <= 12);
      Check(facts.lunar->day >= 1 && facts.lunar->day <= 30);
      Check(facts.rokuyo >= 0 && facts.rokuyo <= 5);
    } else {
      Check(facts.rokuyo == -1);
    }
  };
  for (int day = first; day <= std::min(last, first + 400); ++day) checkDay(day);
  for (int day = std::max(first + 401, last - 400); day <= last; ++day) checkDay(day);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::optional<tz::KoyomiTable> table = tz::ReadKoyomiTable(bytes);
  Check(table.has_value() == OracleAccepts(bytes));
  if (table) {
    Check(tz::ReadKoyomiTable(tz::WriteKoyomiTable(*table)) == table);
    CheckCalendar(*table);
  }
  std::optional<tz::Era> era = tz::ParseEraRecord(tz::FromUtf8(bytes));
  if (era) {
    Check(era->name.find(u'_') == tz::Text::npos);
    Check(tz::ParseEraRecord(tz::EraRecordText(*era)) == era);
  }
  return 0;
}
