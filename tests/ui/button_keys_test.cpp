// The keys that press a focused button: Space as everywhere, and Enter and the
// keypad's Enter as well.
#include <QKeyEvent>
#include <QPushButton>

#include "window_fixture.h"

namespace tz::testing {
namespace {

using ButtonKeysTest = WindowTest;

TEST_F(ButtonKeysTest, EnterKeypadEnterAndSpacePressTheFocusedButtonOncePerPress) {
  host.today = {2026, 5, 10};
  Open();
  auto* ca = Find<QPushButton>("Cmd_Ca");
  auto* disp = Find<QPushButton>("Cmd_Disp");
  struct Case {
    const char* what;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
  } cases[] = {
      {"Enter", Qt::Key_Return, Qt::NoModifier},
      {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier},
      {"Space", Qt::Key_Space, Qt::NoModifier},
  };
  bool kanji = false, dayPage = false;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ca->setFocus();
    QTest::keyClick(ca, c.key, c.modifiers);
    kanji = !kanji;
    EXPECT_EQ(Box("Txt_Month")->text(), kanji ? QStringLiteral("皐月") : QStringLiteral("   5月"));
    disp->setFocus();
    QTest::keyClick(disp, c.key, c.modifiers);
    dayPage = !dayPage;
    EXPECT_EQ(Find("Fra_02")->isVisible(), dayPage);
    EXPECT_EQ(disp->text(), dayPage ? QStringLiteral("月") : QStringLiteral("日"));
  }
  // Held down, Enter presses once: the repeats do nothing.
  disp->setFocus();
  QTest::keyPress(disp, Qt::Key_Return);
  for (int i = 0; i < 3; ++i) {
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString("\r"), true);
    QApplication::sendEvent(disp, &repeat);
  }
  QTest::keyRelease(disp, Qt::Key_Return);
  EXPECT_NE(Find("Fra_02")->isVisible(), dayPage);
}

}  // namespace
}  // namespace tz::testing
