// The Cabinet Office's list of national holidays and days off, "syukujitsu.csv", read
// as it is published: a header line, then one day a line as "yyyy/M/d,name".
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dates.h"
#include "platform/text.h"
#include "profile/ini.h"

namespace tz {

inline constexpr std::string_view kOfficialListFile = "syukujitsu.csv";
inline constexpr std::u16string_view kOfficialHeader = u"国民の祝日・休日月日,国民の祝日・休日名称";
// The list's one name for a substitute holiday and a citizens' holiday alike.
inline constexpr std::u16string_view kOfficialDayOffName = u"休日";

struct OfficialDay {
  Date date;
  Text name;
};

// The days of a list read whole, in date order.
class OfficialList {
 public:
  explicit OfficialList(std::vector<OfficialDay> days);

  const std::vector<OfficialDay>& Days() const { return days_; }
  // Whether the list names a day of the year: only then does it speak for the year.
  bool Lists(int year) const;
  // The listed days from `from` to `to`, both included.
  std::pair<const OfficialDay*, const OfficialDay*> Between(const Date& from, const Date& to) const;

 private:
  std::vector<OfficialDay> days_;
};

// The list, or the number (from 1) of its first line that is not of the list's form.
struct OfficialListReading {
  std::optional<OfficialList> list;
  int badLine = 0;
};

// Reads the bytes of the file: code page 932 or UTF-8 (with or without the byte-order
// mark), with CR LF or LF line ends. The first line is the header; every other line
// names a day of the calendar that no earlier line named, in four-digit year, month
// and day without or with a leading zero, and a name that holds no comma. A line end
// after the last line is optional, and empty lines may follow it.
OfficialListReading ReadOfficialList(std::string_view file);
// The same for the file's text, once decoded.
OfficialListReading ReadOfficialListText(std::u16string_view text);

// The list at `path`; nothing when there is no such file. A file that cannot be read,
// or a line not of the list's form, shows the file's one warning box, naming the path
// (and the line), and gives nothing: a list is used whole or not at all.
std::optional<OfficialList> LoadOfficialList(const ProfileContext& ctx, const std::string& path);

}  // namespace tz
