#include "ui/fonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QStringList>
#include <cmath>

namespace tz::ui {
namespace {

// Tried in this order before any other installed Japanese family.
const char* const kPreferred[] = {
    "ＭＳ ゴシック", "MS Gothic", "IPAGothic", "IPAゴシック", "TakaoGothic",
    "VL Gothic", "Noto Sans Mono CJK JP", "Source Han Code JP",
};

// The family Qt really resolves a request to, so that a substitute is not mistaken
// for the one asked for.
bool Installed(const QString& family) {
  QFont font(family);
  return QFontInfo(font).family().compare(family, Qt::CaseInsensitive) == 0;
}

QString ChooseFamily() {
  for (const char* name : kPreferred) {
    QString family = QString::fromUtf8(name);
    if (HasHalfWidthDigits(family)) return family;
  }
  const QStringList japanese = QFontDatabase::families(QFontDatabase::Japanese);
  for (const QString& family : japanese) {
    if (!QFontDatabase::isPrivateFamily(family) && HasHalfWidthDigits(family)) return family;
  }
  return QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
}

}  // namespace

bool HasHalfWidthDigits(const QString& family) {
  if (!Installed(family)) return false;
  QFont font(family);
  // A large size keeps hinting from rounding the two advances apart.
  font.setPixelSize(100);
  font.setStyleStrategy(QFont::NoFontMerging);
  QFontMetricsF metrics(font);
  if (!metrics.inFont(QChar(u'日'))) return false;
  double half = metrics.horizontalAdvance(QStringLiteral("0"));
  double blank = metrics.horizontalAdvance(QStringLiteral(" "));
  double full = metrics.horizontalAdvance(QString(QChar(u'日')));
  return half > 0 && std::abs(2 * half - full) < 0.5 && std::abs(blank - half) < 0.5;
}

const QString& GothicFamily() {
  static const QString family = ChooseFamily();
  return family;
}

QFont GothicFont(double points, bool bold) {
  QFont font(GothicFamily());
  font.setPointSizeF(points);
  font.setWeight(bold ? QFont::Bold : QFont::Normal);
  return font;
}

}  // namespace tz::ui
