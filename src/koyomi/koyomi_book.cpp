/*
 * Puts off reading the table and the eras until an item that is on asks for them, then keeps the
 * result for later calls.
 */
#include "koyomi/koyomi_book.h"

#include <system_error>

#include "profile/whole_file.h"

namespace tz {

const Koyomi* KoyomiBook::Calendar() {
  if (!tableRead_) {
    // Set before the read, so a missing or broken file is not tried again at each call.
    tableRead_ = true;
    try {
      std::optional<FileContents> file = ReadWholeFile(tablePath);
      std::optional<KoyomiTable> table = file ? ReadKoyomiTable(file->bytes) : std::nullopt;
      if (table) calendar_ = std::make_unique<Koyomi>(*table);
    } catch (const std::system_error&) {
      // An unreadable table is a missing one: the printed calendar shows nothing.
    }
  }
  return calendar_.get();
}

const Eras& KoyomiBook::EraList() {
  if (!eras_) eras_ = loadEras ? loadEras() : Eras{};
  return *eras_;
}

Text KoyomiBook::DayLine(const Date& date) {
  // Asked before Calendar(), which would read the table's file.
  if (!items.AnyDayFact()) return Text();
  const Koyomi* calendar = Calendar();
  return calendar ? KoyomiDayLine(calendar->Day(date), items) : Text();
}

Text KoyomiBook::EraYear(const Date& date) {
  return items.era ? EraYearText(EraList(), date) : Text();
}

}  // namespace tz
