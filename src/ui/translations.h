// Qt's own texts in Japanese: the year and month boxes' context menus, the
// standard buttons of the warning box, the action names a screen reader reads.
// All texts the calendar shows are Japanese, so these are loaded whatever the
// user's locale; not at start, though, but once one of them is about to show.
#pragma once

namespace tz::ui {

// Installs Qt's Japanese translations into the application, when the system has
// them (Debian's qt6-translations-l10n); without them Qt's texts stay English.
// They are loaded once; every call returns whether they were.
bool LoadQtJapanese();

// Has them loaded when accessibility turns on, before a screen reader reads
// Qt's texts. The boxes' menus and the warning box load them as they open.
void LoadQtJapaneseForScreenReaders();

}  // namespace tz::ui
