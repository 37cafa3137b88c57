#include "ui/qt_host.h"

#include <QCoreApplication>
#include <QDate>

namespace tz::ui {

Date QtHost::Today() const {
  QDate today = QDate::currentDate();
  return Date{today.year(), today.month(), today.day()};
}

std::string QtHost::ProgramFolder() const {
  // Qt resolves the executable's real file, so a link to it leads to its folder.
  return QCoreApplication::applicationDirPath().toStdString();
}

}  // namespace tz::ui
