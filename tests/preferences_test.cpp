/*
 * Checks how the program carries its window position, page and month-name mode from one run to the
 * next through the settings file TezuCa.ini. A test writes that file, starts the program, reads
 * the result from the app's modes and the fake host's position, then closes it and compares the
 * file's bytes. The host stands in for the screen, so a test sets its monitors before the start
 * that should see them. Closing is what saves, so the file is read only after Form_QueryUnload.
 */
#include <gtest/gtest.h>

#include "support/app_fixture.h"

namespace tz::testing {
namespace {

class PreferencesTest : public AppTest {
 protected:
  // Starts with the given settings file ("" for none), lets `use` act on the running
  // program, closes it and gives the settings file's bytes afterwards.
  template <class Use>
  std::string Run(const std::string& settings, Use use) {
    // Empty settings write nothing, so a file left by an earlier start in the same test stays in
    // place.
    if (!settings.empty()) folder.Write("TezuCa.ini", settings);
    App& a = Start();
    use(a);
    Form_QueryUnload(a);
    return folder.Read("TezuCa.ini");
  }
  // With no user action between start and close, any changed byte comes from the close itself.
  std::string Run(const std::string& settings) {
    return Run(settings, [](App&) {});
  }
};

// Type is rounded with halves going to the even number, and only 1 selects mode 1: "0.5" becomes
// 0, "1.4" becomes 1, and "1.5" becomes 2, which falls back to 0. Trailing text is ignored, as in
// "  1xyz". Month counts as on only for ASCII "ON" in either case, after outer blanks or quotes
// are dropped.
TEST_F(PreferencesTest, LoadReadsTheTwoModes) {
  struct Case {
    std::string type, month;
    int dispMode, kanjiMode;
  } cases[] = {
      {"1", "ON", 1, 1},   {"0", "On", 0, 1},      {"", "oN", 0, 1},
      {"abc", "on", 0, 1}, {"0.5", "OFF", 0, 0},   {"1.4", "yes", 1, 0},
      {"0.6", "", 1, 0},   {"2", "ＯＮ", 0, 0},    {"1.5", " ON", 0, 1},
      {"-1", "ONE", 0, 0}, {"99999", "o n", 0, 0}, {"  1xyz", "\"on\"", 1, 1},
  };
  for (const Case& c : cases) {
    folder.Write("TezuCa.ini",
                 "[Disp]\r\nType=" + c.type + "\r\n[Kanji]\r\nMonth=" + c.month + "\r\n");
    App& a = Start();
    EXPECT_EQ(a.vs.DispMode, c.dispMode) << c.type;
    EXPECT_EQ(a.vs.KanjiMode, c.kanjiMode) << c.month;
    // Exactly one of the two pages may show, whatever Type held.
    EXPECT_NE(a.frm.Fra_01.Visible(), a.frm.Fra_02.Visible()) << c.type;
  }
}

TEST_F(PreferencesTest, PositionIsRestoredInsideTheScreen) {
  host.monitors = {{0, 0, 19200, 11520}};
  // Width, then height: the largest left is 19200 - 3525 = 15675 and the largest top 11520 - 3045
  // = 8475. Values past these, or below 0, are pulled to the limit, but "1e10" gives 0 instead of
  // the limit.
  host.outer = {3525, 3045};
  struct Case {
    std::string top, left;
    int expectTop, expectLeft;
  } cases[] = {
      {"1500", "3000", 1500, 3000},     {"-300", "-1", 0, 0},
      {"20000", "16000", 8475, 15675},  {"8475", "15675", 8475, 15675},
      {"1500.4", "2999.5", 1500, 3000}, {"abc", "", 0, 0},
      {"40000", "-40000", 8475, 0},     {"32767.4", "1e3", 8475, 1000},
      {" 700 ", "\"800\"", 700, 800},   {"1e10", "-1e10", 0, 0},
  };
  for (const Case& c : cases) {
    folder.Write("TezuCa.ini", "[Window]\r\nTop=" + c.top + "\r\nLeft=" + c.left + "\r\n");
    Start();
    EXPECT_EQ(host.top, c.expectTop) << c.top;
    EXPECT_EQ(host.left, c.expectLeft) << c.left;
  }
  // A window larger than the screen ends with a negative edge.
  host.monitors = {{0, 0, 3000, 2000}};
  // Without the last case's file the position starts from its default, and the far-edge limit wins
  // over 0: top is -1045 and left -525.
  std::remove(folder.File("TezuCa.ini").c_str());
  Start();
  EXPECT_EQ(host.top, 2000 - 3045);
  EXPECT_EQ(host.left, 3000 - 3525);
}

TEST_F(PreferencesTest, FirstCloseWritesOnlyThePosition) {
  std::string file = Run("", [&](App&) {
    host.top = 1500;
    host.left = 3000;
  });
  EXPECT_EQ(file, "[Window]\r\nTop=1500\r\nLeft=3000\r\n");
}

TEST_F(PreferencesTest, FirstCloseOnTheDayPageWithNamesWritesAllFour) {
  std::string file = Run("", [&](App& a) {
    host.top = 1500;
    host.left = 3000;
    a.frm.Cmd_Disp.UserClick();
    a.frm.Cmd_Ca.UserClick();
  });
  EXPECT_EQ(file,
            "[Window]\r\nTop=1500\r\nLeft=3000\r\n[Disp]\r\nType=1\r\n[Kanji]\r\nMonth=ON\r\n");
}

// A value is rewritten when it disagrees with the running state, so "0.4" and "-0.5", both
// rounding to 0, keep their text. Malformed numbers differ by key: Top=abc is replaced by 0, while
// Type=abc stays.
TEST_F(PreferencesTest, CloseWritesWhatDiffersAndKeepsEveryOtherByte) {
  const std::string base =
      "; kept\r\n[Window]\r\nTop=0\r\nLeft=0\n\xff\xfe junk\r[Other]\r\nx=1\r\n";
  struct Case {
    const char* what;
    std::string before;
    std::string after;
  } cases[] = {
      {"agreeing file untouched", base, base},
      {"negative top rewritten", "[Window]\r\nTop=-300\r\nLeft=0\r\n",
       "[Window]\r\nTop=0\r\nLeft=0\r\n"},
      {"fraction equal after rounding", "[Window]\r\nTop=0.4\r\nLeft=-0.5\r\n",
       "[Window]\r\nTop=0.4\r\nLeft=-0.5\r\n"},
      {"malformed top rewritten", "[Window]\r\nTop=abc\r\nLeft=0\r\n",
       "[Window]\r\nTop=0\r\nLeft=0\r\n"},
      {"type 0.5 rewritten", "[Window]\r\nTop=0\r\nLeft=0\r\n[Disp]\r\nType=0.5\r\n",
       "[Window]\r\nTop=0\r\nLeft=0\r\n[Disp]\r\nType=0\r\n"},
      {"type abc equals the month page", "[Window]\r\nTop=0\r\nLeft=0\r\n[Disp]\r\nType=abc\r\n",
       "[Window]\r\nTop=0\r\nLeft=0\r\n[Disp]\r\nType=abc\r\n"},
      {"type 2 opens and saves the month page",
       "[Window]\r\nTop=0\r\nLeft=0\r\n[Disp]\r\nType=2\r\n",
       "[Window]\r\nTop=0\r\nLeft=0\r\n[Disp]\r\nType=0\r\n"},
      {"month on kept", "[Window]\r\nTop=0\r\nLeft=0\r\n[Kanji]\r\nMonth=on\r\n",
       "[Window]\r\nTop=0\r\nLeft=0\r\n[Kanji]\r\nMonth=on\r\n"},
      {"month yes kept with numbers", "[Window]\r\nTop=0\r\nLeft=0\r\n[Kanji]\r\nMonth=yes\r\n",
       "[Window]\r\nTop=0\r\nLeft=0\r\n[Kanji]\r\nMonth=yes\r\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(Run(c.before), c.after) << c.what;
}

// The file starts the program with names on, so one click turns them off, and the key is set to
// OFF, not removed.
TEST_F(PreferencesTest, TraditionalNamesTurnedOffWritesOff) {
  std::string file = Run("[Window]\r\nTop=0\r\nLeft=0\r\n[Kanji]\r\nMonth=on\r\n",
                         [](App& a) { a.frm.Cmd_Ca.UserClick(); });
  EXPECT_EQ(file, "[Window]\r\nTop=0\r\nLeft=0\r\n[Kanji]\r\nMonth=OFF\r\n");
}

// A window on a second monitor has edges beyond 16 bits; they are the position at the
// next start, and a window not moved rewrites nothing.
TEST_F(PreferencesTest, EdgeBeyondSixteenBitsIsThePositionItIs) {
  // The second monitor begins at 28800, so left 40000 lies on it and needs no correction.
  host.monitors = {{0, 0, 28800, 16200}, {28800, 0, 28800, 16200}};
  std::string file = Run("", [&](App&) {
    host.top = 1500;
    host.left = 40000;
  });
  EXPECT_EQ(file, "[Window]\r\nTop=1500\r\nLeft=40000\r\n");
  Start();
  EXPECT_EQ(host.top, 1500);
  EXPECT_EQ(host.left, 40000);
  Form_QueryUnload(*app);
  EXPECT_EQ(folder.Read("TezuCa.ini"), file);
}

TEST_F(PreferencesTest, PositionOnAMonitorNoLongerThereComesOntoTheNearestOne) {
  std::string file = Run("", [&](App&) {
    host.top = 3000;
    host.left = 40000;
  });
  // Only the first monitor remains, so left is pulled back until the window's right edge meets
  // 28800, and the close then saves that corrected position.
  host.monitors = {{0, 0, 28800, 16200}};
  Start();
  EXPECT_EQ(host.top, 3000);
  EXPECT_EQ(host.left, 28800 - host.outer.width);
  Form_QueryUnload(*app);
  EXPECT_EQ(folder.Read("TezuCa.ini"),
            "[Window]\r\nTop=3000\r\nLeft=" + std::to_string(28800 - host.outer.width) + "\r\n");
}

TEST_F(PreferencesTest, SettingsAreRestoredByTheNextStart) {
  Run("", [&](App& a) {
    host.top = 1200;
    host.left = 2400;
    a.frm.Cmd_Disp.UserClick();
    a.frm.Cmd_Ca.UserClick();
  });
  // Overwrites the position left by the first run, so the values checked below can only come from
  // the file.
  host.top = host.left = -1;
  App& a = Start();
  EXPECT_EQ(host.top, 1200);
  EXPECT_EQ(host.left, 2400);
  EXPECT_TRUE(a.frm.Fra_02.Visible());
  EXPECT_EQ(a.vs.KanjiMode, 1);
  EXPECT_EQ(a.frm.Txt_Month.GetText(), u"皐月");
}

}  // namespace
}  // namespace tz::testing
