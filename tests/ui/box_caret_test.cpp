// The year box's caret: before the first digit it stands in the room between the
// frame and the digits, clear of both; it blinks while the box has the focus.
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QStyleHints>

#include "ui/box_caret.h"
#include "window_fixture.h"

namespace tz::testing {
namespace {

using BoxCaretTest = WindowTest;

bool White(QRgb pixel) { return qGray(pixel) > 240; }

// The columns of the image's middle rows from one side until the text's first ink:
// where the frame ends (the first white column) and where the ink begins.
struct Columns {
  int room = -1;
  int ink = -1;
};

Columns Scan(const QImage& image, bool fromLeft = true) {
  Columns found;
  const int row = image.height() / 2;
  for (int i = 0; i < image.width() && found.ink < 0; ++i) {
    const int x = fromLeft ? i : image.width() - 1 - i;
    bool white = true;
    // A column takes ink where any row around the middle does.
    for (int y = row - 6; y <= row + 6; ++y) white = white && White(image.pixel(x, y));
    if (found.room < 0) {
      if (White(image.pixel(x, row))) found.room = x;
    } else if (!white) {
      found.ink = x;
    }
  }
  return found;
}

TEST_F(BoxCaretTest, BeforeTheFirstDigitTheCaretStandsClearOfTheFrameAndTheDigit) {
  host.today = {2026, 5, 10};
  Open();
  QLineEdit* year = Box("Txt_Year");
  ASSERT_EQ(QApplication::focusWidget(), year);
  ASSERT_EQ(year->cursorPosition(), 0);
  ui::BoxCaret* caret = year->findChild<ui::BoxCaret*>();
  ASSERT_NE(caret, nullptr);
  QRect at = caret->Rect();
  ASSERT_FALSE(at.isEmpty());

  QImage shown = year->grab().toImage();
  year->clearFocus();
  EXPECT_TRUE(caret->Rect().isEmpty());
  Columns bare = Scan(year->grab().toImage());
  ASSERT_GE(bare.room, 0);
  ASSERT_GT(bare.ink, bare.room);
  // A white column between the frame and the caret, and one between the caret and
  // the first digit's ink; the caret is drawn there in the text colour.
  EXPECT_GT(at.left(), bare.room) << bare.room;
  EXPECT_LT(at.right() + 1, bare.ink) << bare.ink;
  for (int y = at.top(); y <= at.bottom(); ++y)
    EXPECT_EQ(shown.pixel(at.left(), y), year->palette().color(QPalette::Text).rgb()) << y;
  // On the right, room between the last digit and the frame too: all four fit.
  Columns right = Scan(year->grab().toImage(), false);
  ASSERT_GE(right.room, 0);
  EXPECT_LT(right.ink, right.room);

  // Between digits it stands where Qt puts the caret, on the boundary.
  year->setFocus();
  year->setCursorPosition(2);
  const QRect qt = year->inputMethodQuery(Qt::ImCursorRectangle).toRect();
  EXPECT_EQ(caret->Rect().left(), qt.left() + 5);
}

TEST_F(BoxCaretTest, TheCaretBlinksWhileTheBoxHasTheFocusAndShowsAtOnceAfterAKey) {
  if (QGuiApplication::styleHints()->cursorFlashTime() <= 0) GTEST_SKIP() << "no blinking";
  Open();
  QLineEdit* year = Box("Txt_Year");
  ui::BoxCaret* caret = year->findChild<ui::BoxCaret*>();
  ASSERT_NE(caret, nullptr);
  EXPECT_FALSE(caret->Rect().isEmpty());
  EXPECT_TRUE(QTest::qWaitFor([&] { return caret->Rect().isEmpty(); }, 3000));
  QTest::keyClick(year, Qt::Key_End);
  EXPECT_FALSE(caret->Rect().isEmpty());
  EXPECT_TRUE(QTest::qWaitFor([&] { return caret->Rect().isEmpty(); }, 3000));
  EXPECT_TRUE(QTest::qWaitFor([&] { return !caret->Rect().isEmpty(); }, 3000));
}

}  // namespace
}  // namespace tz::testing
