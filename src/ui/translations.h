// Qt's own texts in Japanese: the year and month boxes' context menus, the
// standard buttons of the warning box. All texts the calendar shows are
// Japanese, so these are loaded whatever the user's locale.
#pragma once

namespace tz::ui {

// Installs Qt's Japanese translations into the application, when the system has
// them (Debian's qt6-translations-l10n); without them Qt's texts stay English.
// Returns whether they were loaded.
bool LoadQtJapanese();

}  // namespace tz::ui
