// The printed calendar as the pages ask for it: the items the user switched on, and
// the table and the eras, read the first time an item needs them, so that a run
// with every item off reads neither.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "koyomi/era.h"
#include "koyomi/koyomi.h"
#include "koyomi/koyomi_text.h"

namespace tz {

class KoyomiBook {
 public:
  KoyomiItems items;
  // The table's file, and where the eras come from.
  std::string tablePath;
  std::function<Eras()> loadEras;

  // The calendar of the table; null when the file is missing, unreadable or broken,
  // and then the facts show nowhere.
  const Koyomi* Calendar();
  const Eras& EraList();

  // The line of the day's facts that are on; "" when none.
  Text DayLine(const Date& date);
  // The era year of the day when 和暦 is on; "" otherwise.
  Text EraYear(const Date& date);

  // Whether the table's file, or the eras, have been read in this run.
  bool TableRead() const { return tableRead_; }
  bool ErasRead() const { return eras_.has_value(); }

 private:
  bool tableRead_ = false;
  std::unique_ptr<Koyomi> calendar_;
  std::optional<Eras> eras_;
};

}  // namespace tz
