// qt-label FAMILY [follow-desktop|own-theme [TEXT]]: the smallest Qt Widgets
// window of TezuCa's kind, one label of Japanese text in the gothic TezuCa uses,
// in a fixed window of TezuCa's size. With "follow-desktop" it loads the desktop's
// platform theme, as Qt does by default; otherwise it leaves it out, as TezuCa
// does. TEXT replaces the label's text (to see what drawing more glyphs costs).
#include <QApplication>
#include <QLabel>
#include <cstring>

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  if (!(argc > 2 && std::strcmp(argv[2], "follow-desktop") == 0))
    QGuiApplication::setDesktopSettingsAware(false);
  int qtArgc = 1;
  QApplication application(qtArgc, argv);
  QLabel label(QString::fromUtf8(argc > 3 ? argv[3] : "てずカレンダー　二〇二六年五月十日"));
  label.setFont(QFont(QString::fromLocal8Bit(argv[1]), 12));
  label.setFixedSize(235, 203);
  label.show();
  return application.exec();
}
