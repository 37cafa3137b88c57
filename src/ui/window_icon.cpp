#include "ui/window_icon.h"

#include <QDirIterator>
#include <QEvent>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QTimer>

namespace tz::ui {
namespace {

class IconAfterFirstPaint : public QObject {
 public:
  explicit IconAfterFirstPaint(QWidget& window) : QObject(&window), window_(window) {
    window.installEventFilter(this);
  }

  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      window_.removeEventFilter(this);
      // The window's paint event opens the frame; the timer runs once the whole
      // frame has been painted and put on the screen.
      QTimer::singleShot(0, &window_, [&window = window_] { window.setWindowIcon(WindowIcon()); });
      deleteLater();
    }
    return false;
  }

 private:
  QWidget& window_;
};

}  // namespace

QIcon WindowIcon() {
  // The build compiles in one PNG per size, rendered from the same drawing as the
  // installed icons, under :/icons/<size>/apps/.
  QIcon icon;
  // The suffix is tested by hand: a name filter would compile a regular expression
  // and bring its library's pages into memory for this one test.
  QDirIterator images(QStringLiteral(":/icons"), QDir::Files, QDirIterator::Subdirectories);
  while (images.hasNext()) {
    const QString path = images.next();
    if (!path.endsWith(QLatin1String(".png"))) continue;
    // Read as PNG, which Qt decodes itself. A reader that may pick its handler
    // loads every image format plugin to ask each whether it reads PNG first, and
    // a file given to the icon alone has its format guessed the same way.
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    const QImage image = reader.read();
    if (!image.isNull()) icon.addPixmap(QPixmap::fromImage(image));
  }
  return icon;
}

void SetWindowIconAfterFirstPaint(QWidget& window) { new IconAfterFirstPaint(window); }

}  // namespace tz::ui
