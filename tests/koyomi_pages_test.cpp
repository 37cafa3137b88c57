/*
 * Starts the App on a temporary folder holding the shipped data files and reads the calendar notes
 * off its labels and tooltips. A test writes the settings first and then calls Start, which reads
 * them; clicks, year changes and SetKoyomiItems then act on the running App. The tests also check
 * that the table is left unread while nothing needs it, and what closing writes back to the
 * settings file.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "display/koyomi_marks.h"
#include "display/navigation.h"
#include "display/redraw.h"
#include "support/app_fixture.h"

namespace tz::testing {
namespace {

// The order is Era, Kyureki, Rokuyo, Sekki.
constexpr KoyomiItems kAll{true, true, true, true};
constexpr KoyomiItems kNone{};

class KoyomiPagesTest : public AppTest {
 protected:
  KoyomiPagesTest() {
    for (const char* name : {"TezuCaData.ini", "TezuCaKoyomi.txt"})
      std::filesystem::copy_file(std::string(TEZUCA_SOURCE_DIR) + "/data/" + name,
                                 folder.File(name));
  }
  // Must come before Start to have an effect. A disp of 0 opens the month page, 1 the day page.
  void Settings(const std::string& koyomi, int disp = 0) {
    folder.Write("TezuCa.ini",
                 "[Disp]\r\nType=" + std::to_string(disp) + "\r\n[Koyomi]\r\n" + koyomi);
  }
  // The tooltips of the month page's cells, one line per filled cell: "5 tooltip".
  std::string MonthTips(const App& a) {
    std::string out;
    for (const Label& cell : a.frm.Lbl_Day)
      if (!cell.ToolTip().empty())
        out += ToUtf8(cell.Caption()) + " " + ToUtf8(cell.ToolTip()) + "|";
    return out;
  }
};

TEST_F(KoyomiPagesTest, AllOffShowsAsBeforeAndReadsNoTable) {
  Settings("Era=OFF\r\nKyureki=off\r\nRokuyo=no\r\nSekki=\r\n");
  App& a = Start();
  EXPECT_EQ(a.koyomi.items, kNone);
  EXPECT_EQ(MonthTips(a), "3 憲法記念日|4 みどりの日|5 こどもの日|6 振替休日|");
  EXPECT_EQ(a.frm.Txt_Year.ToolTip(), u"");
  Cmd_Disp_Click(a.display);
  // Walks through many day pages, so that a table read put off until a day is shown would come to
  // light below.
  for (int i = 0; i < 40; ++i) a.frm.Lbl_Date.UserMouseUp(1);
  EXPECT_EQ(a.frm.Lbl_Koyomi.Caption(), u"");
  EXPECT_FALSE(a.koyomi.TableRead());
  EXPECT_FALSE(a.koyomi.ErasRead());
}

TEST_F(KoyomiPagesTest, MonthTooltipsGainTheLineOfWhatIsOn) {
  struct Row {
    const char* name;
    std::string settings;
    std::string day5, day2;
  } rows[] = {
      {"all", "Era=ON\r\nKyureki=ON\r\nRokuyo=ON\r\nSekki=ON\r\n",
       "こどもの日\n先負・旧3月19日・立夏", "赤口・旧3月16日・八十八夜"},
      {"kyureki", "Kyureki=on\r\n", "こどもの日\n旧3月19日", "旧3月16日"},
      {"sekki", "Sekki=On\r\n", "こどもの日\n立夏", "八十八夜"},
      {"era alone", "Era=ON\r\n", "こどもの日", ""},
  };
  for (const Row& r : rows) {
    Settings(r.settings);
    App& a = Start();
    // The Friday start puts the 1st in cell 5, so day d is in cell 5 + d - 1: the 5th in cell 9,
    // the 2nd in cell 6.
    EXPECT_EQ(ToUtf8(a.frm.Lbl_Day[5 + 5 - 1].ToolTip()), r.day5)
        << r.name;  // May 2026 starts on a Friday
    EXPECT_EQ(ToUtf8(a.frm.Lbl_Day[5 + 2 - 1].ToolTip()), r.day2) << r.name;
    // The era needs no table, so that row must leave it unread. The std::string makes this a
    // comparison of text, not of pointers.
    EXPECT_EQ(a.koyomi.TableRead(), r.name != std::string("era alone")) << r.name;
  }
}

TEST_F(KoyomiPagesTest, DayPageShowsTheEraYearAndTheFacts) {
  Settings("Era=ON\r\nKyureki=ON\r\nRokuyo=ON\r\nSekki=ON\r\n", 1);
  App& a = Start();
  EXPECT_EQ(ToUtf8(a.frm.Lbl_Koyomi.Caption()), "令和8年 旧3月24日 友引");
  // Button 2 goes back a day: five clicks lead from the 10th to the 5th.
  for (int i = 0; i < 5; ++i) a.frm.Lbl_Date.UserMouseUp(2);
  EXPECT_EQ(ToUtf8(a.frm.Lbl_Koyomi.Caption()), "令和8年 旧3月19日 先負・立夏");
  // The month and day stay at 5 May, so four clicks back reach 1 May 2019, the first day of 令和,
  // and one more the last day of 平成.
  a.frm.Txt_Year.SetText(u"2019");
  for (int i = 0; i < 4; ++i) a.frm.Lbl_Date.UserMouseUp(2);
  EXPECT_EQ(ToUtf8(a.frm.Lbl_Koyomi.Caption()).rfind("令和元年 ", 0), 0u) << "1 May 2019";
  a.frm.Lbl_Date.UserMouseUp(2);
  EXPECT_EQ(ToUtf8(a.frm.Lbl_Koyomi.Caption()).rfind("平成31年 ", 0), 0u) << "30 April 2019";
}

TEST_F(KoyomiPagesTest, YearBoxTooltipNamesTheEras) {
  Settings("Era=ON\r\n");
  App& a = Start();
  EXPECT_EQ(ToUtf8(a.frm.Txt_Year.ToolTip()), "令和8年");
  a.frm.Txt_Year.SetText(u"2019");
  EXPECT_EQ(ToUtf8(a.frm.Txt_Year.ToolTip()), "平成31年／令和元年");
  a.frm.Txt_Year.SetText(u"1867");
  EXPECT_EQ(ToUtf8(a.frm.Txt_Year.ToolTip()), "");
  SetKoyomiItems(a.display, kNone);
  a.frm.Txt_Year.SetText(u"2019");
  EXPECT_EQ(ToUtf8(a.frm.Txt_Year.ToolTip()), "");
}

TEST_F(KoyomiPagesTest, ItemsStayAcrossARestartAndOnlyChangesAreWritten) {
  folder.Write("TezuCa.ini",
               "[Window]\r\nTop=0\r\nLeft=0\r\n[Koyomi]\r\nRokuyo=on\r\nSekki=maybe\r\n");
  App& a = Start();
  // "maybe" counts as off. As that item is not changed before closing, its line keeps the odd
  // value.
  EXPECT_EQ(a.koyomi.items, (KoyomiItems{false, false, true, false}));
  SetKoyomiItems(a.display, KoyomiItems{true, false, true, false});
  Form_QueryUnload(a);
  EXPECT_EQ(folder.Read("TezuCa.ini"),
            "[Window]\r\nTop=0\r\nLeft=0\r\n[Koyomi]\r\nRokuyo=on\r\nSekki=maybe\r\nEra=ON\r\n");
  App& b = Start();
  EXPECT_EQ(b.koyomi.items, (KoyomiItems{true, false, true, false}));
  SetKoyomiItems(b.display, kAll);
  // Passing through all four on first shows that the file gets the last state. Changed items are
  // rewritten in their place, and Kyureki, which had no line, is appended.
  SetKoyomiItems(b.display, KoyomiItems{false, true, true, true});
  Form_QueryUnload(b);
  EXPECT_EQ(folder.Read("TezuCa.ini"),
            "[Window]\r\nTop=0\r\nLeft=0\r\n[Koyomi]\r\nRokuyo=on\r\n"
            "Sekki=ON\r\nEra=OFF\r\nKyureki=ON\r\n");
}

TEST_F(KoyomiPagesTest, AMissingTableShowsNothingButTheEra) {
  std::filesystem::remove(folder.File("TezuCaKoyomi.txt"));
  Settings("Era=ON\r\nKyureki=ON\r\nRokuyo=ON\r\nSekki=ON\r\n", 1);
  App& a = Start();
  EXPECT_EQ(ToUtf8(a.frm.Lbl_Koyomi.Caption()), "令和8年");
}

}  // namespace
}  // namespace tz::testing
