/*
 * Builds one line of Japanese text from a day's facts, and moves four on/off switches between the
 * settings file and a struct of bools. Loading and saving both run over one table that pairs a key
 * with its member, so the two directions cannot disagree about a key.
 */
#include "koyomi/koyomi_text.h"

namespace tz {
namespace {

struct ItemKey {
  std::u16string_view key;
  bool KoyomiItems::*on;
};
constexpr ItemKey kItemKeys[] = {{u"Era", &KoyomiItems::era},
                                 {u"Kyureki", &KoyomiItems::kyureki},
                                 {u"Rokuyo", &KoyomiItems::rokuyo},
                                 {u"Sekki", &KoyomiItems::sekki}};

bool StoredOn(const ProfileContext& ctx, std::u16string_view key) {
  return UpperAscii(Ini_Get(ctx, u"Koyomi", key, u"OFF")) == u"ON";
}

void Join(Text& line, std::u16string_view part) {
  if (!line.empty()) line += u"・";
  line += part;
}

}  // namespace

Text LunarDateText(const LunarDate& date) {
  return Text(u"旧") + (date.leap ? u"閏" : u"") + DecimalText(date.month) + u"月" +
         DecimalText(date.day) + u"日";
}

Text KoyomiDayLine(const DayKoyomi& facts, const KoyomiItems& items) {
  Text line;
  // A negative rokuyo stands for no value and is left out; 0 is a real one.
  if (items.rokuyo && facts.rokuyo >= 0) Join(line, RokuyoName(facts.rokuyo));
  if (items.kyureki && facts.lunar) Join(line, LunarDateText(*facts.lunar));
  if (items.sekki) {
    if (!facts.sekki.empty()) Join(line, facts.sekki);
    for (std::u16string_view name : facts.zassetsu) Join(line, name);
  }
  return line;
}

KoyomiItems LoadKoyomiItems(const ProfileContext& ctx) {
  KoyomiItems items;
  for (const ItemKey& k : kItemKeys) items.*k.on = StoredOn(ctx, k.key);
  return items;
}

void SaveKoyomiItems(const ProfileContext& ctx, const KoyomiItems& items) {
  // A stored text such as "yes" already reads as off, so saving an off item leaves it untouched.
  for (const ItemKey& k : kItemKeys)
    if (StoredOn(ctx, k.key) != items.*k.on)
      Ini_Put(ctx, u"Koyomi", k.key, items.*k.on ? u"ON" : u"OFF");
}

}  // namespace tz
