#include "ui/window_icon.h"

#include <QDirIterator>

namespace tz::ui {

QIcon WindowIcon() {
  // The build compiles in one PNG per size, rendered from the same drawing as the
  // installed icons, under :/icons/<size>/apps/.
  QIcon icon;
  QDirIterator images(QStringLiteral(":/icons"), {QStringLiteral("*.png")}, QDir::Files,
                      QDirIterator::Subdirectories);
  while (images.hasNext()) icon.addFile(images.next());
  return icon;
}

}  // namespace tz::ui
