// The printed calendar's items a user may switch on, and the line of a day's facts
// as the pages and the screen reader give it.
#pragma once

#include "koyomi/koyomi.h"
#include "platform/text.h"
#include "profile/ini.h"

namespace tz {

struct KoyomiItems {
  bool era = false;      // 和暦
  bool kyureki = false;  // 旧暦
  bool rokuyo = false;   // 六曜
  bool sekki = false;    // 二十四節気・雑節
  bool Any() const { return era || kyureki || rokuyo || sekki; }
  bool AnyDayFact() const { return kyureki || rokuyo || sekki; }
  friend bool operator==(const KoyomiItems&, const KoyomiItems&) = default;
};

// "旧3月19日", "旧閏11月1日".
Text LunarDateText(const LunarDate& date);

// The facts switched on, joined by "・" in the order 六曜, 旧暦, 二十四節気, 雑節:
// "先勝・旧3月19日・立夏". "" when the day has none of them.
Text KoyomiDayLine(const DayKoyomi& facts, const KoyomiItems& items);

// The items as the settings file gives them, section "Koyomi", keys "Era",
// "Kyureki", "Rokuyo" and "Sekki": "ON" (any case) is on, anything else off.
KoyomiItems LoadKoyomiItems(const ProfileContext& ctx);
// Writes each item whose state differs from the file's.
void SaveKoyomiItems(const ProfileContext& ctx, const KoyomiItems& items);

}  // namespace tz
