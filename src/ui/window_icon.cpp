#include "ui/window_icon.h"

#include <QEvent>
#include <QPixmap>
#include <QTimer>

#include "ui/window_icon_pixels.h"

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

QList<QImage> WindowIconImages() {
  QList<QImage> images;
  // The images only read the compiled-in pixels; nothing is decoded or copied here.
  for (const IconPixels& pixels : WindowIconPixels()) {
    images.append(
        QImage(pixels.bits, pixels.width, pixels.height, pixels.bytes_per_line, pixels.format));
  }
  return images;
}

QIcon WindowIcon() {
  QIcon icon;
  for (const QImage& image : WindowIconImages()) icon.addPixmap(QPixmap::fromImage(image));
  return icon;
}

void SetWindowIconAfterFirstPaint(QWidget& window) { new IconAfterFirstPaint(window); }

}  // namespace tz::ui
