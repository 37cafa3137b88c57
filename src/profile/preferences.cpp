#include "profile/preferences.h"

#include <limits>
#include <optional>

#include "platform/numbers.h"

namespace tz {
namespace {

// A stored edge: a number that rounds to a whole number of twips, or none. The value
// is text, so an edge on a second monitor, beyond 16 bits, is read as it is.
std::optional<int> StoredEdge(const ProfileContext& ctx, std::u16string_view key) {
  std::optional<double> value = TryStrictNumber(Ini_Get(ctx, u"Window", key, u"-1"));
  if (!value) return std::nullopt;
  double rounded = RoundHalfEven(*value);
  if (!(rounded >= std::numeric_limits<int>::min() && rounded <= std::numeric_limits<int>::max()))
    return std::nullopt;
  return static_cast<int>(rounded);
}

bool SameEdge(std::optional<int> stored, int edge) { return stored && *stored == edge; }

}  // namespace

PageModes Pref_Load(const ProfileContext& ctx) {
  PageModes modes;
  double type = RoundHalfEven(LeadingNumber(Ini_Get(ctx, u"Disp", u"Type", u"0")));
  modes.DispMode = type == 1 ? 1 : 0;
  modes.KanjiMode = UpperAscii(Ini_Get(ctx, u"Kanji", u"Month", u"OFF")) == u"ON" ? 1 : 0;
  return modes;
}

void RestoreWindowPosition(const ProfileContext& ctx, WindowPlacement& placement) {
  // A missing or unreadable edge is no position, as a negative one is.
  int top = StoredEdge(ctx, u"Top").value_or(-1);
  int left = StoredEdge(ctx, u"Left").value_or(-1);
  WindowEdges edges =
      PlaceOnMonitors({top, left}, placement.WindowOuterSize(), placement.Monitors());
  placement.SetWindowTop(edges.top);
  placement.SetWindowLeft(edges.left);
}

void Pref_Save(const ProfileContext& ctx, WindowEdges edges, PageModes modes) {
  if (!SameEdge(StoredEdge(ctx, u"Top"), edges.top))
    Ini_Put(ctx, u"Window", u"Top", DecimalText(edges.top));
  if (!SameEdge(StoredEdge(ctx, u"Left"), edges.left))
    Ini_Put(ctx, u"Window", u"Left", DecimalText(edges.left));
  if (LeadingNumber(Ini_Get(ctx, u"Disp", u"Type", u"0")) != modes.DispMode)
    Ini_Put(ctx, u"Disp", u"Type", DecimalText(modes.DispMode));
  bool storedOn = UpperAscii(Ini_Get(ctx, u"Kanji", u"Month", u"OFF")) == u"ON";
  if (modes.KanjiMode == 0 && storedOn) Ini_Put(ctx, u"Kanji", u"Month", u"OFF");
  else if (modes.KanjiMode == 1 && !storedOn) Ini_Put(ctx, u"Kanji", u"Month", u"ON");
}

}  // namespace tz
