// Every caption inks only inside its label's box, whatever Japanese gothic draws
// it: the pages walked through with the fonts installed here, and the same walk
// repeated in a fresh process for each font folder alone, at 96 and 192 dpi.
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QProcess>
#include <filesystem>
#include <map>

#include "ui/caption_layout.h"
#include "ui/fonts.h"
#include "window_fixture.h"

namespace tz::testing {
namespace {

// The device pixels that take ink when the layout is drawn unclipped at the box's
// top left, relative to that corner.
QRect UnclippedInk(const ui::CaptionLayout& layout, QSize box, qreal ratio) {
  const int margin = 2 * std::max(box.width(), box.height());
  QImage image(((box + QSize(2 * margin, 2 * margin)) * ratio),
               QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::transparent);
  {
    QPainter painter(&image);
    painter.translate(margin, margin);
    painter.setPen(Qt::black);
    layout.Draw(painter);
  }
  // Row by row, the first and the last pixel with any alpha.
  const int width = image.width(), height = image.height();
  int left = width, right = -1, top = height, bottom = -1;
  for (int y = 0; y < height; ++y) {
    const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    // The OR of a row's pixels has alpha when any of them has: one pass, no branch,
    // for the many blank rows.
    QRgb any = 0;
    for (int x = 0; x < width; ++x) any |= row[x];
    if (qAlpha(any) == 0) continue;
    int x = 0;
    while (qAlpha(row[x]) == 0) ++x;
    int last = width - 1;
    while (qAlpha(row[last]) == 0) --last;
    left = std::min(left, x);
    right = std::max(right, last);
    top = std::min(top, y);
    bottom = y;
  }
  const QRect ink = right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
  const int offset = static_cast<int>(std::lround(margin * ratio));
  return ink.translated(-offset, -offset);
}

QRect DeviceBox(QSize box, qreal ratio) { return QRect(QPoint(0, 0), box * ratio); }

std::string Describe(const QRect& r) {
  return "(" + std::to_string(r.left()) + "," + std::to_string(r.top()) + " " +
         std::to_string(r.width()) + "x" + std::to_string(r.height()) + ")";
}

TEST(CaptionLayoutTest, KeepsTheSizeWhereTheGlyphsFitAndShrinksOnlyWhereTheyDoNot) {
  struct Case {
    const char* caption;
    double points;
    QSize box;
    Qt::Alignment align;
    bool keepsSize;
  } cases[] = {
      {"日", 12, {17, 17}, Qt::AlignRight, true},
      {"31", 12, {18, 17}, Qt::AlignRight, true},
      {"今日", 14.25, {19, 137}, Qt::AlignLeft, true},
      {"勤労感謝の日", 14.25, {25, 137}, Qt::AlignHCenter, true},
      {"28", 72, {225, 145}, Qt::AlignHCenter, true},
      // Longer than the box holds at the designed size.
      {"とても長い名前の記念日です", 14.25, {25, 137}, Qt::AlignHCenter, false},
      {"日曜日と月曜日と火曜日", 15.75, {145, 25}, Qt::AlignHCenter, false},
      {"12345", 72, {225, 145}, Qt::AlignHCenter, false},
  };
  for (qreal ratio : {1.0, 2.0}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.caption) + " at ratio " + std::to_string(ratio));
      QFont font = ui::GothicFont(c.points);
      ui::CaptionLayout layout(QString::fromUtf8(c.caption), font, c.align, c.box, ratio);
      QRect ink = UnclippedInk(layout, c.box, ratio);
      ASSERT_FALSE(ink.isNull());
      EXPECT_TRUE(DeviceBox(c.box, ratio).contains(ink)) << Describe(ink);
      EXPECT_EQ(layout.font().pointSizeF() == c.points, c.keepsSize) << layout.font().pointSizeF();
      EXPECT_EQ(layout.ink(), QRectF(QPointF(ink.topLeft()) / ratio, QSizeF(ink.size()) / ratio));
    }
  }
  ui::CaptionLayout empty(QString(), ui::GothicFont(12), Qt::AlignRight, {17, 17}, 1);
  EXPECT_TRUE(empty.ink().isNull());
}

// The alpha of every pixel the layout inks, drawn at the box's top left.
double InkAmount(const ui::CaptionLayout& layout, QSize box, qreal ratio) {
  QImage image(box * ratio, QImage::Format_Alpha8);
  image.setDevicePixelRatio(ratio);
  image.fill(0);
  {
    QPainter painter(&image);
    painter.setPen(Qt::black);
    layout.Draw(painter);
  }
  double amount = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) amount += image.constScanLine(y)[x];
  return amount;
}

// Today's number is drawn from the regular glyphs made heavier, in the cell
// whatever the number, and as heavy as a bold face draws it: a fifth or more ink.
TEST(CaptionLayoutTest, BoldNumbersInkMoreThanTheRegularInsideTheirCells) {
  const QSize cell(18, 17);
  const QFont font = ui::GothicFont(12);
  for (qreal ratio : {1.0, 2.0}) {
    for (int day = 1; day <= 31; ++day) {
      SCOPED_TRACE(std::to_string(day) + " at ratio " + std::to_string(ratio));
      const QString number = QString::number(day);
      ui::CaptionLayout regular(number, font, Qt::AlignRight, cell, ratio);
      ui::CaptionLayout bold(number, font, Qt::AlignRight, cell, ratio, true);
      const QRect ink = UnclippedInk(bold, cell, ratio);
      EXPECT_TRUE(DeviceBox(cell, ratio).contains(ink)) << Describe(ink);
      EXPECT_EQ(bold.font().pointSizeF(), 12);
      EXPECT_GE(ink.width(), UnclippedInk(regular, cell, ratio).width());
      EXPECT_GT(InkAmount(bold, cell, ratio), 1.2 * InkAmount(regular, cell, ratio));
    }
  }
}

TEST(CaptionLayoutTest, NamesJoinedInTheNameColumnRunOnDownOneColumn) {
  struct Case {
    const char* name;
    const char* caption;
  } cases[] = {
      {"two names", "こどもの日、結婚記念日"},
      {"three names", "元日、結婚記念日、誕生日"},
  };
  const QSize box(25, 137);  // the day page's name column
  for (qreal ratio : {1.0, 2.0}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + " at ratio " + std::to_string(ratio));
      ui::CaptionLayout layout(QString::fromUtf8(c.caption), ui::GothicFont(14.25),
                               Qt::AlignHCenter, box, ratio);
      QRect ink = UnclippedInk(layout, box, ratio);
      ASSERT_FALSE(ink.isNull());
      EXPECT_TRUE(DeviceBox(box, ratio).contains(ink)) << Describe(ink);
      // One character wide (two side by side take twice the width), and as tall as
      // the characters one under another.
      const qreal em = QFontMetricsF(layout.font()).horizontalAdvance(QChar(u'日')) * ratio;
      const int characters = QString::fromUtf8(c.caption).size();
      EXPECT_LT(ink.width(), 1.5 * em) << Describe(ink);
      EXPECT_GT(ink.height(), (characters - 1) * em * 0.9) << Describe(ink);
    }
  }
}

// Walks both pages through every kind of caption they show and checks each label's
// ink against its box; records the family drawn with for the font table below.
class LabelInkTest : public WindowTest {
 protected:
  void CheckLabels(const std::string& when) {
    const qreal ratio = window->devicePixelRatioF();
    const bool halfWidth = ui::HasHalfWidthDigits(ui::GothicFamily());
    for (ui::LabelView* label : window->findChildren<ui::LabelView*>()) {
      if (!label->isVisibleTo(window.get()) || label->caption().isEmpty()) continue;
      SCOPED_TRACE(when + " " + label->objectName().toStdString() + " \"" +
                   label->caption().toStdString() + "\"");
      const ui::CaptionLayout& layout = label->Layout(ratio);
      QRect ink = UnclippedInk(layout, label->size(), ratio);
      EXPECT_TRUE(DeviceBox(label->size(), ratio).contains(ink))
          << Describe(ink) << " in " << Describe(DeviceBox(label->size(), ratio));
      // With a font that passes the half-width rule the data's captions fit the
      // boxes at the designed sizes, except where a box is narrower than a
      // full-width character (Lbl_Name: 17 px for 19): there the glyphs shrink.
      const qreal designed = label->font().pointSizeF();
      // The printed calendar's line is as long as the facts of the day: a long one
      // shrinks to the band it has.
      if (label->objectName() == QStringLiteral("Lbl_Koyomi")) {
        EXPECT_GE(layout.font().pointSizeF(), designed * 0.6);
      } else if (!halfWidth) {
        EXPECT_GE(layout.font().pointSizeF(), designed * 0.5);
      } else if (label->width() >= QFontMetricsF(label->font()).horizontalAdvance(QChar(u'日'))) {
        EXPECT_EQ(layout.font().pointSizeF(), designed);
      } else {
        EXPECT_GE(layout.font().pointSizeF(), designed * 0.8);
      }
    }
    if (!Find("Fra_02")->isVisible()) return;
    // The big number stands clear of the labels it overlaps.
    ui::LabelView* date = LabelWidget("Lbl_Date");
    QRectF number = date->Layout(ratio).ink().translated(date->pos());
    for (const char* other : {"Lbl_Week", "Lbl_Holy", "Lbl_Name", "Lbl_Koyomi"}) {
      ui::LabelView* label = LabelWidget(other);
      QRectF ink = label->Layout(ratio).ink().translated(label->pos());
      EXPECT_FALSE(number.intersects(ink)) << when << " " << other;
    }
  }

  // One click on the month bar's lower (+1) or upper (-1) arrow.
  void StepMonth(int delta) {
    QWidget* bar = Find("Vsc_Month");
    ClickAt(bar, QPoint(bar->width() / 2, delta > 0 ? bar->height() - 3 : 2));
  }
};

TEST_F(LabelInkTest, EveryCaptionInksOnlyInsideItsBox) {
  RecordProperty("family", ui::GothicFamily().toStdString());
  // Three days before 勤労感謝の日, so that 明々後日 and the longest holiday name
  // meet on one day page.
  host.today = {2026, 11, 20};
  Open();
  for (const char* month : {"November", "December", "January"}) {
    CheckLabels(month);
    StepMonth(+1);
  }
  Click("Cmd_Disp");
  ASSERT_TRUE(Find("Fra_02")->isVisible());
  // Back to 20 November: from 一昨日 through the holiday to the end of December.
  for (int i = 0; i < 3; ++i) StepMonth(-1);
  ASSERT_EQ(Caption("Lbl_Name"), QStringLiteral("今日"));
  QWidget* date = Find("Lbl_Date");
  for (int i = 0; i < 2; ++i) ClickAt(date, date->rect().center(), Qt::RightButton);
  for (int i = 0; i < 45; ++i) {
    CheckLabels("day page " + Caption("Lbl_Date").toStdString());
    ClickAt(date, date->rect().center());
  }
}

// A caption is laid out once for its font and box: the cells that draw the same
// number share its layout, and after a month step each cell takes the layout its
// number had before instead of laying it out again.
TEST_F(LabelInkTest, MonthStepReusesTheLayoutsOfNumbersDrawnBefore) {
  Open();
  const qreal ratio = window->devicePixelRatioF();
  std::map<QString, const ui::CaptionLayout*> before;
  for (int i = 0; i < 42; ++i) {
    ui::LabelView* cell = LabelWidget(Day(i));
    if (cell->caption().isEmpty() || cell->model().Bold()) continue;
    const ui::CaptionLayout* layout = &cell->Layout(ratio);
    auto [it, added] = before.emplace(cell->caption(), layout);
    EXPECT_EQ(it->second, layout) << "cell " << i << " draws " << cell->caption().toStdString();
  }
  StepMonth(+1);
  int reused = 0;
  for (int i = 0; i < 42; ++i) {
    ui::LabelView* cell = LabelWidget(Day(i));
    auto found = before.find(cell->caption());
    if (found == before.end() || cell->model().Bold()) continue;
    EXPECT_EQ(&cell->Layout(ratio), found->second) << "cell " << i;
    ++reused;
  }
  EXPECT_GE(reused, 27);
}

// The printed calendar's line with every item on: the days around 春分 2026
// (彼岸入り, 社日 and 春分 on one day) and 2033–34, whose 閏11月 gives the longest.
TEST_F(LabelInkTest, PrintedCalendarLinesInkOnlyInsideTheirBoxes) {
  std::filesystem::copy_file(TEZUCA_SOURCE_DIR "/data/TezuCaKoyomi.txt",
                             folder.File("TezuCaKoyomi.txt"));
  folder.Write("TezuCa.ini",
               "[Disp]\r\nType=1\r\n[Koyomi]\r\nEra=ON\r\nKyureki=ON\r\nRokuyo=ON\r\nSekki=ON\r\n");
  host.today = {2026, 3, 14};
  Open();
  QWidget* date = Find("Lbl_Date");
  for (int i = 0; i < 14; ++i) {
    CheckLabels("day page 2026-03-" + Caption("Lbl_Date").toStdString());
    ClickAt(date, date->rect().center());
  }
  app->frm.Txt_Year.SetText(u"2033");
  for (int i = 0; i < 8; ++i) StepMonth(+1);
  ASSERT_EQ(app->vs.SelMonth, 11);
  for (int i = 0; i < 100; ++i) {
    CheckLabels("day page " + std::to_string(app->vs.SelMonth) + "-" +
                Caption("Lbl_Date").toStdString());
    ClickAt(date, date->rect().center());
  }
  EXPECT_FALSE(Caption("Lbl_Koyomi").isEmpty());
}

// One font folder alone, as a machine with only that font installed has it, in a
// process of its own since the family is chosen once per process.
struct FontCase {
  const char* name;
  const char* folder;
  std::vector<const char*> hidden;  // families of the folder left out
  const char* family;               // the family chosen; nullptr: any
};

std::ostream& operator<<(std::ostream& out, const FontCase& c) { return out << c.name; }

class FontTableTest : public ::testing::TestWithParam<std::tuple<FontCase, int>> {};

std::string FontConfig(const FontCase& c, const std::string& cache) {
  std::string conf =
      "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
      "<fontconfig>\n<include ignore_missing=\"yes\">/etc/fonts/conf.d</include>\n";
  conf += "<dir>" + std::string(c.folder) + "</dir>\n";
  conf += "<cachedir>" + cache + "</cachedir>\n<cachedir>/var/cache/fontconfig</cachedir>\n";
  if (!c.hidden.empty()) {
    conf += "<selectfont><rejectfont>\n";
    for (const char* family : c.hidden)
      conf += "<pattern><patelt name=\"family\"><string>" + std::string(family) +
              "</string></patelt></pattern>\n";
    conf += "</rejectfont></selectfont>\n";
  }
  return conf + "</fontconfig>\n";
}

TEST_P(FontTableTest, EveryCaptionInksOnlyInsideItsBox) {
  const auto& [font, ratio] = GetParam();
  if (!std::filesystem::is_directory(font.folder)) GTEST_SKIP() << font.folder << " not installed";
  TempFolder work;
  // Where the system's cache does not cover a folder, the cache made for it is kept
  // for every case and run that reads the same folder.
  work.Write("fonts.conf", FontConfig(font, TEZUCA_UI_TESTS_DIR "/font-cache"));
  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("FONTCONFIG_FILE", QString::fromStdString(work.File("fonts.conf")));
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("QT_SCALE_FACTOR", QString::number(ratio));
  child.setProcessEnvironment(env);
  child.setProcessChannelMode(QProcess::MergedChannels);
  const std::string report = work.File("report.json");
  child.start(QCoreApplication::applicationFilePath(),
              {"--gtest_filter=LabelInkTest.EveryCaptionInksOnlyInsideItsBox:"
               "LabelInkTest.PrintedCalendarLinesInkOnlyInsideTheirBoxes",
               QString::fromStdString("--gtest_output=json:" + report)});
  ASSERT_TRUE(child.waitForFinished(60000));
  const QString output = QString::fromUtf8(child.readAll());
  EXPECT_EQ(child.exitCode(), 0) << output.toStdString();

  QFile file(QString::fromStdString(report));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << output.toStdString();
  const QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
  EXPECT_EQ(root["tests"].toInt(), 2);
  EXPECT_EQ(root["failures"].toInt(), 0);
  QString family;
  for (const QJsonValue suite : root["testsuites"].toArray())
    for (const QJsonValue test : suite["testsuite"].toArray())
      if (test["name"] == QStringLiteral("EveryCaptionInksOnlyInsideItsBox"))
        family = test["family"].toString();
  if (font.family) {
    EXPECT_EQ(family, QString::fromUtf8(font.family));
  } else {
    EXPECT_FALSE(family.isEmpty());
  }
}

const FontCase kFonts[] = {
    {"IPAGothic", "/usr/share/fonts/opentype/ipafont-gothic", {}, "IPAGothic"},
    // Its digits are proportional: no family passes, the fixed system font is used.
    {"IPAexGothic", "/usr/share/fonts/opentype/ipaexfont-gothic", {}, nullptr},
    {"NotoSansMonoCJK", "/usr/share/fonts/opentype/noto", {}, "Noto Sans Mono CJK JP"},
    {"NotoSansCJK",
     "/usr/share/fonts/opentype/noto",
     {"Noto Sans Mono CJK JP", "Noto Sans Mono CJK KR", "Noto Sans Mono CJK SC",
      "Noto Sans Mono CJK TC", "Noto Sans Mono CJK HK"},
     nullptr},
    {"VLGothic", "/usr/share/fonts/truetype/vlgothic", {}, "VL Gothic"},
    {"TakaoGothic", "/usr/share/fonts/truetype/takao-gothic", {}, "TakaoGothic"},
    // All of them: IPAGothic comes first but its 0 is slashed; Noto's is plain.
    {"AllOfThem", "/usr/share/fonts", {}, "Noto Sans Mono CJK JP"},
};

INSTANTIATE_TEST_SUITE_P(Fonts, FontTableTest,
                         ::testing::Combine(::testing::ValuesIn(kFonts), ::testing::Values(1, 2)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "_" +
                                  std::to_string(96 * std::get<1>(info.param)) + "dpi";
                         });

}  // namespace
}  // namespace tz::testing
