// The edits that the year box reads back from Qt's text, for those Qt applies
// without showing them first.
#include <gtest/gtest.h>

#include "support/print_case.h"
#include "ui/box_edit.h"

namespace tz::testing {
namespace {

// Positions go in as code units, as Qt counts them, and come out as characters. With "𠀋2026" and
// the units 2 to 4 selected, the cut takes "20": start is 1 and removed is 2, because "𠀋" fills
// two units but is one character.
struct ReadBackCase {
  const char* name;
  std::u16string shown, edited;
  ui::BoxSpan before;
  int caret;  // after the edit, in code units
  int start, removed;
  std::u16string inserted;
};

class ReadBackEditTest : public ::testing::TestWithParam<ReadBackCase> {};

// Applying the edit to the shown text must give the edited text again, so an edit with plausible
// numbers that loses a character still fails.
TEST_P(ReadBackEditTest, FindsTheOneEdit) {
  const ReadBackCase& c = GetParam();
  TextEdit edit = ui::ReadBackEdit(c.shown, c.edited, c.before, c.caret);
  EXPECT_EQ(edit.start, c.start);
  EXPECT_EQ(edit.removed, c.removed);
  EXPECT_EQ(edit.inserted, c.inserted);
  EXPECT_EQ(ui::Applied(c.shown, edit), c.edited);
}

// "𠀋" is one character of two code units.
INSTANTIATE_TEST_SUITE_P(
    Edits, ReadBackEditTest,
    ::testing::Values(
        ReadBackCase{"paste over the selection", u"2026", u"2099", {2, 4, 4}, 4, 2, 2, u"99"},
        ReadBackCase{"paste at the caret", u"2026", u"20126", {2, 2, 2}, 3, 2, 0, u"1"},
        ReadBackCase{"cut of the selection", u"2026", u"26", {0, 2, 2}, 0, 0, 2, u""},
        ReadBackCase{"word deleted before the caret", u"20 26", u"26", {3, 3, 3}, 0, 0, 3, u""},
        ReadBackCase{"deleted after the caret", u"2026", u"206", {2, 2, 2}, 2, 2, 1, u""},
        ReadBackCase{"undo replaces the whole text", u"2026", u"1999", {4, 4, 4}, 4, 0, 4, u"1999"},
        ReadBackCase{"a drag within the box", u"2026", u"2620", {0, 0, 0}, 2, 0, 4, u"2620"},
        ReadBackCase{"astral characters count once", u"𠀋2026", u"𠀋26", {2, 4, 4}, 2, 1, 2, u""},
        ReadBackCase{"paste after an astral character", u"𠀋", u"𠀋1", {2, 2, 2}, 3, 1, 0, u"1"}),
    [](const ::testing::TestParamInfo<ReadBackCase>& info) {
      // GoogleTest does not allow spaces in the name of a parameterised case, so only letters and
      // digits are kept: "paste at the caret" becomes "pasteatthecaret".
      std::string name;
      for (const char* p = info.param.name; *p; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
      return name;
    });

// The units 2 to 3 hold the digit 2, which is character 1, so one character gives way to the 9.
TEST(EditOverTest, CountsCharactersOfTheShownText) {
  TextEdit edit = ui::EditOver(u"𠀋20", {2, 3, 3}, u"9");
  EXPECT_EQ(edit.start, 1);
  EXPECT_EQ(edit.removed, 1);
  EXPECT_EQ(ui::Applied(u"𠀋20", edit), u"𠀋90");
}

}  // namespace
}  // namespace tz::testing
