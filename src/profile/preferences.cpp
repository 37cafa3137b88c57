#include "profile/preferences.h"

#include <optional>

#include "platform/numbers.h"

namespace tz {
namespace {

// A stored edge: a number that rounds into -32768..32767, or none.
std::optional<int16_t> StoredEdge(const ProfileContext& ctx, std::u16string_view key) {
  std::optional<double> value = TryStrictNumber(Ini_Get(ctx, u"Window", key, u"-1"));
  if (!value) return std::nullopt;
  double rounded = RoundHalfEven(*value);
  if (rounded < -32768 || rounded > 32767) return std::nullopt;
  return static_cast<int16_t>(rounded);
}

// A missing or unreadable edge and a negative one both go to 0; an edge that would put
// the window past the screen's far side is pulled back to end exactly there.
int RestoredEdge(std::optional<int16_t> stored, int screen, int window) {
  int edge = stored.value_or(-1);
  if (edge < 0) edge = 0;
  int room = screen - window;
  if (room < edge) edge = room;
  return edge;
}

// An edge beyond the 16-bit range never equals a stored one, so it is written as it is.
bool SameEdge(std::optional<int16_t> stored, int edge) { return stored && *stored == edge; }

}  // namespace

PageModes Pref_Load(const ProfileContext& ctx) {
  PageModes modes;
  double type = RoundHalfEven(LeadingNumber(Ini_Get(ctx, u"Disp", u"Type", u"0")));
  modes.DispMode = type == 1 ? 1 : 0;
  modes.KanjiMode = UpperAscii(Ini_Get(ctx, u"Kanji", u"Month", u"OFF")) == u"ON" ? 1 : 0;
  return modes;
}

void Pref_RestorePosition(const ProfileContext& ctx, WindowPlacement& placement) {
  TwipSize screen = placement.ScreenSize();
  TwipSize outer = placement.WindowOuterSize();
  placement.SetWindowTop(RestoredEdge(StoredEdge(ctx, u"Top"), screen.height, outer.height));
  placement.SetWindowLeft(RestoredEdge(StoredEdge(ctx, u"Left"), screen.width, outer.width));
}

void Pref_Save(const ProfileContext& ctx, WindowEdges edges, PageModes modes) {
  if (!SameEdge(StoredEdge(ctx, u"Top"), edges.top))
    Ini_Put(ctx, u"Window", u"Top", DecimalText(edges.top));
  if (!SameEdge(StoredEdge(ctx, u"Left"), edges.left))
    Ini_Put(ctx, u"Window", u"Left", DecimalText(edges.left));
  if (LeadingNumber(Ini_Get(ctx, u"Disp", u"Type", u"0")) != modes.DispMode)
    Ini_Put(ctx, u"Disp", u"Type", DecimalText(modes.DispMode));
  bool storedOn = UpperAscii(Ini_Get(ctx, u"Kanji", u"Month", u"OFF")) == u"ON";
  if (modes.KanjiMode == 0 && storedOn)
    Ini_Put(ctx, u"Kanji", u"Month", u"OFF");
  else if (modes.KanjiMode == 1 && !storedOn)
    Ini_Put(ctx, u"Kanji", u"Month", u"ON");
}

}  // namespace tz
