// The window keeps the design's light colours when the desktop brings dark ones,
// whether through the application's palette (as a platform theme does) or through
// a style with a dark palette of its own.
#include <QImage>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QToolTip>

#include "ui/design_palette.h"
#include "window_fixture.h"

namespace tz::testing {
namespace {

const QRgb kFace = qRgb(212, 208, 200);
const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kBlack = qRgb(0, 0, 0);

QPalette DarkPalette() {
  QPalette dark(QColor(50, 50, 50));
  dark.setColor(QPalette::Base, QColor(36, 36, 36));
  dark.setColor(QPalette::Text, QColor(240, 240, 240));
  dark.setColor(QPalette::WindowText, QColor(240, 240, 240));
  dark.setColor(QPalette::ButtonText, QColor(240, 240, 240));
  dark.setColor(QPalette::ToolTipBase, QColor(20, 20, 20));
  dark.setColor(QPalette::ToolTipText, QColor(240, 240, 240));
  return dark;
}

// A dark style, as a desktop's dark style brings its palette to every program.
class DarkStyle : public QProxyStyle {
 public:
  DarkStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}
  QPalette standardPalette() const override { return DarkPalette(); }
  void polish(QPalette& palette) override { palette = DarkPalette(); }
  using QProxyStyle::polish;
};

// How many pixels of the area have exactly the colour.
int Count(const QImage& image, const QRect& area, QRgb color) {
  int n = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      n += (image.pixel(x, y) & 0xFFFFFF) == (color & 0xFFFFFF);
  return n;
}

// How many pixels of the area are nearly black (the cores of black glyphs, which
// smoothing leaves a little lighter than black at small sizes), and how many are
// light (a button's face, which the style shades).
int CountInk(const QImage& image, const QRect& area) {
  int n = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) n += qGray(image.pixel(x, y)) < 64;
  return n;
}
int CountLight(const QImage& image, const QRect& area) {
  int n = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) n += qGray(image.pixel(x, y)) > 180;
  return n;
}

class DesignPaletteTest : public WindowTest {
 protected:
  DesignPaletteTest() : style_(QApplication::style()->name()), palette_(QApplication::palette()) {}
  ~DesignPaletteTest() override {
    window.reset();
    QApplication::setStyle(style_);
    QApplication::setPalette(palette_);
  }

  // Where a control of the window lies, in the window's pixels.
  QRect InWindow(const std::string& name) const {
    QWidget* w = Find(name);
    return QRect(w->mapTo(window.get(), QPoint(0, 0)), w->size());
  }

  // The face, the white year box, black weekday ink on the face, and a black
  // button caption, in the picture the window paints.
  void ExpectDesignColours() {
    QImage image = window->grab().toImage();
    EXPECT_EQ(image.pixel(2, 2) & 0xFFFFFF, kFace & 0xFFFFFF);
    QRect year = InWindow("Txt_Year");
    // A third: the digits of a heavier gothic (Noto CJK) cover much of the box.
    EXPECT_GT(Count(image, year, kWhite), year.width() * year.height() / 3);
    QRect monday = InWindow("Lbl_Head(1)");
    EXPECT_GT(Count(image, monday, kFace), monday.width() * monday.height() / 2);
    EXPECT_GT(CountInk(image, monday), 0);
    QRect button = InWindow("Cmd_Disp");
    EXPECT_GT(CountLight(image, button), button.width() * button.height() / 2);
    EXPECT_GT(CountInk(image, button.adjusted(3, 3, -3, -3)), 0);
    EXPECT_EQ(QToolTip::palette().color(QPalette::ToolTipBase), QColor(255, 255, 225));
    EXPECT_EQ(QToolTip::palette().color(QPalette::ToolTipText), QColor(kBlack));
  }

 private:
  QString style_;
  QPalette palette_;
};

TEST_F(DesignPaletteTest, AThemesDarkPaletteGivesWayToTheDesignsColours) {
  QApplication::setPalette(DarkPalette());
  QToolTip::setPalette(DarkPalette());
  ui::UseDesignPalette();
  Open();
  ExpectDesignColours();
}

TEST_F(DesignPaletteTest, ADarkStyleSetLaterKeepsTheDesignsColours) {
  ui::UseDesignPalette();
  QApplication::setStyle(new DarkStyle);
  Open();
  ExpectDesignColours();
}

}  // namespace
}  // namespace tz::testing
