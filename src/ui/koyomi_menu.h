// The context menu of the printed calendar: four check items that switch 和暦, 旧暦,
// 六曜 and 二十四節気・雑節 on and off.
#pragma once

#include <QPoint>
#include <functional>

class QMenu;
class QWidget;

namespace tz {
struct App;
}

namespace tz::ui {

// The item names, in the menu's order.
inline constexpr const char16_t* kKoyomiItemNames[] = {u"和暦", u"旧暦", u"六曜",
                                                       u"二十四節気・雑節"};

// Opens `menu` at `global`; it deletes itself once closed.
void PopUp(QMenu* menu, QPoint global);

// Adds the four items to `menu`, checked as they are; choosing one switches it and
// redraws the page, then calls `changed`.
void AddKoyomiItems(QMenu& menu, App& app, const std::function<void()>& changed);

// Opens a menu of the four items at `global` (screen coordinates).
void ShowKoyomiMenu(QWidget* parent, QPoint global, App& app, const std::function<void()>& changed);

}  // namespace tz::ui
