// The year box while an input method composes: the whole preedit shows inside the
// frame, each character with ink of its own; once composing ends the box looks just
// as it does when the same text comes without a preedit.
#include <QApplication>
#include <QImage>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTextCharFormat>
#include <functional>

#include "box_picture.h"
#include "window_fixture.h"

namespace tz::testing {
namespace {

using Attribute = QInputMethodEvent::Attribute;

// A preedit as input methods send it: underlined, with the caret where they put it.
void Preedit(QWidget* box, const QString& text, int caret) {
  QTextCharFormat underline;
  underline.setFontUnderline(true);
  QInputMethodEvent event(
      text, {Attribute(QInputMethodEvent::TextFormat, 0, static_cast<int>(text.size()), underline),
             Attribute(QInputMethodEvent::Cursor, caret, 1, QVariant())});
  QApplication::sendEvent(box, &event);
}

void Commit(QWidget* box, const QString& text) {
  QInputMethodEvent event(QString(), {});
  event.setCommitString(text);
  QApplication::sendEvent(box, &event);
}

class BoxPreeditTest : public WindowTest {
 protected:
  // A caret that does not blink, so that two pictures of the box can be compared.
  BoxPreeditTest() : flash_(QApplication::cursorFlashTime()) {
    QApplication::setCursorFlashTime(0);
  }
  ~BoxPreeditTest() override { QApplication::setCursorFlashTime(flash_); }

  QImage Picture(QWidget* box) { return box->grab().toImage(); }

 private:
  int flash_;
};

void SelectAll(QLineEdit* box) { box->selectAll(); }
void End(QLineEdit* box) { box->end(false); }

TEST_F(BoxPreeditTest, TheWholePreeditShowsInsideTheFrame) {
  struct Row {
    const char* what;
    std::function<void(QLineEdit*)> before;
    QString preedit;
    QString line;  // the committed text with the preedit in it
  } rows[] = {
      {"full-width digits over the selected year", SelectAll, "２０２６", "２０２６"},
      {"the kanji candidate over the selected year", SelectAll, "二千二十六", "二千二十六"},
      {"full-width digits after the year", End, "７７", "2026７７"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    window.reset();
    app.reset();
    host.today = {2026, 5, 10};
    Open();
    QLineEdit* year = Box("Txt_Year");
    row.before(year);
    const auto [left, right] = Inside(Picture(year));
    const int n = static_cast<int>(row.preedit.size());
    // Qt alone would show it in part: it is wider than the box.
    ASSERT_GT(QFontMetrics(year->font()).horizontalAdvance(row.line), right - left);
    // The caret before each character of the preedit and after its last.
    std::vector<int> at;
    for (int caret = 0; caret <= n; ++caret) {
      Preedit(year, row.preedit, caret);
      at.push_back(year->inputMethodQuery(Qt::ImCursorRectangle).toRect().left() + 5);
    }
    const QRect caret = year->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const QImage shown = Picture(year);
    // Above the underline: the line's top to its baseline.
    const int top = caret.top();
    const int baseline = top + QFontMetrics(year->font()).ascent();
    ASSERT_GE(at.front(), left);
    ASSERT_LE(at.back(), right);
    for (int i = 0; i < n; ++i) {
      EXPECT_LT(at[i], at[i + 1]) << i;
      EXPECT_TRUE(InkIn(shown, at[i], at[i + 1], top, baseline)) << "no ink for character " << i;
    }
    // The committed text before the preedit shows too.
    EXPECT_EQ(InkIn(shown, left, at.front() - 1, top, baseline), row.line != row.preedit);
    // The caret stands after the last character, inside the frame.
    for (int y = caret.top() + 1; y < caret.bottom(); ++y)
      EXPECT_TRUE(Ink(shown.pixel(at.back(), y))) << y;
  }
}

TEST_F(BoxPreeditTest, AfterComposingTheBoxLooksAsWithoutComposing) {
  struct Row {
    const char* what;
    std::function<void(QLineEdit*)> before;
    std::function<void(QLineEdit*)> composeAndEnd;
    std::function<void(QLineEdit*)> plainly;  // the same end without a preedit
  } rows[] = {
      {"a composed year committed",
       [](QLineEdit* box) {
         SelectAll(box);
         Preedit(box, "２０２５", 4);
       },
       [](QLineEdit* box) { Commit(box, "２０２５"); },
       [](QLineEdit* box) {
         SelectAll(box);
         Commit(box, "２０２５");
       }},
      {"a composed digit given up",
       [](QLineEdit* box) {
         End(box);
         Preedit(box, "７", 1);
       },
       [](QLineEdit* box) { Commit(box, QString()); }, End},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    window.reset();
    app.reset();
    host.today = {2026, 5, 10};
    Open();
    row.plainly(Box("Txt_Year"));
    const QImage plain = Picture(Box("Txt_Year"));
    const QString text = Box("Txt_Year")->text();

    window.reset();
    app.reset();
    Open();
    QLineEdit* year = Box("Txt_Year");
    row.before(year);
    const QImage composing = Picture(year);
    row.composeAndEnd(year);
    EXPECT_EQ(year->text(), text);
    EXPECT_NE(Picture(year), composing);
    EXPECT_EQ(Picture(year), plain);
  }
}

}  // namespace
}  // namespace tz::testing
