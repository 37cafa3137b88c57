/*
 * Ties checkable menu items to the flags in `app.koyomi.items`; a toggle goes through
 * CheckKoyomiItem first and then to the caller's callback.
 */
#include "ui/koyomi_menu.h"

#include <QAction>
#include <QMenu>

#include "app/app.h"
#include "app/input_map.h"
#include "ui/qt_text.h"

namespace tz::ui {
namespace {

// Paired by index with kKoyomiItemNames, so both must keep the same order: index 2 joins `rokuyo`
// to 六曜.
bool KoyomiItems::*const kItemFlags[] = {&KoyomiItems::era, &KoyomiItems::kyureki,
                                         &KoyomiItems::rokuyo, &KoyomiItems::sekki};

}  // namespace

void AddKoyomiItems(QMenu& menu, App& app, const std::function<void()>& changed) {
  for (size_t k = 0; k < std::size(kItemFlags); ++k) {
    QAction* action = menu.addAction(ToQString(Text(kKoyomiItemNames[k])));
    action->setCheckable(true);
    action->setChecked(app.koyomi.items.*kItemFlags[k]);
    bool KoyomiItems::*flag = kItemFlags[k];
    // Connected after setChecked, so that setting the initial tick does not run the handler. `app`
    // is held by reference and must outlive the menu; `changed` is copied.
    QObject::connect(action, &QAction::toggled, &menu, [&app, flag, changed](bool on) {
      CheckKoyomiItem(app, flag, on);
      changed();
    });
  }
}

void ShowKoyomiMenu(QWidget* parent, QPoint global, App& app,
                    const std::function<void()>& changed) {
  // On the heap because popup returns at once, while the menu is still open.
  auto* menu = new QMenu(parent);
  AddKoyomiItems(*menu, app, changed);
  PopUp(menu, global);
}

void PopUp(QMenu* menu, QPoint global) {
  // Not exec(): the window's own events go on while the menu is open.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->setObjectName(QStringLiteral("KoyomiMenu"));
  menu->popup(global);
}

}  // namespace tz::ui
