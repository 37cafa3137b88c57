#include "holiday/official_list.h"

#include <algorithm>
#include <exception>
#include <set>

#include "platform/numbers.h"
#include "profile/cp932.h"
#include "profile/profile_encoding.h"
#include "profile/whole_file.h"

namespace tz {
namespace {

bool Earlier(const Date& a, const Date& b) {
  if (a.year != b.year) return a.year < b.year;
  if (a.month != b.month) return a.month < b.month;
  return a.day < b.day;
}

// The file's text, told from its bytes as a profile file is.
Text TextOfList(std::string_view file) {
  FileEncoding encoding = EncodingOf(file);
  std::string text = TextOfFile(file, encoding);
  return encoding == FileEncoding::kCp932 ? TextFromCp932(text) : FromUtf8(text);
}

// Up to `most` ASCII digits at the front of `text`, taken from it.
std::optional<int> TakeDigits(std::u16string_view& text, size_t least, size_t most) {
  size_t n = 0;
  while (n < most && n < text.size() && text[n] >= u'0' && text[n] <= u'9') ++n;
  if (n < least) return std::nullopt;
  std::optional<int> value = DigitsValue(text.substr(0, n), kLastYear);
  text.remove_prefix(n);
  return value;
}

bool Take(std::u16string_view& text, char16_t c) {
  if (text.empty() || text.front() != c) return false;
  text.remove_prefix(1);
  return true;
}

// A day line, "yyyy/M/d,name"; nothing when it is not of that form or names no day.
std::optional<OfficialDay> DayLine(std::u16string_view line) {
  std::optional<int> year = TakeDigits(line, 4, 4);
  if (!year || !Take(line, u'/')) return std::nullopt;
  std::optional<int> month = TakeDigits(line, 1, 2);
  if (!month || !Take(line, u'/')) return std::nullopt;
  std::optional<int> day = TakeDigits(line, 1, 2);
  if (!day || !Take(line, u',')) return std::nullopt;
  // A name with a comma would be a line of more fields than the list has; a broken
  // character is a name the file does not really hold.
  if (line.empty() || line.find_first_of(u",\uFFFD") != std::u16string_view::npos)
    return std::nullopt;
  if (*year < kFirstYear || !IsDate(*year, *month, *day)) return std::nullopt;
  return OfficialDay{Date{*year, *month, *day}, Text(line)};
}

Text BadLineWarning(const std::string& path, int line) {
  Text cause = line == 1 ? u"1行目が見出し「" + Text(kOfficialHeader) + u"」ではありません"
                         : DecimalText(line) + u"行目が「年/月/日,名称」の形ではありません";
  return u"ファイルを読み込めません。\n" + FromUtf8(path) + u"\n" + cause +
         u"\n祝日は TezuCaData.ini の記録から付けます。";
}

}  // namespace

OfficialList::OfficialList(std::vector<OfficialDay> days) : days_(std::move(days)) {
  std::sort(days_.begin(), days_.end(),
            [](const OfficialDay& a, const OfficialDay& b) { return Earlier(a.date, b.date); });
}

bool OfficialList::Lists(int year) const {
  auto it = std::lower_bound(days_.begin(), days_.end(), year,
                             [](const OfficialDay& d, int y) { return d.date.year < y; });
  return it != days_.end() && it->date.year == year;
}

std::pair<const OfficialDay*, const OfficialDay*> OfficialList::Between(const Date& from,
                                                                        const Date& to) const {
  auto first =
      std::lower_bound(days_.begin(), days_.end(), from,
                       [](const OfficialDay& d, const Date& x) { return Earlier(d.date, x); });
  auto last = std::upper_bound(first, days_.end(), to, [](const Date& x, const OfficialDay& d) {
    return Earlier(x, d.date);
  });
  const OfficialDay* base = days_.data();
  return {base + (first - days_.begin()), base + (last - days_.begin())};
}

OfficialListReading ReadOfficialList(std::string_view file) {
  return ReadOfficialListText(TextOfList(file));
}

OfficialListReading ReadOfficialListText(std::u16string_view text) {
  std::u16string_view rest = text;
  std::vector<OfficialDay> days;
  std::set<int> named;  // year, month and day as one number
  int number = 0;
  int blankSince = 0;  // the first of the empty lines so far at the end, 0 for none
  while (!rest.empty()) {
    size_t end = rest.find(u'\n');
    std::u16string_view line = rest.substr(0, end);
    rest.remove_prefix(end == std::u16string_view::npos ? rest.size() : end + 1);
    if (!line.empty() && line.back() == u'\r') line.remove_suffix(1);
    ++number;
    if (number == 1) {
      if (line != kOfficialHeader) return {std::nullopt, 1};
      continue;
    }
    // Empty lines at the end, as an editor may leave them, end the list; between its
    // days they are lines of another form.
    if (line.empty()) {
      if (blankSince == 0) blankSince = number;
      continue;
    }
    if (blankSince != 0) return {std::nullopt, blankSince};
    std::optional<OfficialDay> day = DayLine(line);
    if (!day || !named.insert((day->date.year * 13 + day->date.month) * 32 + day->date.day).second)
      return {std::nullopt, number};
    days.push_back(std::move(*day));
  }
  if (number == 0) return {std::nullopt, 1};
  return {OfficialList(std::move(days)), 0};
}

std::optional<OfficialList> LoadOfficialList(const ProfileContext& ctx, const std::string& path) {
  auto warn = [&](const Text& message) {
    if (!ctx.failed || ctx.failed->First(path)) ctx.warn.ShowWarning(message);
  };
  std::optional<FileContents> contents;
  try {
    contents = ReadWholeFile(path);
  } catch (const std::exception& e) {
    warn(ReadWarning(path, e));
    return std::nullopt;
  }
  if (!contents) return std::nullopt;
  OfficialListReading reading = ReadOfficialList(contents->bytes);
  if (!reading.list) warn(BadLineWarning(path, reading.badLine));
  return std::move(reading.list);
}

}  // namespace tz
