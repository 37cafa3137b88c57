#include "ui/fonts.h"

#include <dlfcn.h>

#include <QCoreApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>
#include <QScreen>
#include <QFontInfo>
#include <QList>
#include <QPainterPath>
#include <QRawFont>
#include <QStringList>
#include <QStringView>
#include <cmath>

#include "window/frm_ca.h"

namespace tz::ui {
namespace {

// Tried in this order before any other installed Japanese family; those with a
// plain "0" first, so that the usual choice is made without loading the others.
const char* const kPreferred[] = {
    "ＭＳ ゴシック", "MS Gothic",   "Noto Sans Mono CJK JP", "Source Han Code JP",
    "IPAGothic",     "IPAゴシック", "TakaoGothic",           "VL Gothic",
};

// Whether Qt's font database lists the family under its own name. A family listed
// from several foundries appears once for each, as "Family [Foundry]". The list is
// made once for all the families asked about: the fonts of a run do not change.
bool Listed(const QString& family) {
  static const QStringList families = QFontDatabase::families();
  for (const QString& entry : families) {
    QStringView name(entry);
    if (name.endsWith(u']')) {
      qsizetype cut = name.lastIndexOf(u" [");
      if (cut > 0 && name.left(cut).compare(family, Qt::CaseInsensitive) == 0) return true;
    }
    if (name.compare(family, Qt::CaseInsensitive) == 0) return true;
  }
  return false;
}

// Whether Qt really resolves a request for the family to that family, so that a
// substitute is not mistaken for the one asked for. A family that the database does
// not list can only resolve to a substitute: asking the database first spares
// loading one for every preferred family that is not installed.
bool Resolves(const QFont& font, const QString& family) {
  return Listed(family) && QFontInfo(font).family().compare(family, Qt::CaseInsensitive) == 0;
}

// The family's own font at 100 pixels, where hinting cannot round the advances
// apart, or an invalid one where the family does not resolve to itself. It is made
// from the window's font, whose engine the first paint loads anyway: the larger
// size shares its face and asks fontconfig nothing more. A raw font never falls
// back to another family, and its glyphs are read by the font's own character map,
// which is what shaping a single character gives, without setting up the shaper.
QRawFont MeasuringFont(const QString& family) {
  QFont font(family);
  font.setPointSizeF(Frm_Ca::kFontPoints);
  // The family a request resolves to is the same at every size.
  if (!Resolves(font, family)) return QRawFont();
  QRawFont raw = QRawFont::fromFont(font);
  raw.setPixelSize(100);
  return raw;
}

// Among the families of the list, the first that passes the half-width rule and
// draws a plain "0", or else the first that passes at all: a slashed zero reads
// poorly in the big day number. The other Japanese families are looked at, by the
// same rule, only when no listed one passes, since each check loads the font.
QString ChooseFamily() {
  auto choose = [](const QStringList& families) {
    QString firstPassing;
    for (const QString& family : families) {
      if (!HasHalfWidthDigits(family)) continue;
      if (HasPlainZero(family)) return family;
      if (firstPassing.isEmpty()) firstPassing = family;
    }
    return firstPassing;
  };
  QStringList preferred;
  for (const char* name : kPreferred) preferred << QString::fromUtf8(name);
  QString family = choose(preferred);
  if (!family.isEmpty()) return family;
  QStringList japanese;
  for (const QString& name : QFontDatabase::families(QFontDatabase::Japanese))
    if (!QFontDatabase::isPrivateFamily(name)) japanese << name;
  family = choose(japanese);
  if (!family.isEmpty()) return family;
  return QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
}

// The first Japanese family with a plain "0", of any width: the day number stands
// alone and centred, so the half-width rule does not matter for it. Looked for
// only where the gothic's own zero is not plain.
QString PlainZeroFamily() {
  QStringList families;
  for (const char* name : kPreferred) families << QString::fromUtf8(name);
  for (const QString& name : QFontDatabase::families(QFontDatabase::Japanese))
    if (!QFontDatabase::isPrivateFamily(name) && !families.contains(name)) families << name;
  for (const QString& family : families)
    if (HasPlainZero(family)) return family;
  return QString();
}

}  // namespace

bool HasHalfWidthDigits(const QString& family) {
  const QRawFont raw = MeasuringFont(family);
  if (!raw.isValid() || !raw.supportsCharacter(QChar(u'日'))) return false;
  const QList<quint32> glyphs = raw.glyphIndexesForString(QStringLiteral("0 日"));
  const QList<QPointF> advances = raw.advancesForGlyphIndexes(glyphs);
  const double half = advances[0].x(), blank = advances[1].x(), full = advances[2].x();
  return half > 0 && std::abs(2 * half - full) < 0.5 && std::abs(blank - half) < 0.5;
}

bool HasPlainZero(const QString& family) {
  const QRawFont raw = MeasuringFont(family);
  if (!raw.isValid()) return false;
  const QPainterPath zero = raw.pathForGlyph(raw.glyphIndexesForString(QStringLiteral("0"))[0]);
  const QRectF box = zero.boundingRect();
  if (box.isEmpty()) return false;
  // A slash or a dot crosses the middle of the counter, which a plain zero leaves open.
  const QPointF middle = box.center();
  const qreal dx = box.width() / 10, dy = box.height() / 10;
  for (QPointF probe : {middle, middle + QPointF(dx, -dy), middle + QPointF(-dx, dy),
                        middle + QPointF(dx, dy), middle + QPointF(-dx, -dy)}) {
    if (zero.contains(probe)) return false;
  }
  return true;
}

const QString& GothicFamily() {
  static const QString family = ChooseFamily();
  return family;
}

QFont GothicFont(double points) {
  QFont font(GothicFamily());
  font.setPointSizeF(points);
  return font;
}

QRawFont GothicGlyphs(const QFont& font) {
  if (font.family() != GothicFamily() || font.families().size() > 1 || font.pointSizeF() <= 0 ||
      font.weight() != QFont::Normal || font.style() != QFont::StyleNormal ||
      !font.styleName().isEmpty())
    return QRawFont();
  // As Qt sizes a font given in points: in whole pixels at the screen's logical
  // dots per inch, first rounded to a hundredth of a pixel.
  const QScreen* screen = QGuiApplication::primaryScreen();
  const int dpi = QCoreApplication::testAttribute(Qt::AA_Use96Dpi) ? 96
                  : screen ? qRound(screen->logicalDotsPerInchY())
                           : 100;
  const int pixels = qRound(std::floor(font.pointSizeF() * dpi / 72 * 100 + 0.5) / 100);
  static const QRawFont window = QRawFont::fromFont(GothicFont(Frm_Ca::kFontPoints));
  static QHash<int, QRawFont> sized;
  if (!window.isValid() || pixels <= 0) return QRawFont();
  auto found = sized.constFind(pixels);
  if (found != sized.constEnd()) return *found;
  QRawFont glyphs = window;
  glyphs.setPixelSize(pixels);
  sized.insert(pixels, glyphs);
  return glyphs;
}

QFont DayNumberFont(double points, const QString& gothic) {
  QFont font(gothic);
  font.setPointSizeF(points);
  if (HasPlainZero(gothic)) return font;
  static const QString plain = PlainZeroFamily();
  if (!plain.isEmpty()) font.setFamilies({plain, gothic});
  return font;
}

FontConfigLoader::FontConfigLoader() {
  // Qt's font database loads the configuration through this same call on its first
  // use of a font; by then it is loaded. Without fontconfig there is nothing to load.
  using Init = int (*)();
  if (auto init = reinterpret_cast<Init>(dlsym(RTLD_DEFAULT, "FcInit")))
    thread_.Start([init] { init(); });
}

void FontConfigLoader::Wait() { thread_.Join(); }

FontConfigLoader::~FontConfigLoader() { Wait(); }

}  // namespace tz::ui
