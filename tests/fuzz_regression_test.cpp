// Inputs the fuzzers and the fault tests found mishandled, kept as plain tests.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "profile/profile_file.h"
#include "support/app_fixture.h"
#include "support/child_process.h"
#include "support/file_lines.h"

namespace tz::testing {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> Lines(const std::string& data) {
  std::vector<std::string_view> lines = FileLines(data);
  return {lines.begin(), lines.end()};
}

// fuzz_profile: a key added to a section took the line end of the file's first line,
// a lone CR; followed by the LF of the blank line after the section, the two made one
// CR LF and the blank line was gone.
TEST(ProfileWriteRegressionTest, KeyAddedToASectionKeepsTheLinesAroundIt) {
  struct Case {
    std::string before;
    std::vector<std::string> after;
  } cases[] = {
      {"x=1\r[a]\ny=1\n\n[b]\nz=1\n\n[c]\n",
       {"x=1", "[a]", "y=1", "", "[b]", "z=1", "k=v", "", "[c]"}},
      {"[b]\rz=1\n\n[c]\n", {"[b]", "z=1", "k=v", "", "[c]"}},
      {"[b]\rz=1\n\n", {"[b]", "z=1", "k=v", ""}},
      {"[b]\r\n\n\n[c]\r", {"[b]", "k=v", "", "", "[c]"}},
      {"[b]\nz=1\r\r\n[c]\n", {"[b]", "z=1", "k=v", "", "[c]"}},
  };
  TempFolder folder;
  const std::string path = folder.File("p.ini");
  for (const Case& c : cases) {
    folder.Write("p.ini", c.before);
    WriteProfileString(path, "b", "k", "v");
    EXPECT_EQ(Lines(folder.Read("p.ini")), c.after) << ::testing::PrintToString(c.before);
    EXPECT_EQ(ReadProfileString(path, "b", "k", "", 256), "v")
        << ::testing::PrintToString(c.before);
  }
}

// Fault test: in a folder that takes no new file the settings file is rewritten
// where it stands. With the disk full halfway, the new bytes overwrote the old ones
// as far as they fitted and the rest was lost: the file was neither old nor new.
TEST(SaveRegressionTest, DiskFullInAFolderThatTakesNoNewFileLeavesTheOldFileWhole) {
  TempFolder folder;
  std::string program = folder.File("program");
  fs::create_directory(program);
  fs::permissions(folder.path(), fs::perms(0755));
  const std::string path = program + "/TezuCa.ini";
  const std::string old =
      "[Window]\r\nTop=100\r\nLeft=200\r\n[Notes]\r\nText=" + std::string(1000, 'x') + "\r\n";
  folder.Write("program/TezuCa.ini", old);
  fs::permissions(path, fs::perms(0666));
  fs::permissions(program, fs::perms(::geteuid() == 0 ? 0755 : 0555));

  ChildOutcome child = RunInChild(
      [&]() -> std::string {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit r{old.size(), old.size()};
        if (::setrlimit(RLIMIT_FSIZE, &r) != 0) return "setrlimit failed";
        FakeHost host;
        host.folder = program;
        App a(host);
        Main(a);
        host.top = 15000;  // a longer value: the new file does not fit
        Form_QueryUnload(a);
        return "";
      },
      true);
  fs::permissions(program, fs::perms(0755));
  if (!child.ran) GTEST_SKIP() << "cannot run as an unprivileged user";
  EXPECT_EQ(child.failed, "");
  std::string now = folder.Read("program/TezuCa.ini");
  EXPECT_TRUE(now == old) << "the file is now " << now.size() << " bytes, of " << old.size()
                          << ", starting " << ::testing::PrintToString(now.substr(0, 40));
}

}  // namespace
}  // namespace tz::testing
