// Faults around the two files: a settings file that cannot be written, a disk that
// fills up during a save, a kill in the middle of a save, odd things at the two
// paths, and a data file replaced while the program runs.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "profile/ini.h"
#include "support/app_fixture.h"
#include "support/child_process.h"
#include "support/files.h"

namespace tz::testing {
namespace {

namespace fs = std::filesystem;

// What a close saves, and how a user gets the program there.
struct Settings {
  int top, left;
  int16_t dispMode, kanjiMode;
};

void UseAs(App& a, FakeHost& host, const Settings& s) {
  host.top = s.top;
  host.left = s.left;
  if (a.vs.DispMode != s.dispMode) a.frm.Cmd_Disp.UserClick();
  if (a.vs.KanjiMode != s.kanjiMode) a.frm.Cmd_Ca.UserClick();
}

// The settings file that a close with these settings leaves, from no file.
std::string FileOf(const Settings& s) {
  return "[Window]\r\nTop=" + std::to_string(s.top) + "\r\nLeft=" + std::to_string(s.left) +
         "\r\n[Disp]\r\nType=" + std::to_string(s.dispMode) +
         "\r\n[Kanji]\r\nMonth=" + (s.kanjiMode ? "ON" : "OFF") + "\r\n";
}

const Settings kOld{100, 200, 0, 0};
const Settings kNew{15000, 30000, 1, 1};

// A program folder that the unprivileged child of RunInChild can reach. CloseFolder
// then keeps that child from creating a file in it: owned by root and closed to
// others when the tests run as root, closed to its owner otherwise.
std::string ReadOnlyProgramFolder(const TempFolder& folder) {
  std::string program = folder.File("program");
  fs::create_directory(program);
  fs::permissions(folder.path(), fs::perms(0755));
  return program;
}
void CloseFolder(const std::string& program) {
  fs::permissions(program, fs::perms(::geteuid() == 0 ? 0755 : 0555));
}
void OpenFolder(const std::string& program) { fs::permissions(program, fs::perms(0755)); }

// The one warning a close gives when it could not keep the settings in `path`.
std::string SaveWarning(const std::string& path, const char* cause) {
  return std::string("設定を保存できませんでした。\n") + path + "\n" + cause;
}

// Starts, uses and closes the program in `program`; what went wrong, or "". A close
// that cannot keep the settings warns once with `closeWarning`; "" for none.
std::string StartUseClose(const std::string& program, const Settings& loaded, const Settings& use,
                          const std::string& closeWarning = "") {
  FakeHost host;
  host.folder = program;
  App a(host);
  if (!Main(a)) return "the start was refused";
  if (a.vs.DispMode != loaded.dispMode || a.vs.KanjiMode != loaded.kanjiMode ||
      host.top != loaded.top || host.left != loaded.left)
    return "the start did not load the settings file";
  if (!host.warnings.empty()) return "the start showed a warning";
  UseAs(a, host, use);
  Form_QueryUnload(a);
  std::vector<std::string> expected;
  if (!closeWarning.empty()) expected.push_back(closeWarning);
  std::vector<std::string> shown;
  for (const Text& w : host.warnings) shown.push_back(ToUtf8(w));
  if (shown != expected)
    return "the close warned " + std::to_string(shown.size()) + " times" +
           (shown.empty() ? "" : ": " + shown[0]);
  return "";
}

using FaultTest = AppTest;

// ---- A settings file that cannot be written ----------------------------------------

TEST_F(FaultTest, CloseGoesAheadWhenTheProgramFolderLiesUnderAFile) {
  // No one, root included, can create a file below a plain file.
  folder.Write("plain", "not a folder");
  host.folder = folder.File("plain") + "/program";
  App& a = Start();
  ASSERT_TRUE(shown);
  EXPECT_EQ(a.vs.DispMode, 0);
  EXPECT_EQ(host.top, 0);
  EXPECT_TRUE(a.holy.empty());
  EXPECT_TRUE(host.warnings.empty());
  UseAs(a, host, kNew);
  Form_QueryUnload(a);
  ASSERT_EQ(host.warnings.size(), 1u);
  EXPECT_EQ(ToUtf8(host.warnings[0]),
            SaveWarning(host.folder + "/TezuCa.ini", "途中のフォルダーがフォルダーではありません"));
  host.warnings.clear();
  EXPECT_EQ(folder.Read("plain"), "not a folder");
  EXPECT_EQ(FileNames(folder.path()), std::vector<std::string>{"plain"});

  // The next start goes ahead with the defaults.
  App& again = Start();
  EXPECT_TRUE(shown);
  EXPECT_EQ(again.vs.DispMode, 0);
  EXPECT_EQ(again.vs.KanjiMode, 0);
  EXPECT_EQ(host.top, 0);
  EXPECT_EQ(host.left, 0);
  EXPECT_TRUE(host.warnings.empty());
}

TEST_F(FaultTest, CloseInAFolderThatTakesNoNewFile) {
  struct Case {
    const char* what;
    bool fileWritable;
    std::string after;
    const char* cause;
  } cases[] = {
      // The values are lost, the file is as it was, and the close says so.
      {"read-only file", false, FileOf(kOld), "アクセスが許可されていません"},
      // A file that can be written is rewritten where it stands.
      {"writable file", true, FileOf(kNew), nullptr},
  };
  std::string program = ReadOnlyProgramFolder(folder);
  for (const Case& c : cases) {
    OpenFolder(program);
    WriteFile(program + "/TezuCa.ini", FileOf(kOld));
    fs::permissions(program + "/TezuCa.ini", fs::perms(c.fileWritable ? 0666 : 0444));
    CloseFolder(program);
    std::string warning = c.cause ? SaveWarning(program + "/TezuCa.ini", c.cause) : "";
    ChildOutcome child =
        RunInChild([&] { return StartUseClose(program, kOld, kNew, warning); }, true);
    OpenFolder(program);
    if (!child.ran) GTEST_SKIP() << "cannot run as an unprivileged user";
    EXPECT_EQ(child.failed, "") << c.what;
    EXPECT_EQ(ReadFile(program + "/TezuCa.ini"), c.after) << c.what;
    EXPECT_EQ(FileNames(program), std::vector<std::string>{"TezuCa.ini"}) << c.what;
  }
}

// ---- A disk that fills up during a save -------------------------------------------

// The settings of kOld with a long section after them, so that a save's new file is
// longer than the old one and a limit can fall anywhere inside it.
std::string LongOldFile() {
  return FileOf(kOld) + "[Notes]\r\nText=" + std::string(1000, 'x') + "\r\n";
}

// Starts, uses and closes the program with every file it writes limited to `limit`
// bytes, as a disk that has only so much room left; SIGXFSZ ignored, so that a write
// past the limit fails with EFBIG as a full disk fails with ENOSPC.
std::string CloseWithLimit(const std::string& program, rlim_t limit) {
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit r{limit, limit};
  if (::setrlimit(RLIMIT_FSIZE, &r) != 0) return "setrlimit failed";
  // Some value did not fit, and the close says so.
  return StartUseClose(program, kOld, kNew,
                       SaveWarning(program + "/TezuCa.ini", "ファイルが大きすぎます"));
}

TEST_F(FaultTest, DiskFullDuringASaveLeavesTheOldFileWhole) {
  const std::string old = LongOldFile();
  // kNew's edges are longer texts than kOld's, its Type as long, its Month shorter.
  std::string typeAndMonth = old;
  typeAndMonth.replace(typeAndMonth.find("Type=0"), 6, "Type=1");
  typeAndMonth.replace(typeAndMonth.find("Month=OFF"), 9, "Month=ON");
  struct Case {
    rlim_t limit;
    std::string after;
  } cases[] = {
      {0, old},
      {1, old},
      {old.size() / 2, old},
      {old.size() - 2, old},
      // Room for a file as long as the old one: the edges do not fit, the two modes do.
      {old.size(), typeAndMonth},
  };
  for (const Case& c : cases) {
    std::string program = folder.File("program-" + std::to_string(c.limit));
    fs::create_directory(program);
    WriteFile(program + "/TezuCa.ini", old);
    ChildOutcome child = RunInChild([&] { return CloseWithLimit(program, c.limit); });
    EXPECT_EQ(child.failed, "") << "limit " << c.limit;
    EXPECT_EQ(ReadFile(program + "/TezuCa.ini"), c.after) << "limit " << c.limit;
    // A new file that did not fit is gone too.
    EXPECT_EQ(FileNames(program), std::vector<std::string>{"TezuCa.ini"}) << "limit " << c.limit;
  }
  // With room again, the same close saves everything.
  std::string program = folder.File("program-0");
  EXPECT_EQ(StartUseClose(program, kOld, kNew), "");
  EXPECT_EQ(ReadFile(program + "/TezuCa.ini"),
            FileOf(kNew) + "[Notes]\r\nText=" + std::string(1000, 'x') + "\r\n");
}

// ---- A kill at any moment of a save ----------------------------------------------

// The settings that a save writes: each of the four values is either its old one or
// its new one, since each is written on its own; whole files of all these mixes.
std::set<std::string> WholeFiles(const std::string& scratch, const std::string& base,
                                 const Settings& other) {
  std::set<std::string> files;
  struct Key {
    const char16_t* section;
    const char16_t* key;
    Text value;
  } keys[] = {{u"Window", u"Top", DecimalText(other.top)},
              {u"Window", u"Left", DecimalText(other.left)},
              {u"Disp", u"Type", DecimalText(other.dispMode)},
              {u"Kanji", u"Month", other.kanjiMode ? u"ON" : u"OFF"}};
  FakeHost box;
  ProfileContext ctx{scratch, box};
  for (int mask = 0; mask < 16; ++mask) {
    WriteFile(scratch, base);
    for (int k = 0; k < 4; ++k)
      if (mask & (1 << k)) Ini_Put(ctx, keys[k].section, keys[k].key, keys[k].value);
    files.insert(ReadFile(scratch));
  }
  return files;
}

[[noreturn]] void SaveForever(const std::string& program, const Settings& a, const Settings& b) {
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  FakeHost host;
  host.folder = program;
  App app(host);
  Main(app);
  for (unsigned n = 0;; ++n) {
    const Settings& s = n % 2 ? a : b;
    host.top = s.top;
    host.left = s.left;
    app.vs.DispMode = s.dispMode;
    app.vs.KanjiMode = s.kanjiMode;
    Form_QueryUnload(app);
  }
}

TEST_F(FaultTest, KillDuringASaveLeavesTheOldOrTheNewValues) {
  // A long file makes every write take a while, so that kills land inside writes.
  // Its lines all differ and stand after the settings, which change length: a file
  // rewritten only in part would show new bytes before and shifted old ones after.
  const Settings a{1500, 3000, 0, 0}, b{700, 9000, 1, 1};
  std::string base = FileOf(a) + "[Notes]\r\n";
  for (int line = 0; base.size() < 200000; ++line)
    base += "Line" + std::to_string(line) + "=" + std::to_string(line * 7919) + "\r\n";
  const std::set<std::string> whole = WholeFiles(folder.File("scratch.ini"), base, b);
  ASSERT_EQ(whole.size(), 16u);

  std::string program = folder.File("program");
  fs::create_directory(program);
  const std::string path = program + "/TezuCa.ini";
  WriteFile(path, base);

  // The rounds run side by side, two for each core (the saving children mostly wait
  // for the disk), each in a program folder of its own.
  cpu_set_t cpus;
  CPU_ZERO(&cpus);
  const int cores = ::sched_getaffinity(0, sizeof cpus, &cpus) == 0 ? CPU_COUNT(&cpus) : 1;
  const int lanes = std::clamp(2 * cores, 2, 8);
  std::vector<std::string> programs{program};
  for (int lane = 1; lane < lanes; ++lane) {
    programs.push_back(folder.File("program-" + std::to_string(lane)));
    fs::create_directory(programs.back());
    WriteFile(programs.back() + "/TezuCa.ini", base);
  }

  // How long two saves of all four values take here while every lane saves at once,
  // to spread the kills over them however the lanes slow each other down.
  std::fflush(nullptr);
  auto begin = std::chrono::steady_clock::now();
  std::vector<pid_t> timed;
  for (const std::string& lane : programs) {
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      const bool saved = StartUseClose(lane, {1500, 3000, 0, 0}, b).empty() &&
                         StartUseClose(lane, b, a).empty() &&
                         ReadFile(lane + "/TezuCa.ini") == base;
      ::_exit(saved ? 0 : 1);
    }
    timed.push_back(pid);
  }
  for (pid_t pid : timed) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "two saves did not give back the file, status " << status;
  }
  auto cycle = std::chrono::duration_cast<std::chrono::microseconds>(
                   std::chrono::steady_clock::now() - begin)
                   .count();

  std::mt19937 random(20260510);
  std::uniform_int_distribution<long> delay(0, 2 * cycle + 1000);
  constexpr int kRounds = 150;
  for (int first = 0; first < kRounds; first += lanes) {
    struct Kill {
      std::chrono::steady_clock::time_point at;
      pid_t pid;
      int round;
      const std::string* program;
    };
    std::vector<Kill> kills;
    for (int lane = 0; lane < lanes && first + lane < kRounds; ++lane) {
      std::fflush(nullptr);
      pid_t pid = ::fork();
      ASSERT_GE(pid, 0);
      if (pid == 0) SaveForever(programs[lane], a, b);
      kills.push_back({std::chrono::steady_clock::now() + std::chrono::microseconds(delay(random)),
                       pid, first + lane, &programs[lane]});
    }
    std::sort(kills.begin(), kills.end(), [](const Kill& x, const Kill& y) { return x.at < y.at; });
    for (const Kill& k : kills) {
      std::this_thread::sleep_until(k.at);
      ::kill(k.pid, SIGKILL);
    }
    for (const Kill& k : kills) {
      int status = 0;
      ::waitpid(k.pid, &status, 0);
      ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
          << "the saving child ended on its own, status " << status;
      std::string now = ReadFile(*k.program + "/TezuCa.ini");
      ASSERT_TRUE(whole.count(now))
          << "round " << k.round << ": the file is no whole file but " << now.size()
          << " bytes starting " << ::testing::PrintToString(now.substr(0, 100));
    }
  }
}

// Ends the process inside the write of the first value that no longer fits: with
// SIGXFSZ left at its default, a write past the file-size limit kills the writer, at
// a point of the save that does not depend on timing. No core file is left.
std::string CloseKilledAtLimit(const std::string& program, rlim_t limit, const Settings& loaded,
                               const Settings& use) {
  ::prctl(PR_SET_DUMPABLE, 0);
  std::signal(SIGXFSZ, SIG_DFL);
  rlimit r{limit, limit};
  if (::setrlimit(RLIMIT_FSIZE, &r) != 0) return "setrlimit failed";
  return StartUseClose(program, loaded, use);
}

TEST_F(FaultTest, KillInsideAWriteKeepsTheValuesWrittenBefore) {
  const Settings a{1500, 3000, 0, 0}, b{700, 9000, 1, 1};
  const std::string old = FileOf(b);
  // Saving a over b: Top and Month each make the file a character longer, Left and Type
  // keep its length, and the four are written in that order.
  const Settings allButMonth{a.top, a.left, a.dispMode, b.kanjiMode};
  struct Case {
    const char* what;
    rlim_t limit;
    Settings after;
  } cases[] = {
      {"killed writing Top", old.size(), b},
      {"killed writing Month", old.size() + 1, allButMonth},
  };
  for (const Case& c : cases) {
    std::string program = folder.File(std::string("program-") + std::to_string(c.limit));
    fs::create_directory(program);
    const std::string path = program + "/TezuCa.ini";
    WriteFile(path, old);
    ChildOutcome child = RunInChild([&] { return CloseKilledAtLimit(program, c.limit, b, a); });
    EXPECT_EQ(child.failed, "the child ended by signal " + std::to_string(SIGXFSZ)) << c.what;
    EXPECT_EQ(ReadFile(path), FileOf(c.after)) << c.what;
    // The next close saves the rest and leaves no temporary file of the killed one.
    EXPECT_EQ(StartUseClose(program, c.after, a), "") << c.what;
    EXPECT_EQ(ReadFile(path), FileOf(a)) << c.what;
    EXPECT_EQ(FileNames(program), std::vector<std::string>{"TezuCa.ini"}) << c.what;
  }
}

// ---- Odd things at the two paths ------------------------------------------------

TEST_F(FaultTest, OddSettingsAndDataPaths) {
  struct Case {
    const char* what;
    const char* name;  // TezuCa.ini or TezuCaData.ini
    std::function<void(const std::string& path)> make;
    size_t startWarnings;
    const char* closeCause;  // why the close could not keep the settings; null: it could
  } cases[] = {
      // A file whose reads fail shows the box once in the run, at the first of them:
      // the other reads at the start and all those at the close are silent. A close
      // that cannot save warns once more.
      {"settings path a folder", "TezuCa.ini",
       [](const std::string& p) { fs::create_directory(p); }, 1, "ファイルではなくフォルダーです"},
      {"settings path a link to nothing", "TezuCa.ini",
       [](const std::string& p) { fs::create_symlink("nowhere.ini", p); }, 0, nullptr},
      {"settings path a link into a missing folder", "TezuCa.ini",
       [](const std::string& p) { fs::create_symlink("gone/TezuCa.ini", p); }, 0,
       "ファイルまたはフォルダーがありません"},
      {"settings path a link to itself", "TezuCa.ini",
       [](const std::string& p) { fs::create_symlink("TezuCa.ini", p); }, 1,
       "リンクがたどれません"},
      {"settings path a FIFO", "TezuCa.ini",
       [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, 1,
       "ファイルではなくパイプ（FIFO）です"},
      {"settings path a link to a device", "TezuCa.ini",
       [](const std::string& p) { fs::create_symlink("/dev/null", p); }, 1,
       "ファイルではなく装置です"},
      // All keys of the holiday table are read and fail; one box says so.
      {"data path a folder", "TezuCaData.ini",
       [](const std::string& p) { fs::create_directory(p); }, 1, nullptr},
      {"data path a link to nothing", "TezuCaData.ini",
       [](const std::string& p) { fs::create_symlink("nowhere.ini", p); }, 0, nullptr},
  };
  for (const Case& c : cases) {
    TempFolder program;
    host.folder = program.path();
    host.warnings.clear();
    host.top = host.left = -1;
    std::string path = program.File(c.name);
    c.make(path);
    fs::file_status kind = fs::symlink_status(path);
    std::string target = fs::is_symlink(kind) ? fs::read_symlink(path).string() : "";

    App& a = Start();
    ASSERT_TRUE(shown) << c.what;
    EXPECT_EQ(host.warnings.size(), c.startWarnings) << c.what;
    if (!host.warnings.empty()) {
      EXPECT_NE(ToUtf8(host.warnings[0]).find(path), std::string::npos) << c.what;
    }
    EXPECT_EQ(a.vs.DispMode, 0) << c.what;
    EXPECT_EQ(a.vs.KanjiMode, 0) << c.what;
    EXPECT_EQ(host.top, 0) << c.what;
    EXPECT_EQ(host.left, 0) << c.what;
    EXPECT_TRUE(a.holy.empty()) << c.what;
    EXPECT_NE(a.frm.Fra_01.Visible(), a.frm.Fra_02.Visible()) << c.what;

    UseAs(a, host, kNew);
    Form_QueryUnload(a);
    ASSERT_EQ(host.warnings.size(), c.startWarnings + (c.closeCause ? 1 : 0)) << c.what;
    if (c.closeCause) {
      EXPECT_EQ(ToUtf8(host.warnings.back()), SaveWarning(path, c.closeCause)) << c.what;
    }
    // What stands at the path stays what it was; no file is left beside it.
    EXPECT_EQ(fs::symlink_status(path).type(), kind.type()) << c.what;
    if (!target.empty()) {
      EXPECT_EQ(fs::read_symlink(path).string(), target) << c.what;
    }
    if (fs::is_directory(kind)) {
      EXPECT_TRUE(fs::is_empty(path)) << c.what;
    }
    for (const std::string& entry : FileNames(program.path()))
      EXPECT_TRUE(entry == "TezuCa.ini" || entry == "TezuCaData.ini" || entry == "nowhere.ini")
          << c.what << ": " << entry;

    // A link to nothing that the close made into a file holds what was saved.
    std::error_code unreadable;
    bool saved = fs::is_regular_file(program.File("TezuCa.ini"), unreadable);
    App& again = Start();
    EXPECT_TRUE(shown) << c.what;
    EXPECT_EQ(again.vs.DispMode, saved ? kNew.dispMode : 0) << c.what;
    EXPECT_EQ(again.vs.KanjiMode, saved ? kNew.kanjiMode : 0) << c.what;
    app.reset();
  }
}

// ---- A data file replaced while the program runs -----------------------------------

// The tooltip of the month page's cell of `day`.
Text TipOf(const App& a, int day) {
  for (const Label& cell : a.frm.Lbl_Day)
    if (cell.Caption() == DecimalText(day)) return cell.ToolTip();
  return u"(no cell)";
}

TEST_F(FaultTest, ReplacedDataFileIsReadAtTheNextStartOnly) {
  const std::string before = "[HolyDay]\r\nDate-00=\x8c\xb3\x93\xfa_5_10\r\n";  // 元日_5_10
  const std::string after = "[HolyDay]\r\nDate-00=x_5_20\r\nDate-01=y_5_21\r\n";
  struct Case {
    const char* what;
    std::function<void(const std::string& path)> replace;
    std::vector<Text> newTable;
  } cases[] = {
      {"renamed over it",
       [&](const std::string& p) {
         WriteFile(p + ".new", after);
         fs::rename(p + ".new", p);
       },
       {u"x_5_20", u"y_5_21"}},
      {"rewritten where it stands",
       [&](const std::string& p) { WriteFile(p, after); },
       {u"x_5_20", u"y_5_21"}},
      {"deleted", [](const std::string& p) { fs::remove(p); }, {}},
  };
  host.today = {2026, 5, 1};
  for (const Case& c : cases) {
    folder.Write("TezuCaData.ini", before);
    App& running = Start();
    ASSERT_EQ(running.holy, std::vector<Text>{u"元日_5_10"}) << c.what;
    c.replace(folder.File("TezuCaData.ini"));

    // Redrawn after the change: the table of the start still marks the page.
    running.frm.Vsc_Month.UserStep(+1);
    running.frm.Vsc_Month.UserStep(-1);
    EXPECT_EQ(running.holy, std::vector<Text>{u"元日_5_10"}) << c.what;
    EXPECT_EQ(TipOf(running, 10), u"元日") << c.what;
    EXPECT_EQ(TipOf(running, 20), u"") << c.what;

    std::unique_ptr<App> keep = std::move(app);
    App& next = Start();
    EXPECT_EQ(next.holy, c.newTable) << c.what;
    EXPECT_EQ(TipOf(next, 10), u"") << c.what;
    EXPECT_EQ(TipOf(next, 20), c.newTable.empty() ? u"" : u"x") << c.what;
    EXPECT_EQ(keep->holy, std::vector<Text>{u"元日_5_10"}) << c.what;
    EXPECT_TRUE(host.warnings.empty()) << c.what;
  }
}

}  // namespace
}  // namespace tz::testing
