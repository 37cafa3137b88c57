// Every user input and what it does, in one place: the controls' own events, and the
// inputs that the window passes on as they come, the wheel over a page and the keys
// that no control keeps. The Qt layer only turns its events into these.
#pragma once

#include <cstdint>

namespace tz {

struct App;
struct KoyomiItems;

// A key that the focused control leaves to the window, apart from any toolkit.
enum class Key : uint8_t { kPageUp, kPageDown, kHome, kLeft, kRight, kUp, kDown, kEnter, kSpace };

// Where the keyboard focus stands when a key reaches the window.
enum class KeyFocus : uint8_t {
  kElsewhere,
  kMonthDay,   // the selected day of the month page
  kDayNumber,  // the day page's number
};

// The two pages that lie on the same spot of the window.
enum class Page : uint8_t { kMonth, kDay };

// Wires the events of the window's controls to the procedures they run.
void BindControlEvents(App& app);

// Runs what the key does where the focus stands; false when nothing is bound to it
// there. `repeated`: the key is held and the keyboard repeats it.
bool PressKey(App& app, Key key, KeyFocus focus, bool repeated);

// The wheel turned over a page by whole notches; positive towards the user.
void TurnWheel(App& app, Page page, int notches);

// A printed-calendar item of the context menu checked or unchecked.
void CheckKoyomiItem(App& app, bool KoyomiItems::*item, bool on);

// The clock says today may have become another day: midnight, or the clock or the
// time zone set.
void ClockMoved(App& app);

}  // namespace tz
