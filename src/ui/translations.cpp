/*
 * Loads Qt's Japanese texts on first demand, either from a direct call or when the observer hears
 * that accessibility has turned on.
 */
#include "ui/translations.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace tz::ui {
namespace {

bool Install() {
  // Owned by the application, which must exist by now.
  auto* translator = new QTranslator(QCoreApplication::instance());
  // qtbase holds the texts of the widgets and dialogs the window uses.
  if (!translator->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"),
                        QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return false;
  }
  return QCoreApplication::installTranslator(translator);
}

class ScreenReaderWatch : public QAccessible::ActivationObserver {
 public:
  void accessibilityActiveChanged(bool active) override {
    if (active) LoadQtJapanese();
  }
};

}  // namespace

bool LoadQtJapanese() {
  // Install runs on the first call only; a failure is kept too and not tried again.
  static const bool loaded = Install();
  return loaded;
}

void LoadQtJapaneseForScreenReaders() {
  // Static, because Qt keeps the pointer.
  static ScreenReaderWatch watch;
  QAccessible::installActivationObserver(&watch);
}

}  // namespace tz::ui
