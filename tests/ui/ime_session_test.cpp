// The year box under a real input method. tests/e2e/ime_session.sh runs this inside an
// Xvfb, a D-Bus session and an ibus daemon with a Japanese engine in kana mode, where
// digits typed become full-width digits in the preedit; elsewhere it is skipped.
// While it composes, the narrow box shows the whole preedit.
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QProcess>

#include "box_picture.h"
#include "ui/qt_text.h"
#include "window_fixture.h"

namespace tz::testing {
namespace {

// Records the commit strings that reach a widget from the input method, and counts
// the keys that reach it past the input method.
class CommitRecorder : public QObject {
 public:
  QStringList commits;
  bool preeditSeen = false;
  QString preedit;  // the last one
  int keys = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) ++keys;
    if (event->type() == QEvent::InputMethod) {
      auto* im = static_cast<QInputMethodEvent*>(event);
      if (!im->commitString().isEmpty()) commits << im->commitString();
      if (!im->preeditString().isEmpty()) preeditSeen = true;
      preedit = im->preeditString();
    }
    return false;
  }
};

bool Xdotool(const QStringList& arguments) {
  return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
}

using ImeSessionTest = WindowTest;

TEST_F(ImeSessionTest, DigitsCommittedByAJapaneseInputMethodAreTheYear) {
  if (qEnvironmentVariableIsEmpty("TEZUCA_IME_SESSION"))
    GTEST_SKIP() << "needs the input-method session of tests/e2e/ime_session.sh";
  host.today = {2026, 5, 10};
  Open();
  QLineEdit* box = Box("Txt_Year");
  CommitRecorder recorder;
  box->installEventFilter(&recorder);
  // The input method's context follows the focus asynchronously over D-Bus: until it
  // has, a digit typed reaches the box as itself. The first digit is typed again
  // until the input method composes it.
  bool composing = false;
  for (int attempt = 0; attempt < 20 && !composing; ++attempt) {
    box->selectAll();
    const int keys = recorder.keys;
    ASSERT_TRUE(Xdotool({"type", "2"}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.preeditSeen || recorder.keys > keys; }))
        << "the digit reached neither the input method nor the box";
    composing = recorder.preeditSeen;
  }
  ASSERT_TRUE(composing) << "the input method composed nothing: is it in kana mode?";
  ASSERT_TRUE(Xdotool({"type", "--delay", "80", "028"}));
  ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.preedit == QStringLiteral("２０２８"); }))
      << recorder.preedit.toStdString();
  // All four digits inside the frame, each its own run of ink above the underline,
  // before the caret, which stands inside the frame too.
  const QImage shown = box->grab().toImage();
  const auto [left, right] = Inside(shown);
  const QRect caret = box->inputMethodQuery(Qt::ImCursorRectangle).toRect();
  const int x = caret.left() + 5;
  EXPECT_GE(x, left);
  EXPECT_LE(x, right);
  const int baseline = caret.top() + QFontMetrics(box->font()).ascent();
  EXPECT_EQ(InkRuns(shown, left, x, caret.top(), baseline), 4);
  ASSERT_TRUE(Xdotool({"key", "Return"}));
  EXPECT_TRUE(QTest::qWaitFor([&] { return !recorder.commits.isEmpty(); }));
  EXPECT_EQ(recorder.commits.join(QString()), QStringLiteral("２０２８"));
  EXPECT_TRUE(QTest::qWaitFor([&] { return box->text() == QStringLiteral("2028"); }))
      << box->text().toStdString();
  EXPECT_EQ(app->frm.Txt_Year.GetText(), u"2028");
  EXPECT_EQ(app->frm.Vsc_Year.Value(), 2028);
  EXPECT_EQ(box->cursorPosition(), 4);
}

}  // namespace
}  // namespace tz::testing
