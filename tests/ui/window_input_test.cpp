// The real window driven as a user drives it: keys, paste and input-method text in
// the year box, clicks and the wheel on the arrows, the buttons, and clicks on the
// big day number; then what the widgets show is read back.
#include <QClipboard>
#include <QDate>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QWheelEvent>

#include "ui/qt_text.h"
#include "window_fixture.h"

namespace tz::testing {
namespace {

using WindowInputTest = WindowTest;

// The cell of the month page that the 1st of the month falls in, as the calendar
// of that year has it.
int FirstCell(int year, int month) { return QDate(year, month, 1).dayOfWeek() % 7; }

// The value the bar's model holds; the month bar tells assistive technology no value.
int BarValue(QWidget* bar) {
  // A widget that is no ScrollBarView gives -1, which the tests then see as a wrong value instead
  // of a null access.
  auto* view = qobject_cast<ui::ScrollBarView*>(bar);
  return view ? view->model().Value() : -1;
}

// Sends finished text with no composition before it. sendEvent returns after the box has handled
// it, so the result can be read at once.
void Commit(QWidget* box, const QString& text) {
  QInputMethodEvent event(QString(), {});
  event.setCommitString(text);
  QApplication::sendEvent(box, &event);
}

// Goes through the clipboard and the key shortcut, so the text takes the box's own paste path and
// not setText.
void Paste(QWidget* box, const QString& text) {
  QApplication::clipboard()->setText(text);
  QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
}

void SelectAll(QWidget* box) { QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier); }

// Each case makes one edit in a newly started program that shows May 2026, then compares the text,
// the caret, the model and the month page. Typed, pasted and committed text reach the box by
// different paths, so the same rules are tried on each.
TEST_F(WindowInputTest, YearBoxShowsWhatTheModelMadeOfEachEdit) {
  host.today = {2026, 5, 10};
  struct Case {
    const char* what;
    std::function<void(QLineEdit*)> edit;
    QString text;
    int caret;
    // Differs from the text where an edit is not taken as a year: "026" or an empty box leaves the
    // page at 2026.
    int gridYear;  // the year the month page shows afterwards
  } cases[] = {
      {"typing over the selected year",
       [](QLineEdit* box) {
         SelectAll(box);
         QTest::keyClicks(box, "2025");
       },
       "2025", 4, 2025},
      {"a letter after the year is removed",
       [](QLineEdit* box) {
         QTest::keyClick(box, Qt::Key_End);
         QTest::keyClicks(box, "a");
       },
       "2026", 4, 2026},
      {"a fifth digit is removed",
       [](QLineEdit* box) {
         QTest::keyClick(box, Qt::Key_End);
         QTest::keyClicks(box, "7");
       },
       "2026", 4, 2026},
      {"a fifth digit in the middle is removed, the caret stays after it",
       [](QLineEdit* box) {
         // Home and two steps right put the caret between 20 and 26. The 3 makes 20326 with the
         // caret at 3; taking it back gives 2026 with the caret at 2.
         QTest::keyClick(box, Qt::Key_Home);
         QTest::keyClick(box, Qt::Key_Right);
         QTest::keyClick(box, Qt::Key_Right);
         QTest::keyClicks(box, "3");
       },
       "2026", 2, 2026},
      {"a dash is removed",
       [](QLineEdit* box) {
         QTest::keyClick(box, Qt::Key_End);
         QTest::keyClicks(box, "-");
       },
       "2026", 4, 2026},
      {"backspace leaves an accepted three-digit year",
       [](QLineEdit* box) {
         QTest::keyClick(box, Qt::Key_End);
         QTest::keyClick(box, Qt::Key_Backspace);
       },
       "202", 3, 202},
      {"delete at the start leaves a year below the minimum, not redrawn",
       [](QLineEdit* box) {
         // Removes the first 2 of 2026, which leaves 026 with the caret still at 0.
         QTest::keyClick(box, Qt::Key_Home);
         QTest::keyClick(box, Qt::Key_Delete);
       },
       "026", 0, 2026},
      {"clearing the box redraws nothing",
       [](QLineEdit* box) {
         SelectAll(box);
         QTest::keyClick(box, Qt::Key_Backspace);
       },
       "", 0, 2026},
      {"a paste over the selection",
       [](QLineEdit* box) {
         SelectAll(box);
         Paste(box, "1999");
       },
       "1999", 4, 1999},
      // Six characters reach the model, whose length check then takes one back.
      {"a paste is cut at six characters",
       [](QLineEdit* box) {
         SelectAll(box);
         // The box lets 123456 through, and the model takes the 6 back. The five digits that stay
         // are not drawn as a year, so the page keeps 2026.
         Paste(box, "12345678");
       },
       "12345", 5, 2026},
      {"an input method commits digits",
       [](QLineEdit* box) {
         SelectAll(box);
         Commit(box, "1868");
       },
       "1868", 4, 1868},
      {"an input method commits full-width digits",
       [](QLineEdit* box) {
         SelectAll(box);
         // The full-width digits are expected back as ASCII ones, in the box as well as in the
         // model.
         Commit(box, "２０２５");
       },
       "2025", 4, 2025},
      {"full-width digits pasted",
       [](QLineEdit* box) {
         SelectAll(box);
         Paste(box, "１９９９");
       },
       "1999", 4, 1999},
      {"a full-width fifth digit is removed as an ASCII one would be",
       [](QLineEdit* box) {
         QTest::keyClick(box, Qt::Key_End);
         Commit(box, "７");
       },
       "2026", 4, 2026},
      // The commit replaces the digit before the caret, not the selection or the caret.
      {"an input method replaces the text before the caret",
       [](QLineEdit* box) {
         QTest::keyClick(box, Qt::Key_Home);
         QTest::keyClick(box, Qt::Key_Right);
         QTest::keyClick(box, Qt::Key_Right);
         QInputMethodEvent event(QString(), {});
         // The arguments -1 and 1 mean one character, starting one before the caret. With the
         // caret at 2 in 2026 that is the 0, so the result is 2726 and the caret is again at 2.
         event.setCommitString(QStringLiteral("7"), -1, 1);
         QApplication::sendEvent(box, &event);
       },
       "2726", 2, 2726},
      {"an input method deletes the text before the caret",
       [](QLineEdit* box) {
         QTest::keyClick(box, Qt::Key_End);
         QInputMethodEvent event(QString(), {});
         // An empty commit with a replacement range only deletes: the 6 before the caret goes and
         // 202 stays.
         event.setCommitString(QString(), -1, 1);
         QApplication::sendEvent(box, &event);
       },
       "202", 3, 202},
      // The limit keeps the paste's beginning: +15 of +15100, whose 5 is then taken
      // back, leaves +1100.
      {"a paste after a sign is cut from its end",
       [](QLineEdit* box) {
         SelectAll(box);
         QTest::keyClicks(box, "100");
         QTest::keyClick(box, Qt::Key_Home);
         QTest::keyClicks(box, "+");
         Paste(box, "15.");
       },
       "1100", 2, 1100},
      {"a paste at the caret that begins with the text after it",
       [](QLineEdit* box) {
         SelectAll(box);
         QTest::keyClicks(box, "026");
         QTest::keyClick(box, Qt::Key_Home);
         // The new text equals the text behind it, so comparing the old and new contents can't
         // tell which 026 was inserted. The caret at 3 settles it: the 6 before it goes, giving
         // 02026 with the caret at 2.
         Paste(box, "0260");  // 026 of it fits: 026026, then its 6 taken back
       },
       "02026", 2, 2026},
      {"a character outside the BMP is taken back whole",
       [](QLineEdit* box) {
         QTest::keyClick(box, Qt::Key_End);
         // The emoji is two UTF-16 units, so 2026 and it come to six. Taking back a single unit
         // would leave half a surrogate pair in the box.
         Paste(box, "😀");
       },
       "2026", 4, 2026},
      {"a kanji outside the BMP committed at the start",
       [](QLineEdit* box) {
         QTest::keyClick(box, Qt::Key_Home);
         // Here the two units stand before the digits, so the caret must return to 0 and the year
         // must stay untouched.
         Commit(box, "𠮟");
       },
       "2026", 0, 2026},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    window.reset();
    app.reset();
    Open();
    QLineEdit* box = Box("Txt_Year");
    // The edits start with key presses, so the year box must already have the focus when the
    // window opens.
    ASSERT_EQ(QApplication::focusWidget(), box);
    c.edit(box);
    EXPECT_EQ(box->text(), c.text);
    EXPECT_EQ(box->cursorPosition(), c.caret);
    EXPECT_EQ(ui::ToQString(app->frm.Txt_Year.GetText()), box->text());
    // The month stays May in each case. For example, 1 May 2026 is a Friday, so dayOfWeek gives 5
    // and the 1st is expected in cell 5; a Sunday gives 7 % 7 = 0.
    int first = FirstCell(c.gridYear, 5);
    EXPECT_EQ(Caption(Day(first)), QStringLiteral("1"));
    // With the 1st in cell 0 there is no cell before it to look at. Otherwise that cell must be
    // blank, which shows that the page starts exactly there.
    if (first > 0) {
      EXPECT_EQ(Caption(Day(first - 1)), QString());
    }
  }
}

TEST_F(WindowInputTest, YearBoxAsksInputMethodsForLatinDigits) {
  Open();
  auto hints = Qt::InputMethodHints(Box("Txt_Year")->inputMethodQuery(Qt::ImHints).toInt());
  EXPECT_TRUE(hints.testFlag(Qt::ImhPreferNumbers));
  EXPECT_TRUE(hints.testFlag(Qt::ImhPreferLatin));
  EXPECT_FALSE(Qt::InputMethodHints(Box("Txt_Month")->inputMethodQuery(Qt::ImHints).toInt())
                   .testFlag(Qt::ImhPreferNumbers));
}

TEST_F(WindowInputTest, TextSetByCodeIsShownWholeAndTheMonthBoxRefusesTyping) {
  Open();
  // Set on the model, so the box's limit of six characters for user input does not apply. SyncAll
  // then carries the text to the widget.
  app->frm.Txt_Year.SetText(u"12345678");
  window->SyncAll();
  EXPECT_EQ(Box("Txt_Year")->text(), QStringLiteral("12345678"));
  EXPECT_EQ(Box("Txt_Year")->cursorPosition(), 0);

  QLineEdit* month = Box("Txt_Month");
  EXPECT_TRUE(month->isReadOnly());
  // Neither the key nor the paste may change the title, although both are sent straight to the
  // box.
  QTest::keyClicks(month, "9");
  Paste(month, "1");
  EXPECT_EQ(month->text(), QStringLiteral("   5月"));
}

TEST_F(WindowInputTest, YearArrowsStepOnClicksAndOnTheWheel) {
  host.today = {2026, 5, 10};
  Open();
  QWidget* bar = Find("Vsc_Year");
  QLineEdit* year = Box("Txt_Year");
  // Two pixels from the top and three from the bottom edge of the bar, well inside the upper and
  // the lower arrow.
  QPoint upper(bar->width() / 2, 2);
  QPoint lower(bar->width() / 2, bar->height() - 3);
  struct Case {
    const char* what;
    std::function<void()> act;
    const char* text;
  } cases[] = {
      {"lower arrow", [&] { ClickAt(bar, lower); }, "2027"},
      {"upper arrow", [&] { ClickAt(bar, upper); }, "2026"},
      {"upper arrow again", [&] { ClickAt(bar, upper); }, "2025"},
      {"wheel down two notches",
       [&] {
         // Qt counts 120 units to a wheel notch and makes turning down negative, so -240 is two
         // notches and moves the year from 2025 to 2027.
         QWheelEvent wheel(QPointF(upper), QPointF(bar->mapToGlobal(upper)), QPoint(),
                           QPoint(0, -240), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
         QApplication::sendEvent(bar, &wheel);
       },
       "2027"},
      {"wheel up, in small steps that add up to one notch",
       [&] {
         // Four events of 30 units make 120, one notch. The bar has to carry the remainder from
         // event to event; rounding each on its own would never step.
         for (int i = 0; i < 4; ++i) {
           QWheelEvent wheel(QPointF(upper), QPointF(bar->mapToGlobal(upper)), QPoint(),
                             QPoint(0, 30), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
           QApplication::sendEvent(bar, &wheel);
         }
       },
       "2026"},
  };
  // The cases build on each other: each starts at the year the one before left, so their order
  // matters.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.act();
    EXPECT_EQ(year->text(), QString::fromUtf8(c.text));
    EXPECT_EQ(BarValue(bar), year->text().toInt());
    int first = FirstCell(year->text().toInt(), 5);
    EXPECT_EQ(Caption(Day(first)), QStringLiteral("1"));
  }
  // The arrows leave the focus in the year box, to type on there.
  EXPECT_EQ(QApplication::focusWidget(), year);
}

TEST_F(WindowInputTest, ArrowKeysStepTheBarThatHasTheFocus) {
  host.today = {2026, 5, 10};
  Open();
  // One Tab from the year box, which has the focus at the start, leads to the year bar.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QWidget* bar = Find("Vsc_Year");
  ASSERT_EQ(QApplication::focusWidget(), bar);
  // Page Up and Page Down are the window's: they step the month, also from here.
  struct Case {
    // The keys run in order on one window, so the second of each pair undoes the first: 2027 and
    // back to 2026, April and back to May.
    Qt::Key key;
    const char* text;
    const char* title;
  } cases[] = {{Qt::Key_Down, "2027", "   5月"},
               {Qt::Key_Up, "2026", "   5月"},
               {Qt::Key_PageUp, "2026", "   4月"},
               {Qt::Key_PageDown, "2026", "   5月"}};
  for (const Case& c : cases) {
    QTest::keyClick(bar, c.key);
    EXPECT_EQ(Box("Txt_Year")->text(), QString::fromUtf8(c.text)) << c.key;
    EXPECT_EQ(Box("Txt_Month")->text(), QString::fromUtf8(c.title)) << c.key;
  }
}

TEST_F(WindowInputTest, YearArrowHeldDownRepeatsUntilReleased) {
  Open();
  QWidget* bar = Find("Vsc_Year");
  // The press goes to the window and not to the bar, so the point has to be in window coordinates.
  QPoint lower = bar->mapTo(window.get(), QPoint(bar->width() / 2, bar->height() - 3));
  int start = BarValue(bar);
  QTest::mousePress(window->windowHandle(), Qt::LeftButton, {}, lower);
  EXPECT_EQ(BarValue(bar), start + 1);  // the press itself steps once
  // Three more steps without another press can only come from the repeat.
  EXPECT_TRUE(QTest::qWaitFor([&] { return BarValue(bar) >= start + 4; }));
  QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, {}, lower);
  // Read after the release, since the bar may have gone past start + 4 by then. Four repeat
  // intervals later it must still be the same, or the repeat was not stopped.
  int released = BarValue(bar);
  QTest::qWait(4 * ui::ScrollBarView::kRepeatIntervalMs);
  EXPECT_EQ(BarValue(bar), released);
  EXPECT_EQ(Box("Txt_Year")->text(), QString::number(released));
}

TEST_F(WindowInputTest, MonthArrowsStepTheMonthAcrossYearEndsAndComeBackToRest) {
  // December, so that the first step down crosses into 2027 and the next step up comes back.
  host.today = {2026, 12, 10};
  Open();
  QWidget* bar = Find("Vsc_Month");
  QPoint upper(bar->width() / 2, 2);
  QPoint lower(bar->width() / 2, bar->height() - 3);
  struct Case {
    QPoint at;
    const char* title;
    const char* year;
  } cases[] = {
      {lower, "   1月", "2027"},
      {upper, "  12月", "2026"},
      {upper, "  11月", "2026"},
      {lower, "  12月", "2026"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    ClickAt(bar, c.at);
    EXPECT_EQ(Box("Txt_Month")->text(), QString::fromUtf8(c.title));
    EXPECT_EQ(Box("Txt_Year")->text(), QString::fromUtf8(c.year));
    // The month bar shows no month number: it returns to 1 after each step, which leaves room to
    // step either way the next time.
    EXPECT_EQ(BarValue(bar), 1);
  }
}

TEST_F(WindowInputTest, ButtonsSwitchTheTitleStyleAndThePage) {
  host.today = {2026, 5, 10};
  Open();
  auto* ca = Find<QPushButton>("Cmd_Ca");
  auto* disp = Find<QPushButton>("Cmd_Disp");
  // The caption names the style a click leads to, not the one on show, so it changes together with
  // the title. The page button below does the same.
  EXPECT_EQ(ca->text(), QStringLiteral("陰暦"));
  Click("Cmd_Ca");
  EXPECT_EQ(Box("Txt_Month")->text(), QStringLiteral("皐月"));
  EXPECT_EQ(ca->text(), QStringLiteral("陽暦"));

  EXPECT_EQ(disp->text(), QStringLiteral("日"));
  EXPECT_TRUE(Find("Fra_01")->isVisible());
  EXPECT_FALSE(Find("Fra_02")->isVisible());
  Click("Cmd_Disp");
  EXPECT_EQ(disp->text(), QStringLiteral("月"));
  EXPECT_FALSE(Find("Fra_01")->isVisible());
  EXPECT_TRUE(Find("Fra_02")->isVisible());
  EXPECT_EQ(Caption("Lbl_Date"), QStringLiteral("10"));
  EXPECT_EQ(Caption("Lbl_Week"), QStringLiteral("日曜日"));
  EXPECT_EQ(Caption("Lbl_Name"), QStringLiteral("今日"));
}

TEST_F(WindowInputTest, ClickOnAMonthPageDayDoesNothing) {
  host.today = {2026, 5, 10};
  Open();
  // Found by its caption. With 1 May 2026 in cell 5, the 20th is in cell 24.
  int cell = CellOf(20);
  ASSERT_GE(cell, 0);
  Click(Day(cell));
  Click(Day(cell), Qt::RightButton);
  EXPECT_TRUE(Find("Fra_01")->isVisible());
  EXPECT_EQ(CellOf(20), cell);
  // The selected day is still today's, so neither click has chosen the 20th behind the unchanged
  // page.
  EXPECT_EQ(app->vs.SelDay, 10);
}

TEST_F(WindowInputTest, DayNumberStepsOnLeftAndRightClicksWhereverItShows) {
  host.today = {2026, 5, 10};
  // Written before Open, because the settings are read at the start. Type=1 opens the program on
  // the day page.
  folder.Write("TezuCa.ini", "[Disp]\r\nType=1\r\n");
  Open();
  QWidget* page = Find("Fra_02");
  QWidget* date = Find("Lbl_Date");
  ASSERT_TRUE(page->isVisible());
  // Points of the day page: the middle of the number, and the middle of each label
  // that the number lies over.
  std::vector<std::pair<std::string, QPoint>> points = {{"Lbl_Date", date->geometry().center()}};
  for (const char* other : {"Lbl_Holy", "Lbl_Name", "Lbl_Week"})
    points.emplace_back(other, Find(other)->geometry().center());
  for (const auto& [over, point] : points) {
    SCOPED_TRACE(over);
    // The number must be the topmost child at the point. Otherwise the click would reach the label
    // beneath and the steps below would prove nothing about overlap.
    ASSERT_EQ(page->childAt(point), date);
    ClickAt(page, point, Qt::LeftButton);
    EXPECT_EQ(Caption("Lbl_Date"), QStringLiteral("11"));
    EXPECT_EQ(Caption("Lbl_Week"), QStringLiteral("月曜日"));
    EXPECT_EQ(Caption("Lbl_Name"), QStringLiteral("明日"));
    // The middle button must leave the 11th standing. The right click then goes back to the 10th,
    // so each point starts from the same day.
    ClickAt(page, point, Qt::MiddleButton);
    EXPECT_EQ(Caption("Lbl_Date"), QStringLiteral("11"));
    ClickAt(page, point, Qt::RightButton);
    EXPECT_EQ(Caption("Lbl_Date"), QStringLiteral("10"));
    EXPECT_EQ(Caption("Lbl_Name"), QStringLiteral("今日"));
  }
}

TEST_F(WindowInputTest, DayClicksCrossTheMonthAndTheYear) {
  host.today = {2026, 12, 31};
  folder.Write("TezuCa.ini", "[Disp]\r\nType=1\r\n");
  Open();
  // One step from 31 December changes the day, the month and the year together, and the holiday
  // label must follow to New Year's Day.
  Click("Lbl_Date");
  EXPECT_EQ(Caption("Lbl_Date"), QStringLiteral("1"));
  EXPECT_EQ(Box("Txt_Month")->text(), QStringLiteral("   1月"));
  EXPECT_EQ(Box("Txt_Year")->text(), QStringLiteral("2027"));
  EXPECT_EQ(Caption("Lbl_Holy"), QStringLiteral("元日"));
  Click("Lbl_Date", Qt::RightButton);
  EXPECT_EQ(Caption("Lbl_Date"), QStringLiteral("31"));
  EXPECT_EQ(Box("Txt_Month")->text(), QStringLiteral("  12月"));
  EXPECT_EQ(Box("Txt_Year")->text(), QStringLiteral("2026"));
  // Crossing the month by way of the day must also leave the month bar at its rest value.
  EXPECT_EQ(BarValue(Find("Vsc_Month")), 1);
}

}  // namespace
}  // namespace tz::testing
