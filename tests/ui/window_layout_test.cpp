// The window as designed: its size, the places of its controls, their fonts, the
// focus order, and what it draws.
#include <QFontDatabase>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>

#include "ui/fonts.h"
#include "window_fixture.h"

namespace tz::testing {
namespace {

int Px(int twips) { return static_cast<int>(std::lround(twips / 15.0)); }

QRect PxRect(int left, int top, int width, int height) {
  return QRect(Px(left), Px(top), Px(width), Px(height));
}

// Whether some pixel of the image inside the rectangle has exactly the colour.
bool HasPixel(const QImage& image, const QRect& area, QRgb color) {
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if ((image.pixel(x, y) & 0xFFFFFF) == (color & 0xFFFFFF)) return true;
  return false;
}

// The rows and columns that hold pixels darker than the background.
QRect InkBounds(const QImage& image) {
  QRect bounds;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) < 128) bounds |= QRect(x, y, 1, 1);
  return bounds;
}

using WindowLayoutTest = WindowTest;

TEST_F(WindowLayoutTest, WindowHasTheDesignedFixedClientSizeCaptionAndBoxes) {
  Open();
  EXPECT_EQ(window->size(), QSize(235, 203));
  EXPECT_EQ(window->minimumSize(), QSize(235, 203));
  EXPECT_EQ(window->maximumSize(), QSize(235, 203));
  EXPECT_EQ(window->windowTitle(), QStringLiteral("てずカレンダー Ver0.12"));
  Qt::WindowFlags flags = window->windowFlags();
  EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowSystemMenuHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
  // The window carries the smaller sizes of the installed icon, rendered from its
  // drawing: the Sunday dots red and the Saturday dots blue. It comes once the
  // first frame is on the screen.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !window->windowIcon().isNull(); }));
  const QIcon icon = window->windowIcon();
  for (int size : {16, 22, 24, 32, 48, 64}) {
    SCOPED_TRACE(size);
    EXPECT_TRUE(icon.availableSizes().contains(QSize(size, size)));
    QImage image = icon.pixmap(QSize(size, size)).toImage();
    EXPECT_EQ(image.size(), QSize(size, size));
  }
  QImage large = icon.pixmap(QSize(64, 64)).toImage();
  EXPECT_TRUE(HasPixel(large, QRect(0, 32, 32, 32), qRgb(240, 0, 0)));
  EXPECT_TRUE(HasPixel(large, QRect(32, 32, 32, 32), qRgb(0, 0, 240)));
  // The images are compiled in, not decoded: no image format plugin is loaded.
  QFile maps(QStringLiteral("/proc/self/maps"));
  ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
  EXPECT_FALSE(maps.readAll().contains("/imageformats/"));
}

TEST_F(WindowLayoutTest, HeaderRowAndFramesStandWhereDesigned) {
  Open();
  struct Place {
    const char* name;
    int left, top, width, height;  // twips
  } places[] = {
      {"Txt_Year", 120, 90, 530, 335},    {"Vsc_Year", 630, 90, 255, 335},
      {"Txt_Month", 1020, 90, 720, 335},  {"Vsc_Month", 1740, 90, 255, 335},
      {"Cmd_Disp", 2140, 90, 400, 335},   {"Cmd_Ca", 2640, 90, 765, 335},
      {"Fra_01", 120, 420, 3300, 2535},   {"Fra_02", 120, 420, 3300, 2535},
      {"Lbl_Name", 2880, 360, 255, 2055}, {"Lbl_Holy", 240, 360, 375, 2055},
      {"Lbl_Week", 600, 2040, 2175, 375}, {"Lbl_Date", 0, 360, 3375, 2175},
  };
  for (const Place& p : places) {
    QWidget* widget = Find(p.name);
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->geometry(), PxRect(p.left, p.top, p.width, p.height)) << p.name;
  }
  EXPECT_EQ(Find("Lbl_Date")->parentWidget(), Find("Fra_02"));
  EXPECT_EQ(Find("Lbl_Day(0)")->parentWidget(), Find("Fra_01"));
  // Line1 runs from (120, 585) to (3150, 585) in the month frame.
  EXPECT_EQ(Find("Line1")->geometry(), QRect(Px(120), Px(585), Px(3150) - Px(120), 1));
}

TEST_F(WindowLayoutTest, DayLabelsShareTheirColumnLeftsAndRowTopsExceptTuesdayOfTheFirstWeek) {
  Open();
  const int columnLeft[7] = {120, 580, 1060, 1500, 1960, 2420, 2880};
  const int rowTop[6] = {700, 990, 1280, 1570, 1860, 2150};
  for (int k = 0; k < 7; ++k) {
    QWidget* head = Find("Lbl_Head(" + std::to_string(k) + ")");
    EXPECT_EQ(head->geometry(), PxRect(columnLeft[k], 240, 255, 255)) << k;
  }
  for (int i = 0; i < 42; ++i) {
    int top = i == 2 ? rowTop[0] + 20 : rowTop[i / 7];
    EXPECT_EQ(Find(Day(i))->geometry(), PxRect(columnLeft[i % 7], top, 265, 255)) << Day(i);
  }
  EXPECT_GT(Find(Day(2))->y(), Find(Day(1))->y());
  EXPECT_EQ(Find(Day(1))->y(), Find(Day(3))->y());
}

TEST_F(WindowLayoutTest, FontsHaveTheDesignedSizesAndHalfWidthDigits) {
  Open();
  struct Size {
    const char* name;
    double points;
  } sizes[] = {{"Txt_Year", 9.75},  {"Txt_Month", 9.75}, {"Cmd_Disp", 9.75},  {"Cmd_Ca", 9.75},
               {"Lbl_Head(0)", 12}, {"Lbl_Day(41)", 12}, {"Lbl_Name", 14.25}, {"Lbl_Holy", 14.25},
               {"Lbl_Week", 15.75}, {"Lbl_Date", 72}};
  for (const Size& s : sizes) {
    QFont font = Find(s.name)->font();
    EXPECT_DOUBLE_EQ(font.pointSizeF(), s.points) << s.name;
    EXPECT_EQ(font.family(), ui::GothicFamily()) << s.name;
    EXPECT_EQ(font.weight(), QFont::Normal) << s.name;
  }
  EXPECT_TRUE(ui::HasHalfWidthDigits(ui::GothicFamily())) << ui::GothicFamily().toStdString();
  EXPECT_FALSE(ui::HasHalfWidthDigits(QStringLiteral("No Such Family Anywhere")));
}

// The two rules the gothic is chosen by, on the installed gothics whose answers are
// known; a family that is not installed passes neither.
TEST(GothicRulesTest, TellHalfWidthDigitsAndPlainZerosApart) {
  struct Case {
    const char* family;
    bool halfWidth;
    bool plainZero;
  } cases[] = {
      {"IPAGothic", true, false},    // its 0 is slashed
      {"IPAexGothic", false, true},  // proportional digits
      {"Noto Sans Mono CJK JP", true, true},
      {"Noto Sans CJK JP", false, true},
      {"VL Gothic", true, false},
  };
  int checked = 0;
  for (const Case& c : cases) {
    const QString family = QString::fromUtf8(c.family);
    if (!QFontDatabase::hasFamily(family)) continue;
    ++checked;
    EXPECT_EQ(ui::HasHalfWidthDigits(family), c.halfWidth) << c.family;
    EXPECT_EQ(ui::HasPlainZero(family), c.plainZero) << c.family;
  }
  const QString missing = QStringLiteral("No Such Family Anywhere");
  EXPECT_FALSE(ui::HasHalfWidthDigits(missing));
  EXPECT_FALSE(ui::HasPlainZero(missing));
  if (checked == 0) GTEST_SKIP() << "none of the gothics is installed";
}

TEST_F(WindowLayoutTest, TabMovesThroughTheFocusableControlsInTheDesignedOrder) {
  Open();
  ASSERT_EQ(QApplication::focusWidget(), Find("Txt_Year"));
  // The days come last, as the one place of the selected day.
  const std::string order[] = {"Vsc_Year", "Txt_Month", "Vsc_Month",
                               "Cmd_Disp", "Cmd_Ca",    Day(CellOf(app->vs.SelDay)),
                               "Txt_Year"};
  for (const std::string& next : order) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), next);
  }
}

TEST_F(WindowLayoutTest, MonthPageDrawsColouredHeadersTheLineAndBothArrowsOfEachBar) {
  Open();
  QImage image = window->grab().toImage();
  auto inWindow = [&](const std::string& name) {
    QWidget* w = Find(name);
    return QRect(w->mapTo(window.get(), QPoint(0, 0)), w->size());
  };
  EXPECT_TRUE(HasPixel(image, inWindow("Lbl_Head(0)"), qRgb(240, 0, 0)));
  EXPECT_TRUE(HasPixel(image, inWindow("Lbl_Head(6)"), qRgb(0, 0, 240)));
  EXPECT_FALSE(HasPixel(image, inWindow("Lbl_Head(3)"), qRgb(240, 0, 0)));
  QRect line = inWindow("Line1");
  for (int x = line.left(); x <= line.right(); x += 20)
    EXPECT_EQ(image.pixel(x, line.top()) & 0xFFFFFF, 0u) << x;
  for (const char* bar : {"Vsc_Year", "Vsc_Month"}) {
    QRect r = inWindow(bar);
    QRect upper(r.left(), r.top(), r.width(), r.height() / 2);
    QRect lower(r.left(), r.top() + r.height() / 2, r.width(), r.height() - r.height() / 2);
    // Each half carries the dark triangle of its arrow.
    EXPECT_FALSE(InkBounds(image.copy(upper.adjusted(3, 3, -3, -3))).isNull()) << bar;
    EXPECT_FALSE(InkBounds(image.copy(lower.adjusted(3, 3, -3, -3))).isNull()) << bar;
  }
}

TEST_F(WindowLayoutTest, NarrowDayPageLabelsStandOneCharacterToALine) {
  struct Case {
    Date today;
    int nextDays;  // left clicks on the day number
    const char* label;
    const char* caption;
    int characters;
  } cases[] = {
      {{2026, 11, 23}, 0, "Lbl_Holy", "勤労感謝の日", 6},
      {{2026, 5, 10}, 0, "Lbl_Name", "今日", 2},
      // No line may start with 々, so only a break between any two characters
      // keeps this word one to a line.
      {{2026, 5, 10}, 3, "Lbl_Name", "明々後日", 4},
  };
  folder.Write("TezuCa.ini", "[Disp]\r\nType=1\r\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    window.reset();
    app.reset();
    host.today = c.today;
    Open();
    for (int i = 0; i < c.nextDays; ++i) Click("Lbl_Date");
    ASSERT_EQ(Caption(c.label), QString::fromUtf8(c.caption));
    ui::LabelView* label = LabelWidget(c.label);
    // Lines are at least one em apart, at the size the label draws with.
    QFontMetrics metrics(label->Layout(1).font());
    const int em = metrics.horizontalAdvance(QStringLiteral("日"));
    QRect ink = InkBounds(label->grab().toImage());
    ASSERT_FALSE(ink.isNull());
    EXPECT_GT(ink.height(), (c.characters - 1) * em);
    EXPECT_LE(ink.width(), em);
  }
}

}  // namespace
}  // namespace tz::testing
