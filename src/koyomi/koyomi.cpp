/*
 * Works out the calendar's facts once, in the constructor, into three lists in day order, which
 * Day then only searches. The constructor first gives each month its 中気, finds from them the
 * months that hold a 冬至, and then numbers the months from one 冬至 to the next. A month left at
 * number 0 gives no lunar date.
 */
#include "koyomi/koyomi.h"

#include <algorithm>

namespace tz {
namespace {

// Indexed by longitude / 15, from 春分 at 0: 270 gives 18, 冬至.
constexpr std::u16string_view kSekki[24] = {u"春分", u"清明", u"穀雨", u"立夏", u"小満", u"芒種",
                                            u"夏至", u"小暑", u"大暑", u"立秋", u"処暑", u"白露",
                                            u"秋分", u"寒露", u"霜降", u"立冬", u"小雪", u"大雪",
                                            u"冬至", u"小寒", u"大寒", u"立春", u"雨水", u"啓蟄"};
constexpr std::u16string_view kRokuyo[6] = {u"大安", u"赤口", u"先勝", u"友引", u"先負", u"仏滅"};

constexpr int kWinterSolstice = 270;
constexpr int kSpringEquinox = 0;
constexpr int kAutumnEquinox = 180;
constexpr int kRisshun = 315;
constexpr int kNoon = 12 * 3600;
// The stems of the sexagenary day count run from 甲 (0) to 癸 (9); 1970-01-01 was a
// 辛 (7) day.
constexpr int kStemOffset = 7;
constexpr int kTsuchinoe = 4;

// The second modulo keeps the stem in 0 to 9 for days before 1970: day -8 gives -1, then 9.
int Stem(int day) { return ((day + kStemOffset) % 10 + 10) % 10; }

// The 戊 day nearest the equinox; halfway between two, the earlier one when the
// equinox comes before noon, the later one otherwise.
int ShanichiDay(const JstMoment& equinox) {
  // Days forward to the next 戊 day, 0 to 9; when it is 7 ahead, the one 3 days back is nearer.
  int ahead = ((kTsuchinoe - Stem(equinox.day)) % 10 + 10) % 10;
  if (ahead < 5) return equinox.day + ahead;
  if (ahead > 5) return equinox.day + ahead - 10;
  return equinox.second < kNoon ? equinox.day - 5 : equinox.day + 5;
}

// Numbers the months of one 冬至 year, from the month holding one 冬至 up to the month
// before the next: 11月 first, and in a year of 13 months the first month without a
// 中気 is the leap month of the month before it.
void NumberYear(std::vector<LunarMonth>& months, size_t from, size_t to) {
  size_t count = to - from;
  // With any other count the months keep number 0, so Day gives no lunar date in them.
  if (count != 12 && count != 13) return;
  size_t leap = to;
  if (count == 13) {
    // The first month holds the 冬至 and cannot be the leap month; of several months without a 中気
    // only the first is taken.
    for (size_t i = from + 1; i < to && leap == to; ++i)
      if (months[i].chuki.empty()) leap = i;
    if (leap == to) return;
  }
  // One short of the first number, so the months run 11, 12, then 12 % 12 + 1 = 1; a leap month
  // repeats the number before it.
  int number = 10;
  for (size_t i = from; i < to; ++i) {
    if (i == leap) {
      months[i].leap = true;
    } else {
      number = number % 12 + 1;
    }
    months[i].number = number;
  }
}

}  // namespace

std::u16string_view SekkiName(int longitude) { return kSekki[longitude / 15 % 24]; }

// The index is not checked: the -1 of a day without a lunar date must not be passed.
std::u16string_view RokuyoName(int rokuyo) { return kRokuyo[rokuyo]; }

Koyomi::Koyomi(const KoyomiTable& table) {
  const std::vector<SunPoint>& sun = table.sun;
  for (const SunPoint& p : sun)
    if (p.longitude % 15 == 0) sekki_.push_back(Mark{p.at.day, SekkiName(p.longitude)});

  // Months and Sun points both run forward in time, so this never has to go back. Only days are
  // compared: a 中気 on the day of a new moon belongs to the month that begins that day, whatever
  // the hour.
  auto point = sun.begin();
  // The last new moon only closes the month before it.
  for (size_t i = 0; i + 1 < table.newMoons.size(); ++i) {
    LunarMonth month{table.newMoons[i].day, 0, false, {}};
    int end = table.newMoons[i + 1].day;
    while (point != sun.end() && point->at.day < month.firstDay) ++point;
    for (auto p = point; p != sun.end() && p->at.day < end; ++p)
      if (p->longitude % 30 == 0) month.chuki.push_back(p->longitude);
    months_.push_back(std::move(month));
  }
  std::vector<size_t> solstices;
  for (size_t i = 0; i < months_.size(); ++i) {
    const std::vector<int>& chuki = months_[i].chuki;
    if (std::find(chuki.begin(), chuki.end(), kWinterSolstice) != chuki.end())
      solstices.push_back(i);
  }
  for (size_t k = 0; k + 1 < solstices.size(); ++k)
    NumberYear(months_, solstices[k], solstices[k + 1]);

  for (const SunPoint& p : sun) {
    int day = p.at.day;
    switch (p.longitude) {
      case kRisshun:
        zassetsu_.push_back({day - 1, u"節分"});
        // Counted with 立春 itself as day 1, so the 88th day is 87 days after it; the 210th and
        // 220th follow the same way.
        zassetsu_.push_back({day + 87, u"八十八夜"});
        zassetsu_.push_back({day + 209, u"二百十日"});
        zassetsu_.push_back({day + 219, u"二百二十日"});
        break;
      case kSpringEquinox:
      case kAutumnEquinox:
        zassetsu_.push_back({day - 3, u"彼岸入り"});
        zassetsu_.push_back({ShanichiDay(p.at), u"社日"});
        zassetsu_.push_back({day + 3, u"彼岸明け"});
        break;
      case 80: zassetsu_.push_back({day, u"入梅"}); break;
      case 100: zassetsu_.push_back({day, u"半夏生"}); break;
      case 27:
      case 117:
      case 207:
      case 297: zassetsu_.push_back({day, u"土用の入り"}); break;
      default: break;
    }
  }
  // Marks reach up to 219 days past their Sun point, so they are not added in day order, which the
  // binary search in Day needs.
  std::stable_sort(zassetsu_.begin(), zassetsu_.end(),
                   [](const Mark& a, const Mark& b) { return a.day < b.day; });
}

DayKoyomi Koyomi::Day(const Date& date) const {
  DayKoyomi facts;
  static const int first = KoyomiDayNumber(kKoyomiFirstDay);
  static const int last = KoyomiDayNumber(kKoyomiLastDay);
  int day = KoyomiDayNumber(date);
  if (day < first || day > last) return facts;

  auto next = std::upper_bound(months_.begin(), months_.end(), day,
                               [](int d, const LunarMonth& m) { return d < m.firstDay; });
  // A day on or after the start of the last month has no next month here to bound it, so it gets
  // no lunar date.
  if (next != months_.begin() && next != months_.end() && std::prev(next)->number != 0) {
    const LunarMonth& month = *std::prev(next);
    facts.lunar = LunarDate{month.number, day - month.firstDay + 1, month.leap};
    // 1月1日 gives 2, 先勝; a leap month counts by the number it shares with the month before.
    facts.rokuyo = (facts.lunar->month + facts.lunar->day) % 6;
  }
  auto byDay = [](const Mark& m, int d) { return m.day < d; };
  auto sekki = std::lower_bound(sekki_.begin(), sekki_.end(), day, byDay);
  if (sekki != sekki_.end() && sekki->day == day) facts.sekki = sekki->name;
  for (auto z = std::lower_bound(zassetsu_.begin(), zassetsu_.end(), day, byDay);
       z != zassetsu_.end() && z->day == day; ++z)
    facts.zassetsu.push_back(z->name);
  return facts;
}

}  // namespace tz
