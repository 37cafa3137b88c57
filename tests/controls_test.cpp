/*
 * Checks the text box, the scroll bar and the boundary around events, with no window on the
 * screen. The tests hook a handler to a control and then change it in one of two ways: as code
 * does, through SetText and SetValue, or as the user does, through UserEdit and UserStep. The two
 * differ in limits, caret and failures, while both run the Change event inside the call and only
 * when the content really changes. A handler that throws ends its own event and leaves the caller
 * running.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/bugs.h"
#include "platform/controls.h"
#include "platform/failure.h"

namespace tz {
namespace {

// The handler records the caret while it runs, so a reset made only after the event would show up
// here as 3 instead of 0.
TEST(TextBoxTest, CodeSetsTheCaretToTheStartBeforeTheChangeEvent) {
  TextBox box;
  box.SetText(u"2024");
  box.SetCaret(3);
  std::vector<int> caretsSeen;
  int events = 0;
  box.Change = [&] {
    ++events;
    caretsSeen.push_back(box.Caret());
  };
  box.SetText(u"2025");
  EXPECT_EQ(events, 1);
  EXPECT_EQ(caretsSeen, std::vector<int>{0});

  box.SetCaret(2);
  box.SetText(u"2025");  // the same text: no event, caret stays
  EXPECT_EQ(events, 1);
  EXPECT_EQ(box.Caret(), 2);
}

// A TextEdit holds the position, the number of characters removed and the text inserted. The caret
// ends behind the insertion, here 3 + 1 = 4, and the handler already sees it there.
TEST(TextBoxTest, UserEditKeepsTheUsersCaretAndRunsOneEvent) {
  TextBox box;
  box.SetText(u"202");
  int caretInEvent = -1;
  int events = 0;
  box.Change = [&] {
    ++events;
    caretInEvent = box.Caret();
  };
  box.UserEdit({3, 0, u"5"});
  EXPECT_EQ(box.GetText(), u"2025");
  EXPECT_EQ(caretInEvent, 4);
  EXPECT_EQ(events, 1);
  // The text stays equal, so no event runs, yet the caret still moves past the typed character,
  // from 1 to 2.
  box.UserEdit({1, 1, u"0"});  // typing a character over itself changes nothing
  EXPECT_EQ(events, 1);
  EXPECT_EQ(box.Caret(), 2);
}

// The limit keeps the beginning of what the user inserted, wherever it goes and
// whatever text lies around it; characters are code points.
TEST(TextBoxTest, TypingIsLimitedToTheMaximumLengthButCodeIsNot) {
  // The room for an insertion is the limit less what the removal leaves. "1256" with nothing
  // removed leaves 6 - 4 = 2, so "xyz34" gives "xy" and the caret lands on 2 + 2 = 4. A text
  // already over the limit has no room but is not cut down.
  struct Case {
    const char* what;
    std::u16string before;
    TextEdit edit;
    std::u16string after;
    int caretAfter;
  } cases[] = {
      {"fits exactly", u"12345", {5, 0, u"6"}, u"123456", 6},
      {"one too many: nothing inserted", u"123456", {6, 0, u"7"}, u"123456", 6},
      {"a paste cut to what fits", u"12", {2, 0, u"abcdefgh"}, u"12abcd", 6},
      {"a paste in the middle", u"1256", {2, 0, u"xyz34"}, u"12xy56", 4},
      {"typing over a selection", u"123456", {1, 1, u"x"}, u"1x3456", 2},
      {"backspace", u"123456", {2, 1, u""}, u"12456", 2},
      {"a paste that begins with the text after the caret", u"2024", {0, 0, u"204"}, u"202024", 2},
      {"a paste that ends with the text before the caret", u"2024", {4, 0, u"424"}, u"202442", 6},
      {"a paste that repeats the text around the caret", u"2024", {2, 0, u"2024"}, u"202024", 4},
      {"a paste after a sign", u"+100", {1, 0, u"15."}, u"+15100", 3},
      {"select all and paste", u"2024", {0, 4, u"19999999"}, u"199999", 6},
      {"a selection replaced by a longer paste", u"123456", {2, 2, u"abc"}, u"12ab56", 4},
      {"characters outside the BMP count once", u"12", {2, 0, u"😀😀😀😀😀"}, u"12😀😀😀😀", 6},
      {"a pair is never cut in half", u"12345", {5, 0, u"😀😀"}, u"12345😀", 6},
      {"a pair before the caret deleted whole", u"1😀2", {1, 1, u""}, u"12", 1},
      {"a kanji outside the BMP typed into a full box", u"1𠮟3456", {2, 0, u"𠮟"}, u"1𠮟3456", 2},
      {"a text set longer by code: only deletions", u"12345678", {8, 0, u"9"}, u"12345678", 8},
      {"a text set longer by code, all of it replaced",
       u"12345678",
       {0, 8, u"1234567"},
       u"123456",
       6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TextBox box;
    box.maxLength = 6;
    box.SetText(c.before);
    box.UserEdit(c.edit);
    EXPECT_EQ(box.GetText(), c.after) << ToUtf8(box.GetText());
    EXPECT_EQ(box.Caret(), c.caretAfter);
  }
  // SetText ignores maxLength: all eight characters stay in a box limited to six.
  TextBox box;
  box.maxLength = 6;
  box.SetText(u"10000.5x");
  EXPECT_EQ(box.GetText(), u"10000.5x");
}

// An input method's candidate is the user's choice as a whole: the year box takes it
// whole or leaves its text as it was, never a part of it (二千二十 of 二千二十六).
TEST(TextBoxTest, ComposedTextIsTakenWholeOrRefusedWhole) {
  // The fourth member of the edit marks composed text. Full-width digits are turned into ASCII
  // before the text is judged; one character that is no digit, or one digit too many (4 + 3
  // against 6), refuses the whole. The five kanji numerals would fit by length and are refused for
  // what they are.
  struct Case {
    const char* what;
    std::u16string before;
    TextEdit edit;
    std::u16string after;
  } cases[] = {
      {"full-width digits picked", u"", {0, 0, u"２０２６", true}, u"2026"},
      {"digits added that fit", u"20", {2, 0, u"２６", true}, u"2026"},
      {"kanji numerals refused", u"", {0, 0, u"二千二十六", true}, u""},
      {"kanji numerals over the year refused", u"2026", {0, 4, u"二千二十六", true}, u"2026"},
      {"digits with a kanji refused", u"", {0, 0, u"2026年", true}, u""},
      {"digits that do not fit refused whole", u"2026", {4, 0, u"１２３", true}, u"2026"},
      {"typed, not composed, a paste is still cut", u"2026", {4, 0, u"１２３"}, u"202612"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TextBox box;
    box.maxLength = 6;
    box.latinDigits = true;
    box.SetText(c.before);
    int changes = 0;
    // Hooked after the first SetText, so that only the user's edit is counted.
    box.Change = [&] { ++changes; };
    box.UserEdit(c.edit);
    EXPECT_EQ(box.GetText(), c.after) << ToUtf8(box.GetText());
    EXPECT_EQ(changes, c.after == c.before ? 0 : 1);
  }
}

// The text has five UTF-16 units but three characters. A caret of 9 is brought back to the end, 3,
// and the edit at 1 replaces the "2" without touching the surrogate pairs beside it.
TEST(TextBoxTest, CaretCountsCharactersNotCodeUnits) {
  TextBox box;
  box.SetText(u"😀2😀");
  EXPECT_EQ(box.Length(), 3);
  box.SetCaret(9);
  EXPECT_EQ(box.Caret(), 3);
  box.UserEdit({1, 1, u"𠮟"});
  EXPECT_EQ(box.GetText(), u"😀𠮟😀");
  EXPECT_EQ(box.Caret(), 2);
}

// The conversion applies to the user's input and only with latinDigits set. It goes together with
// the length limit.
TEST(TextBoxTest, FullWidthDigitsOfTheUserAreTakenAsAsciiDigits) {
  TextBox box;
  box.maxLength = 6;
  box.latinDigits = true;
  box.SetText(u"20");
  std::vector<Text> seen;
  box.Change = [&] { seen.push_back(box.GetText()); };
  box.UserEdit({2, 0, u"２８"});
  EXPECT_EQ(box.GetText(), u"2028");
  // All four characters are replaced, so six of the ten digits fit; the leading zero is kept, as
  // the box does not judge years.
  box.UserEdit({0, 4, u"０１２３４５６７８９"});
  EXPECT_EQ(box.GetText(), u"012345");
  // Only the digits: other full-width characters stay for the box's rules to judge.
  box.UserEdit({0, 6, u"１．５ａ"});
  EXPECT_EQ(box.GetText(), u"1．5ａ");
  EXPECT_EQ(seen, (std::vector<Text>{u"2028", u"012345", u"1．5ａ"}));
  // Code setting the text is taken as it is.
  box.SetText(u"２０２８");
  EXPECT_EQ(box.GetText(), u"２０２８");

  // A box without latinDigits keeps full-width digits as typed.
  TextBox plain;
  plain.UserEdit({0, 0, u"２８"});
  EXPECT_EQ(plain.GetText(), u"２８");
}

// The refusal covers the user only: SetText still fills a read-only box.
TEST(TextBoxTest, ReadOnlyRefusesTheUser) {
  TextBox box;
  box.readOnly = true;
  box.SetText(u"  5月");
  int events = 0;
  box.Change = [&] { ++events; };
  box.UserEdit({0, 0, u"x"});
  EXPECT_EQ(box.GetText(), u"  5月");
  EXPECT_EQ(events, 0);
}

// Unlike a failure inside a handler, one from SetValue itself reaches the caller. The value is
// left at 2024 and no event runs, nor does one for setting the same value again.
TEST(ScrollBarTest, CodeOutsideTheRangeFailsAndTheValueStays) {
  ScrollBar bar;
  bar.SetRange(100, 9999);
  bar.SetValue(2024);
  int events = 0;
  bar.Change = [&] { ++events; };
  EXPECT_THROW(bar.SetValue(10000), Failure);
  EXPECT_THROW(bar.SetValue(99), Failure);
  EXPECT_EQ(bar.Value(), 2024);
  bar.SetValue(2024);
  EXPECT_EQ(events, 0);
}

// A step past an end is ignored, where SetValue would throw. The second event counted comes from
// SetValue(9999), not from the step after it.
TEST(ScrollBarTest, UserArrowsStopSilentlyAtTheEnds) {
  ScrollBar bar;
  bar.SetRange(100, 9999);
  bar.SetValue(100);
  int events = 0;
  bar.Change = [&] { ++events; };
  bar.UserStep(-1);
  EXPECT_EQ(bar.Value(), 100);
  EXPECT_EQ(events, 0);
  bar.UserStep(+1);
  EXPECT_EQ(bar.Value(), 101);
  EXPECT_EQ(events, 1);
  bar.SetValue(9999);
  bar.UserStep(+1);
  EXPECT_EQ(bar.Value(), 9999);
  EXPECT_EQ(events, 2);
}

// The log shows the order: the text's event runs in the middle of the bar's handler. Its Failure
// ends there, so the bar's handler goes on to its next line and SetValue returns normally.
TEST(EventTest, NestedEventsRunInsideTheAssignmentAndEachEndsItsOwnFailure) {
  TextBox box;
  ScrollBar bar;
  bar.SetRange(0, 10);
  std::vector<std::string> log;
  bar.Change = [&] {
    log.push_back("bar " + std::to_string(bar.Value()));
    box.SetText(u"x");
    log.push_back("bar after text");
  };
  box.Change = [&] {
    log.push_back("text");
    throw Failure("inside the nested event");
  };
  bar.SetValue(3);
  log.push_back("after bar");
  EXPECT_EQ(log, (std::vector<std::string>{"bar 3", "text", "bar after text", "after bar"}));
}

// In the release, where a bug is reported instead of ending the program; the bug's
// own end is in bugs_test.cpp.
TEST(EventTest, AnyExceptionEndsAtTheEventsBoundaryInTheRelease) {
  // `bug` tells whether a report is expected: Failure ends an event silently, while a standard
  // exception or a thrown number is reported.
  struct Thrower {
    std::function<void()> thrower;
    bool bug;
  };
  const Thrower throwers[] = {
      {[] { throw Failure("ours"); }, false},
      {[] { throw std::out_of_range("a library's"); }, true},
      {[] { throw 42; }, true},
  };
  // This setting outlives the test, so it is put back at the end; otherwise later tests in the
  // same process would report bugs instead of ending on them.
  SetBugEnd(BugEnd::kReport);
  for (const auto& [thrower, bug] : throwers) {
    ::testing::internal::CaptureStderr();
    ScrollBar bar;
    bar.name = "Vsc_Year";
    bar.SetRange(0, 10);
    int after = 0;
    bar.Change = [&] {
      thrower();
      ++after;
    };
    EXPECT_NO_THROW(bar.UserStep(+1));
    // The value was changed before the handler ran and is not taken back when the handler throws.
    EXPECT_EQ(bar.Value(), 1);
    EXPECT_EQ(after, 0);

    Label label;
    label.name = "Lbl_Date";
    label.MouseUp = [&](int) { thrower(); };
    EXPECT_NO_THROW(label.UserMouseUp(1));
    std::string reports = ::testing::internal::GetCapturedStderr();
    // Each control's report must be present exactly when the exception counts as a bug, under the
    // control's name joined to the event's.
    EXPECT_EQ(reports.find("Vsc_Year_Change") != std::string::npos, bug) << reports;
    EXPECT_EQ(reports.find("Lbl_Date_MouseUp") != std::string::npos, bug) << reports;
  }
  SetBugEnd(BugEnd::kEndProgram);
}

}  // namespace
}  // namespace tz
