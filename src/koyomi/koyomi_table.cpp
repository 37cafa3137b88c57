/*
 * Reads the table's text, "N" lines for new moons and "S" lines for Sun points, into two lists,
 * and writes such lists back as one sequence in time order. A moment is held as a day number and
 * the seconds of that day. The reader takes all or nothing: one line of another form, or a gap out
 * of range, gives no table. Each list is checked for order only against itself, not against the
 * other.
 */
#include "koyomi/koyomi_table.h"

#include <algorithm>
#include <chrono>
#include <iterator>

#include "platform/dates.h"

namespace tz {
namespace {

// The Sun passes from one point of the cycle to the next in 2 to 18 days, and a
// lunation lasts 29 or 30 days from new-moon day to new-moon day.
constexpr int kLeastSunGap = 2;
constexpr int kMostSunGap = 18;
constexpr int kLeastMoonGap = 29;
constexpr int kMostMoonGap = 30;

Date DateOf(int day) {
  std::chrono::year_month_day ymd{std::chrono::sys_days{std::chrono::days{day}}};
  return Date{static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
              static_cast<int>(static_cast<unsigned>(ymd.day()))};
}

// Exactly `width` ASCII digits at `pos`.
std::optional<int> Digits(std::string_view line, size_t pos, size_t width) {
  // The width is fixed, so a short number needs its leading zeros, and a sign or blank fails.
  if (pos + width > line.size()) return std::nullopt;
  int value = 0;
  for (size_t i = pos; i < pos + width; ++i) {
    if (line[i] < '0' || line[i] > '9') return std::nullopt;
    value = value * 10 + (line[i] - '0');
  }
  return value;
}

// "YYYY-MM-DD HH:MM:SS", the whole of `text`.
std::optional<JstMoment> ReadMoment(std::string_view text) {
  // The length is tested first, so the fixed positions after it are within the text.
  if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' ||
      text[16] != ':')
    return std::nullopt;
  auto year = Digits(text, 0, 4), month = Digits(text, 5, 2), day = Digits(text, 8, 2);
  auto hour = Digits(text, 11, 2), minute = Digits(text, 14, 2), second = Digits(text, 17, 2);
  if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
  if (!IsDate(*year, *month, *day) || *hour > 23 || *minute > 59 || *second > 59)
    return std::nullopt;
  // 06:30:15 becomes 6 * 3600 + 30 * 60 + 15 = 23415.
  return JstMoment{KoyomiDayNumber(Date{*year, *month, *day}),
                   *hour * 3600 + *minute * 60 + *second};
}

// Holds for 0 to 99 only; a larger value would give a character that is no digit.
void Append2(std::string& out, int value) {
  out += static_cast<char>('0' + value / 10);
  out += static_cast<char>('0' + value % 10);
}

void AppendMoment(std::string& out, const JstMoment& m) {
  Date d = DateOf(m.day);
  Append2(out, d.year / 100);
  Append2(out, d.year % 100);
  out += '-';
  Append2(out, d.month);
  out += '-';
  Append2(out, d.day);
  out += ' ';
  Append2(out, m.second / 3600);
  out += ':';
  Append2(out, m.second / 60 % 60);
  out += ':';
  Append2(out, m.second % 60);
}

// The point's place in the cycle, which makes "the next point" a matter of adding 1; -1 for a
// longitude the cycle does not have.
int CycleIndex(int longitude) {
  const int* end = std::end(kSunPointCycle);
  const int* at = std::find(std::begin(kSunPointCycle), end, longitude);
  return at == end ? -1 : static_cast<int>(at - std::begin(kSunPointCycle));
}

bool GapFits(const JstMoment& before, const JstMoment& after, int least, int most) {
  // Calendar days, not spans of 24 hours: from late on day 10 to early on day 39 is 29.
  int gap = after.day - before.day;
  return before < after && gap >= least && gap <= most;
}

}  // namespace

// 1970-01-01 is 0 and earlier days are negative: 1969-12-31 is -1.
int KoyomiDayNumber(const Date& d) {
  return static_cast<int>(std::chrono::sys_days{
      std::chrono::year_month_day{std::chrono::year{d.year},
                                  std::chrono::month{static_cast<unsigned>(d.month)},
                                  std::chrono::day{static_cast<unsigned>(d.day)}}}
                              .time_since_epoch()
                              .count());
}

std::optional<KoyomiTable> ReadKoyomiTable(std::string_view bytes) {
  KoyomiTable table;
  constexpr int kCycle = static_cast<int>(std::size(kSunPointCycle));
  // -1 until the first Sun line, which may stand at any point of the cycle.
  int lastIndex = -1;
  while (!bytes.empty()) {
    size_t end = bytes.find('\n');
    // The last line needs its line feed too, so a file cut off inside a line is refused.
    if (end == std::string_view::npos) return std::nullopt;
    std::string_view line = bytes.substr(0, end);
    bytes.remove_prefix(end + 1);
    // Dropped before the lengths are tested, so CR LF and LF files read alike.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == ';') continue;
    // 2 characters of mark and 19 of moment; a Sun line has 3 digits and a blank more, 25 in all.
    if (line.size() == 21 && line.starts_with("N ")) {
      auto at = ReadMoment(line.substr(2));
      if (!at) return std::nullopt;
      if (!table.newMoons.empty() &&
          !GapFits(table.newMoons.back(), *at, kLeastMoonGap, kMostMoonGap))
        return std::nullopt;
      table.newMoons.push_back(*at);
    } else if (line.size() == 25 && line.starts_with("S ") && line[5] == ' ') {
      auto longitude = Digits(line, 2, 3);
      auto at = ReadMoment(line.substr(6));
      if (!longitude || !at) return std::nullopt;
      int index = CycleIndex(*longitude);
      if (index < 0) return std::nullopt;
      // Each point must be the very next in the cycle, the last one followed by the first, so a
      // point left out or repeated is refused even if its gap would fit. A lastIndex of 0 or more
      // also means that sun.back() exists.
      if (lastIndex >= 0 && (index != (lastIndex + 1) % kCycle ||
                             !GapFits(table.sun.back().at, *at, kLeastSunGap, kMostSunGap)))
        return std::nullopt;
      lastIndex = index;
      table.sun.push_back(SunPoint{*longitude, *at});
    } else {
      return std::nullopt;
    }
  }
  // Input without a moment line, even an empty file, gives an empty table, not a failure.
  return table;
}

std::string WriteKoyomiTable(const KoyomiTable& table) {
  std::string out;
  auto moon = table.newMoons.begin();
  auto sun = table.sun.begin();
  while (moon != table.newMoons.end() || sun != table.sun.end()) {
    // Merges the two lists by taking the earlier head; at equal moments the Sun point goes first.
    // Both lists must already be in time order.
    if (sun == table.sun.end() || (moon != table.newMoons.end() && *moon < sun->at)) {
      out += "N ";
      AppendMoment(out, *moon++);
    } else {
      out += "S ";
      // Always three digits, as the reader wants them: 45 is written "045".
      out += static_cast<char>('0' + sun->longitude / 100);
      Append2(out, sun->longitude % 100);
      out += ' ';
      AppendMoment(out, sun->at);
      ++sun;
    }
    out += '\n';
  }
  return out;
}

}  // namespace tz
