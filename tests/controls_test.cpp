#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/failure.h"

namespace tz {
namespace {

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

TEST(TextBoxTest, UserEditKeepsTheUsersCaretAndRunsOneEvent) {
  TextBox box;
  box.SetText(u"202");
  int caretInEvent = -1;
  box.Change = [&] { caretInEvent = box.Caret(); };
  box.UserEdit(u"2025", 4);
  EXPECT_EQ(box.GetText(), u"2025");
  EXPECT_EQ(caretInEvent, 4);
}

TEST(TextBoxTest, TypingIsLimitedToTheMaximumLengthButCodeIsNot) {
  struct Case {
    std::u16string before, edited;
    int caret;
    std::u16string after;
    int caretAfter;
  } cases[] = {
      {u"12345", u"123456", 6, u"123456", 6},        // fits exactly
      {u"123456", u"1234567", 7, u"123456", 6},      // one too many: nothing inserted
      {u"12", u"12abcdefgh", 10, u"12abcd", 6},      // a paste cut to what fits
      {u"1256", u"12xyz3456", 5, u"12xy56", 4},      // inserted in the middle
      {u"123456", u"1x3456", 2, u"1x3456", 2},       // typing over a selection
      {u"123456", u"12456", 2, u"12456", 2},         // backspace
  };
  for (const Case& c : cases) {
    TextBox box;
    box.maxLength = 6;
    box.SetText(c.before);
    box.UserEdit(c.edited, c.caret);
    EXPECT_EQ(box.GetText(), c.after) << ToUtf8(c.edited);
    EXPECT_EQ(box.Caret(), c.caretAfter) << ToUtf8(c.edited);
  }
  TextBox box;
  box.maxLength = 6;
  box.SetText(u"10000.5x");
  EXPECT_EQ(box.GetText(), u"10000.5x");
}

TEST(TextBoxTest, ReadOnlyRefusesTheUser) {
  TextBox box;
  box.readOnly = true;
  box.SetText(u"  5月");
  int events = 0;
  box.Change = [&] { ++events; };
  box.UserEdit(u"x", 1);
  EXPECT_EQ(box.GetText(), u"  5月");
  EXPECT_EQ(events, 0);
}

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

}  // namespace
}  // namespace tz
