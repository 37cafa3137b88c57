/*
 * Checks the holiday code from its parsing up to the drawn calendar. The pure functions for record
 * fields and equinox days are run over tables of inputs, and the switch for the holiday law is
 * read from small data files. The remaining tests write a data file into the fixture's folder and
 * only then start the app, since the records and the switch are taken in at the start. The last
 * one follows the records on to the labels of the month page and the day page.
 */
#include <gtest/gtest.h>

#include "holiday/holiday.h"
#include "support/app_fixture.h"

namespace tz::testing {
namespace {

// Fields count from 1; a number below 1 or past the last field gives an empty text, just like a
// field that is empty. Only the ASCII underscore separates, so the full-width one in the last case
// stays part of the name.
TEST(StrFieldTest, TakesTheFieldBetweenUnderscores) {
  struct Case {
    std::u16string record;
    int16_t n;
    std::u16string field;
  } cases[] = {
      {u"勤労感謝の日_11_23", 1, u"勤労感謝の日"},
      {u"勤労感謝の日_11_23", 2, u"11"},
      {u"勤労感謝の日_11_23", 3, u"23"},
      {u"勤労感謝の日_11_23", 4, u""},
      {u"勤労感謝の日_11_23", 0, u""},
      {u"勤労感謝の日_11_23", -1, u""},
      {u"a__b", 1, u"a"},
      {u"a__b", 2, u""},
      {u"a__b", 3, u"b"},
      {u"abc", 1, u"abc"},
      {u"abc", 2, u""},
      {u"a_", 2, u""},
      {u"_a", 1, u""},
      {u"_a", 2, u"a"},
      {u"", 1, u""},
      {u"a_b_c_d", 4, u"d"},
      {u"a_b", 32767, u""},
      {u"a＿b", 1, u"a＿b"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Str_Field(c.record, c.n), c.field) << ToUtf8(c.record) << " " << c.n;
}

TEST(EquinoxTest, GivesTheTableForTwoThousandToTwoThousandThirty) {
  const char* march =
      "20 20 21 21 20 20 21 21 20 20 21 21 20 20 21 21 20 20 21 21 "
      "20 20 21 21 20 20 20 21 20 20 20";
  const char* september =
      "23 23 23 23 23 23 23 23 23 23 23 23 22 23 23 23 22 23 23 23 "
      "22 23 23 23 22 23 23 23 22 23 23";
  std::u16string m, s;
  // The blank is left out after 2030 so that the joined text equals the table exactly.
  for (int16_t y = 2000; y <= 2030; ++y) {
    m += Holy_Equinox(y, 3) + (y < 2030 ? u" " : u"");
    s += Holy_Equinox(y, 9) + (y < 2030 ? u" " : u"");
  }
  EXPECT_EQ(ToUtf8(m), march);
  EXPECT_EQ(ToUtf8(s), september);
}

// Far from 2000 the result is a bare number, not a day checked against the month: year 100 gives
// 35 for March and 9999 gives -40. Month 1 gets the same answer as month 9, so it is month 3 that
// is told apart.
TEST(EquinoxTest, DriftsFarFromTwoThousand) {
  struct Case {
    int16_t year;
    std::u16string march, other;
  } cases[] = {{1900, u"21", u"23"},
               {2100, u"19", u"22"},
               {3000, u"13", u"15"},
               {100, u"35", u"38"},
               {9999, u"-40", u"-40"}};
  for (const Case& c : cases) {
    EXPECT_EQ(Holy_Equinox(c.year, 3), c.march) << c.year;
    EXPECT_EQ(Holy_Equinox(c.year, 9), c.other) << c.year;
    EXPECT_EQ(Holy_Equinox(c.year, 1), c.other) << c.year;
  }
}

// The key's case and blanks around the value do not matter, but the value has to be ON, not 1, and
// the key has to stand in the HolyDay section.
TEST(HolyLawOnTest, ReadsTheSwitchOfTheDataFile) {
  struct Case {
    const char* file;
    bool on;
  } cases[] = {
      {"[HolyDay]\r\nHolidayLaw=ON\r\nDate-00=A_1_1\r\n", true},
      {"[HolyDay]\r\nholidaylaw= on \r\n", true},
      {"[HolyDay]\r\nHolidayLaw=OFF\r\n", false},
      {"[HolyDay]\r\nHolidayLaw=1\r\n", false},
      {"[HolyDay]\r\nDate-00=A_1_1\r\n", false},
      {"[Law]\r\nHolidayLaw=ON\r\n[HolyDay]\r\n", false},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    FakeHost host;
    folder.Write("TezuCaData.ini", c.file);
    EXPECT_EQ(HolidayLawOn(ProfileContext{folder.File("TezuCa.ini"), host},
                           folder.File("TezuCaData.ini")),
              c.on)
        << c.file;
  }
  // A data file that cannot be found counts as switched off, silently.
  FakeHost host;
  EXPECT_FALSE(HolidayLawOn(ProfileContext{"/nonexistent-tezuca-folder/TezuCa.ini", host},
                            "/nonexistent-tezuca-folder/TezuCaData.ini"));
  EXPECT_TRUE(host.warnings.empty());
}

using HolyLoadTest = AppTest;

// The order comes from the key numbers, not from the lines: 03, 07, 29. Date-5 lacks its leading
// zero and Date-30 is past the last key, so neither is read.
TEST_F(HolyLoadTest, ReadsTheThirtyKeysInOrderAndSkipsEmptyOnes) {
  folder.Write("TezuCaData.ini",
               "[Other]\r\nDate-00=X_1_1\r\n"
               "[HolyDay]\r\nDate-07=B_7_7\r\nDate-03=A_3_3\r\nDate-04=\r\n"
               "Date-5=C_5_5\r\nDate-30=D_1_1\r\nDate-29=E_12_29\r\n");
  App& a = Start();
  EXPECT_EQ(a.holy, (HolyList{u"A_3_3", u"B_7_7", u"E_12_29"}));
}

// With the law on the keys run to 99, so Date-30 now counts, while Date-100 and the one-digit
// Date-5 are still passed over.
TEST_F(HolyLoadTest, UnderTheLawReadsAHundredKeys) {
  folder.Write("TezuCaData.ini",
               "[HolyDay]\r\nHolidayLaw=ON\r\nDate-99=Z_12_31\r\nDate-07=B_7_7\r\n"
               "Date-30=D_1_1\r\nDate-100=X_1_2\r\nDate-5=C_5_5\r\nDate-00=A_1_1\r\n");
  App& a = Start();
  EXPECT_EQ(a.holy, (HolyList{u"A_1_1", u"B_7_7", u"D_1_1", u"Z_12_31"}));
}

TEST_F(HolyLoadTest, MissingFileGivesAnEmptyTableWithoutAWarning) {
  App& a = Start();
  EXPECT_TRUE(a.holy.empty());
  EXPECT_TRUE(host.warnings.empty());
}

TEST_F(HolyLoadTest, DeliveredFileMarksTheLawsDaysOff) {
  std::ifstream in(std::string(TEZUCA_SOURCE_DIR) + "/data/TezuCaData.ini", std::ios::binary);
  folder.Write("TezuCaData.ini", std::string(std::istreambuf_iterator<char>(in), {}));
  host.today = {2026, 5, 10};
  App& a = Start();
  // More than thirty records can load only with the law's longer key range.
  ASSERT_EQ(a.holy.size(), 36u);
  ASSERT_TRUE(a.law.on);
  // May 2026 begins on a Friday: the 3rd is a Sunday, and its substitute is the 6th, the
  // first day after it that is no national holiday.
  const Frm_Ca& f = a.frm;
  // A cell's index is the day plus the weekday of the 1st (Sunday is 1) minus 2: 3 + 6 - 2 = 7.
  EXPECT_EQ(f.Lbl_Day[7].ToolTip(), u"憲法記念日");
  EXPECT_EQ(f.Lbl_Day[8].ToolTip(), u"みどりの日");
  EXPECT_EQ(f.Lbl_Day[9].ToolTip(), u"こどもの日");
  EXPECT_EQ(f.Lbl_Day[9].ForeColor(), f.ColHoly);
  EXPECT_EQ(f.Lbl_Day[10].ToolTip(), u"振替休日");  // 6 May
  EXPECT_EQ(f.Lbl_Day[10].ForeColor(), f.ColHoly);
  EXPECT_EQ(f.Lbl_Day[11].ForeColor(), f.ColWeek);
  EXPECT_TRUE(f.Lbl_Day[14].Bold());  // today, the 10th
  // September 2026: 敬老の日 on the third Monday (21st), 秋分の日 on the 23rd, and the
  // day between them off.
  for (int i = 0; i < 4; ++i) a.frm.Vsc_Month.UserStep(+1);
  // September 2026 begins on a Tuesday, so the 21st is in cell 21 + 3 - 2 = 22.
  EXPECT_EQ(f.Lbl_Day[22].Caption(), u"21");
  EXPECT_EQ(f.Lbl_Day[22].ToolTip(), u"敬老の日");
  EXPECT_EQ(f.Lbl_Day[23].ToolTip(), u"国民の休日");
  EXPECT_EQ(f.Lbl_Day[23].ForeColor(), f.ColHoly);
  EXPECT_EQ(f.Lbl_Day[24].ToolTip(), u"秋分の日");
  a.frm.Cmd_Disp.UserClick();
  // Set one day short, because each mouse release moves on a day before the label is read: first
  // to the 21st, then to the 22nd.
  a.vs.SelDay = 20;
  a.frm.Lbl_Date.UserMouseUp(1);
  EXPECT_EQ(f.Lbl_Holy.Caption(), u"敬老の日");
  a.frm.Lbl_Date.UserMouseUp(1);
  EXPECT_EQ(f.Lbl_Holy.Caption(), u"国民の休日");
  EXPECT_EQ(f.Lbl_Date.ForeColor(), f.ColHoly);
}

}  // namespace
}  // namespace tz::testing
