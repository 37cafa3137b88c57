// Fuzzes the reader of the Cabinet Office's list of holidays (syukujitsu.csv).
//
// Input: the file's bytes as they stand.
//
// Checked for every input:
// - The bytes are decoded by the rule stated again below (the UTF-8 mark; else UTF-8
//   when the profile files' guess takes them for UTF-8, a rule that fuzz_profile
//   states again; else code page 932), and reading the bytes gives what reading that
//   text gives. A file with a UTF-16 mark, which the profile layer's decoding also
//   takes, is only read, its text not restated here.
// - The text's reading agrees with a reference reader written apart from it, on
//   lines cut at LF with one CR before it dropped: the header exactly; then lines
//   matching ^[0-9]{4}/[0-9]{1,2}/[0-9]{1,2},[^,]+$ with a day of the calendar (its
//   own leap-year rule, years 100 on), no U+FFFD in the name and no date twice, and
//   empty lines only after the last of them. A
//   list that is refused names the first line at fault; one that is read holds the
//   reference's days in date order.
// - A list that is read, written again as the office writes it (code page 932, CR LF)
//   where its names survive code page 932, reads back to the same days.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <regex>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "holiday/official_list.h"
#include "profile/cp932.h"
#include "profile/profile_encoding.h"

namespace {

using tz::Text;

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "fuzz_official_list: %s\n", what);
  std::abort();
}

Text Decoded(std::string_view bytes) {
  constexpr std::string_view mark = "\xEF\xBB\xBF";
  if (bytes.substr(0, 3) == mark) return tz::FromUtf8(bytes.substr(3));
  if (tz::EncodingOf(bytes) == tz::FileEncoding::kUtf8) return tz::FromUtf8(bytes);
  return tz::TextFromCp932(bytes);
}

bool LeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
bool RealDay(int y, int m, int d) {
  static const int length[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (y < 100 || m < 1 || m > 12 || d < 1) return false;
  return d <= length[m - 1] + (m == 2 && LeapYear(y) ? 1 : 0);
}

struct Expected {
  bool read = false;
  int badLine = 0;
  std::map<std::tuple<int, int, int>, std::string> days;  // in date order
};

Expected Reference(const Text& text) {
  static const std::regex dayLine("^([0-9]{4})/([0-9]{1,2})/([0-9]{1,2}),([^,]+)$");
  const std::string header = tz::ToUtf8(tz::kOfficialHeader);
  std::string utf8 = tz::ToUtf8(text);
  std::vector<std::string> lines;
  for (size_t start = 0; start < utf8.size();) {
    size_t end = utf8.find('\n', start);
    if (end == std::string::npos) end = utf8.size();
    std::string line = utf8.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    start = end + 1;
  }
  Expected e;
  if (lines.empty() || lines[0] != header) {
    e.badLine = 1;
    return e;
  }
  size_t end = lines.size();
  while (end > 1 && lines[end - 1].empty()) --end;
  for (size_t i = 1; i < end; ++i) {
    std::smatch m;
    bool ok = std::regex_match(lines[i], m, dayLine);
    int y = 0, mo = 0, d = 0;
    if (ok) {
      y = std::stoi(m[1]);
      mo = std::stoi(m[2]);
      d = std::stoi(m[3]);
      ok = RealDay(y, mo, d) && m[4].str().find("\xEF\xBF\xBD") == std::string::npos &&
           e.days.emplace(std::make_tuple(y, mo, d), m[4].str()).second;
    }
    if (!ok) {
      e.days.clear();
      e.badLine = static_cast<int>(i) + 1;
      return e;
    }
  }
  e.read = true;
  return e;
}

void Compare(const tz::OfficialListReading& got, const Expected& want, const char* what) {
  if (got.list.has_value() != want.read) Fail(what);
  if (!want.read) {
    if (got.badLine != want.badLine) Fail("another line named at fault");
    return;
  }
  const std::vector<tz::OfficialDay>& days = got.list->Days();
  if (days.size() != want.days.size()) Fail("another number of days");
  size_t i = 0;
  for (const auto& [date, name] : want.days) {
    const tz::OfficialDay& d = days[i++];
    if (std::make_tuple(d.date.year, d.date.month, d.date.day) != date) Fail("another day");
    if (tz::ToUtf8(d.name) != name) Fail("another name");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF") {
    tz::OfficialListReading utf16 = tz::ReadOfficialList(bytes);
    if (!utf16.list && utf16.badLine < 1) Fail("a refused list names no line");
    return 0;
  }
  Text text = Decoded(bytes);
  Expected want = Reference(text);
  tz::OfficialListReading fromBytes = tz::ReadOfficialList(bytes);
  Compare(fromBytes, want, "the bytes read otherwise than the reference");
  Compare(tz::ReadOfficialListText(text), want, "the text read otherwise than the reference");
  if (!fromBytes.list) return 0;

  Text again = Text(tz::kOfficialHeader) + u"\r\n";
  for (const tz::OfficialDay& d : fromBytes.list->Days()) {
    if (tz::TextFromCp932(tz::Cp932FromText(d.name)) != d.name) return 0;
    char year[8];
    std::snprintf(year, sizeof year, "%04d", d.date.year);
    again += tz::FromUtf8(year) + u"/" + tz::DecimalText(d.date.month) + u"/" +
             tz::DecimalText(d.date.day) + u"," + d.name + u"\r\n";
  }
  std::string file = tz::Cp932FromText(again);
  // Names of ASCII and code page 932 that also happen to be valid UTF-8 read as UTF-8:
  // only a file that reads back as the text it was made from is compared.
  if (Decoded(file) != again) return 0;
  Compare(tz::ReadOfficialList(file), want, "the list written again read otherwise");
  return 0;
}
