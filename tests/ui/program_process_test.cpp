// The built program as a process: a second copy ends at once, without a window and
// without touching a file, and the termination signals close it as the close box does.
#include <gtest/gtest.h>
#include <signal.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QTest>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "platform/instance_lock.h"
#include "support/files.h"
#include "support/temp_folder.h"

namespace tz::testing {
namespace {

namespace fs = std::filesystem;

// A program folder of its own: the executable and the holiday data beside it.
class ProgramFolder {
 public:
  ProgramFolder() {
    folder_ = fs::canonical(temp_.path()).string();
    fs::copy_file(TEZUCA_EXECUTABLE, folder_ + "/tezuca");
    fs::copy_file(TEZUCA_DATA_FILE, folder_ + "/TezuCaData.ini");
  }
  const std::string& path() const { return folder_; }
  std::string LockName() const { return InstanceLock::NameFor(folder_); }

  std::set<std::string> Files() const {
    std::vector<std::string> names = FileNames(folder_);
    return {names.begin(), names.end()};
  }
  void Write(const std::string& name, const std::string& bytes) const {
    WriteFile(folder_ + "/" + name, bytes);
  }
  std::string Read(const std::string& name) const { return ReadFile(folder_ + "/" + name); }

  // Started from another working folder, on the offscreen platform, with Qt's log of
  // what it paints on the error output (see Painted).
  void Start(QProcess& process) const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    Start(process, {}, env);
  }
  // Started with the arguments, in the environment as given, and with the three
  // termination signals at their default action (or `ignored` ignored, as nohup
  // starts a program), whatever this test runs under.
  void Start(QProcess& process, const QStringList& arguments, QProcessEnvironment env,
             int ignored = 0) const {
    env.insert("QT_LOGGING_RULES", "qt.widgets.painting=true");
    process.setProcessEnvironment(env);
    process.setChildProcessModifier([ignored] {
      for (int signal : {SIGTERM, SIGINT, SIGHUP})
        std::signal(signal, signal == ignored ? SIG_IGN : SIG_DFL);
    });
    process.setWorkingDirectory(QString::fromStdString(fs::temp_directory_path().string()));
    process.start(QString::fromStdString(folder_ + "/tezuca"), arguments);
    ASSERT_TRUE(process.waitForStarted(5000));
  }

 private:
  TempFolder temp_;
  std::string folder_;
};

// Whether some process holds the lock, read from the kernel's list of sockets
// without taking the name, which would turn the holder away.
bool LockHeld(const std::string& name) {
  std::ifstream sockets("/proc/net/unix");
  std::string line;
  while (std::getline(sockets, line)) {
    auto at = line.rfind(" @");
    if (at != std::string::npos && line.substr(at + 2) == name) return true;
  }
  return false;
}

// Whether the program has put a top-level widget of the class on the screen, as
// Qt's painting log says; what was read of the error output collects in log.
bool Painted(QProcess& process, QByteArray& log, const char* widgetClass) {
  log += process.readAllStandardError();
  for (const QByteArray& line : log.split('\n'))
    if (line.startsWith("qt.widgets.painting: Flushing ") && line.contains(widgetClass))
      return true;
  return false;
}

const std::set<std::string> kUntouched = {"tezuca", "TezuCaData.ini"};

void ExpectPromptCleanExit(QProcess& process) {
  QElapsedTimer timer;
  timer.start();
  ASSERT_TRUE(process.waitForFinished(10000));
  EXPECT_LT(timer.elapsed(), 5000);
  EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(process.exitCode(), 0);
}

// Sends a signal to the running program alone; a process that has ended has no id,
// and kill(0) would reach the whole process group.
void Signal(QProcess& process, int signal) {
  pid_t pid = static_cast<pid_t>(process.processId());
  ASSERT_GT(pid, 0) << "the program has already ended";
  kill(pid, signal);
}

TEST(ProgramProcessTest, SecondCopyEndsAtOnceWhileTheFolderIsTaken) {
  ProgramFolder program;
  InstanceLock first;
  ASSERT_TRUE(first.Acquire(program.LockName()));
  QProcess second;
  program.Start(second);
  ExpectPromptCleanExit(second);
  EXPECT_TRUE(second.readAllStandardOutput().isEmpty());
  EXPECT_EQ(program.Files(), kUntouched);
}

TEST(ProgramProcessTest, SecondCopyEndsAtOnceWhileAFirstCopyRunsWhichGoesOn) {
  ProgramFolder program;
  QProcess first;
  program.Start(first);
  ASSERT_TRUE(QTest::qWaitFor([&] { return LockHeld(program.LockName()); }, 10000));

  QProcess second;
  program.Start(second);
  ExpectPromptCleanExit(second);
  EXPECT_EQ(program.Files(), kUntouched);
  EXPECT_EQ(first.state(), QProcess::Running);

  Signal(first, SIGTERM);
  ExpectPromptCleanExit(first);
}

// --help and --version answer on standard output and end, before anything of the
// window starts: on a platform that needs a display and without one, and while a
// first copy holds the folder.
TEST(ProgramProcessTest, HelpAndVersionAnswerOnStandardOutputAndEnd) {
  struct Case {
    const char* argument;
    std::string answer;
  } cases[] = {{"--help", HelpText()}, {"--version", VersionText()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.argument);
    ProgramFolder program;
    InstanceLock first;
    ASSERT_TRUE(first.Acquire(program.LockName()));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    QProcess answering;
    program.Start(answering, {QString::fromLatin1(c.argument)}, env);
    ExpectPromptCleanExit(answering);
    EXPECT_EQ(answering.readAllStandardOutput().toStdString(), c.answer);
    EXPECT_TRUE(answering.readAllStandardError().isEmpty());
    EXPECT_EQ(program.Files(), kUntouched);
  }
}

TEST(ProgramProcessTest, TerminationSignalsCloseTheWindowAndSaveTheSettings) {
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(strsignal(signal));
    ProgramFolder program;
    // The window opens 100 pixels down, at the left edge, which was never stored.
    program.Write("TezuCa.ini", "[Window]\r\nTop=1500\r\n");
    QProcess running;
    program.Start(running);
    ASSERT_TRUE(QTest::qWaitFor([&] { return LockHeld(program.LockName()); }, 10000));
    Signal(running, signal);
    ExpectPromptCleanExit(running);
    // The close kept the top edge, which had not moved, and wrote the left one.
    EXPECT_EQ(program.Read("TezuCa.ini"), "[Window]\r\nTop=1500\r\nLeft=0\r\n");
    EXPECT_FALSE(LockHeld(program.LockName()));
  }
}

// The signals a process catches and ignores, as the kernel lists them.
struct Dispositions {
  unsigned long long caught = 0, ignored = 0;
  bool Catches(int signal) const { return caught >> (signal - 1) & 1; }
  bool Ignores(int signal) const { return ignored >> (signal - 1) & 1; }
};

Dispositions DispositionsOf(QProcess& process) {
  Dispositions d;
  std::ifstream status("/proc/" + std::to_string(process.processId()) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("SigCgt:", 0) == 0) d.caught = std::stoull(line.substr(7), nullptr, 16);
    if (line.rfind("SigIgn:", 0) == 0) d.ignored = std::stoull(line.substr(7), nullptr, 16);
  }
  return d;
}

// Started by nohup, or in the background by a shell without job control, the
// program keeps the signal ignored and still closes on the other two.
TEST(ProgramProcessTest, ASignalIgnoredAtTheStartStaysIgnored) {
  for (int ignored : {0, SIGHUP, SIGINT}) {
    SCOPED_TRACE(ignored ? strsignal(ignored) : "none ignored");
    ProgramFolder program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    QProcess running;
    program.Start(running, {}, env, ignored);
    // The lock is taken after the signals are set up.
    ASSERT_TRUE(QTest::qWaitFor([&] { return LockHeld(program.LockName()); }, 10000));
    const Dispositions d = DispositionsOf(running);
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
      EXPECT_EQ(d.Catches(signal), signal != ignored) << strsignal(signal);
      EXPECT_EQ(d.Ignores(signal), signal == ignored) << strsignal(signal);
    }
    Signal(running, SIGTERM);
    ExpectPromptCleanExit(running);
  }
}

// A failed read shows a modal box. A termination signal while it is up closes it and
// then the window the normal way, which saves the settings, also at the start where
// the window is not yet shown; a close that a signal began shows no box at all.
TEST(ProgramProcessTest, TerminationSignalEndsTheProgramAlsoWhileAWarningIsUp) {
  {
    SCOPED_TRACE("a box at the start: the holiday file is a folder");
    ProgramFolder program;
    fs::remove(program.path() + "/TezuCaData.ini");
    fs::create_directory(program.path() + "/TezuCaData.ini");
    program.Write("TezuCa.ini", "[Window]\r\nTop=1500\r\n");
    QProcess running;
    program.Start(running);
    QByteArray log;
    ASSERT_TRUE(QTest::qWaitFor([&] { return Painted(running, log, "QMessageBox"); }, 10000))
        << log.toStdString();
    // The box keeps the program from going on: its window is not shown.
    EXPECT_EQ(running.state(), QProcess::Running);
    EXPECT_FALSE(Painted(running, log, "tz::ui::CalendarWindow"));
    Signal(running, SIGTERM);
    ExpectPromptCleanExit(running);
    EXPECT_EQ(program.Read("TezuCa.ini"), "[Window]\r\nTop=1500\r\nLeft=0\r\n");
  }
  {
    SCOPED_TRACE("the settings file made a folder while the program runs");
    ProgramFolder program;
    program.Write("TezuCa.ini", "[Window]\r\nTop=1500\r\n");
    QProcess running;
    program.Start(running);
    QByteArray log;
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return Painted(running, log, "tz::ui::CalendarWindow"); }, 10000))
        << log.toStdString();
    fs::remove(program.path() + "/TezuCa.ini");
    fs::create_directory(program.path() + "/TezuCa.ini");
    Signal(running, SIGTERM);
    ExpectPromptCleanExit(running);
    EXPECT_TRUE(fs::is_directory(program.path() + "/TezuCa.ini"));
  }
}

}  // namespace
}  // namespace tz::testing
