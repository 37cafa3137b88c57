// Prints the gothic family the program chooses on this machine, for the start-up
// benchmark's Qt floor window, which is to draw in the same font.
#include <QGuiApplication>
#include <cstdio>

#include "ui/fonts.h"

int main(int, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  int qtArgc = 1;
  QGuiApplication application(qtArgc, argv);
  std::printf("%s\n", tz::ui::GothicFamily().toUtf8().constData());
  return 0;
}
