// Where the settings and the holidays lie: beside a program folder the user may
// write, in the user's config folder where the install is not the user's to write.
// Over the real folder services; a folder is made read-only for an unprivileged
// child, since root may write any folder.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/file_locations.h"
#include "app/startup.h"
#include "platform/system_folders.h"
#include "profile/ini.h"
#include "support/child_process.h"
#include "support/fake_host.h"
#include "support/files.h"
#include "support/temp_folder.h"

namespace tz::testing {
namespace {

namespace fs = std::filesystem;

// Sets or clears an environment variable for one test and puts it back afterwards.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    Set(value);
  }
  ~ScopedEnv() { Set(old_); }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  void Set(const std::optional<std::string>& value) {
    if (value) ::setenv(name_, value->c_str(), 1);
    else ::unsetenv(name_);
  }
  const char* name_;
  std::optional<std::string> old_;
};

// A test host whose folder services are the system's own.
class SystemFoldersHost : public FakeHost {
 public:
  bool Writable(const std::string& folder) const override { return system.Writable(folder); }
  bool Exists(const std::string& path) const override { return system.Exists(path); }
  bool Readable(const std::string& path) const override { return system.Readable(path); }
  std::string UserConfigFolder() const override { return system.UserConfigFolder(); }
  SystemFolders system;
};

// Collects what a child found wrong, for its report.
struct Findings {
  std::string text;
  void Expect(bool held, const std::string& what) {
    if (!held) text += what + "; ";
  }
  template <typename T>
  void ExpectEq(const T& actual, const T& expected, const std::string& what) {
    Expect(actual == expected, what);
  }
};

// A tree that the unprivileged child reaches: `program` holds the holiday data and is
// the child's own, so that it can take its own write permission away; `config` does
// not exist yet, and its parent is open to the child.
class LocationsTest : public ::testing::Test {
 protected:
  LocationsTest() {
    folder.OpenToOthers();
    fs::create_directory(program);
    WriteFile(program + "/TezuCaData.ini", "[HolyDay]\r\nDate-00=\x8c\xb3\x93\xfa_1_1\r\n");
    fs::permissions(program + "/TezuCaData.ini", fs::perms(0644));
    if (::geteuid() == 0 && ::chown(program.c_str(), kOtherUser, kOtherGroup) != 0)
      ADD_FAILURE() << "chown failed";
  }

  // Runs `body` as the unprivileged user, with the config folder in the environment.
  void RunAsUser(const std::function<void(Findings&)>& body) {
    ChildOutcome child = RunInChild(
        [&] {
          ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
          Findings findings;
          body(findings);
          return findings.text;
        },
        true);
    if (!child.ran) GTEST_SKIP() << "cannot run as an unprivileged user";
    EXPECT_EQ(child.failed, "");
  }

  TempFolder folder;
  const std::string program = folder.File("program");
  const std::string config = folder.File("config");
  const std::string own = config + "/tezuca";
};

TEST_F(LocationsTest, WritableProgramFolderKeepsBothFilesBesideIt) {
  RunAsUser([&](Findings& f) {
    // Even a config folder with files of its own does not count here.
    fs::create_directories(own);
    WriteFile(own + "/TezuCa.ini", "[Disp]\r\nType=1\r\n");
    WriteFile(own + "/TezuCaData.ini", "[HolyDay]\r\n");
    WriteFile(own + "/syukujitsu.csv", "");
    FileLocations at = LocateFiles(program, SystemFolders());
    f.ExpectEq(at.IniPath, program + "/TezuCa.ini", "settings beside the program");
    f.ExpectEq(at.DataPath, program + "/TezuCaData.ini", "holidays beside the program");
    f.ExpectEq(at.OfficialListPath, program + "/syukujitsu.csv",
               "official list beside the program");
    f.ExpectEq(at.IniFolder, std::string(), "no folder to make");
  });
}

TEST_F(LocationsTest, ReadOnlyProgramFolderSendsTheSettingsToTheConfigFolder) {
  RunAsUser([&](Findings& f) {
    fs::permissions(program, fs::perms(0555));
    FileLocations at = LocateFiles(program + "/", SystemFolders());
    f.ExpectEq(at.IniPath, own + "/TezuCa.ini", "settings in the config folder");
    f.ExpectEq(at.DataPath, program + "/TezuCaData.ini", "the program's holidays");
    f.ExpectEq(at.OfficialListPath, program + "/syukujitsu.csv", "the program's official list");
    f.ExpectEq(at.IniFolder, own, "the config folder is made at the first write");
    f.Expect(!fs::exists(config), "locating made a folder");

    // The user's own official list and holiday file are read instead, each once there
    // is one.
    fs::create_directories(own);
    WriteFile(own + "/syukujitsu.csv", "");
    at = LocateFiles(program, SystemFolders());
    f.ExpectEq(at.OfficialListPath, own + "/syukujitsu.csv", "the user's own official list");
    f.ExpectEq(at.DataPath, program + "/TezuCaData.ini", "the program's holidays still");
    WriteFile(own + "/TezuCaData.ini", "[HolyDay]\r\n");
    f.ExpectEq(LocateFiles(program, SystemFolders()).DataPath, own + "/TezuCaData.ini",
               "the user's own holidays");
  });
}

TEST_F(LocationsTest, FolderThatBecomesReadOnlySwitchesToTheConfigFolderAndBack) {
  RunAsUser([&](Findings& f) {
    fs::create_directories(own);
    WriteFile(own + "/TezuCaData.ini", "[HolyDay]\r\n");
    const std::string beside = program + "/TezuCa.ini";
    const std::string inConfig = own + "/TezuCa.ini";
    struct Step {
      unsigned mode;
      std::string ini;
      std::string data;
    } steps[] = {
        {0755, beside, program + "/TezuCaData.ini"},
        {0555, inConfig, own + "/TezuCaData.ini"},
        // Writable without search permission is no use for a new file either.
        {0655, inConfig, own + "/TezuCaData.ini"},
        {0755, beside, program + "/TezuCaData.ini"},
    };
    for (const Step& s : steps) {
      fs::permissions(program, fs::perms(s.mode));
      FileLocations at = LocateFiles(program, SystemFolders());
      std::string mode = " with mode " + std::to_string(s.mode);
      f.ExpectEq(at.IniPath, s.ini, "settings" + mode);
      f.ExpectEq(at.DataPath, s.data, "holidays" + mode);
    }
  });
}

TEST_F(LocationsTest, SystemWideInstallKeepsTheSettingsInTheUsersConfigFolder) {
  // Read before the test becomes the other user, who may not read the sources (a
  // checkout in root's home, for one).
  const std::string officialList =
      ReadFile(std::string(TEZUCA_SOURCE_DIR) + "/tests/fixtures/official/syukujitsu.csv");
  ASSERT_FALSE(officialList.empty());
  RunAsUser([&](Findings& f) {
    fs::permissions(program, fs::perms(0555));
    SystemFoldersHost host;
    host.folder = program;
    {
      App a(host);
      f.Expect(Main(a), "the first start was refused");
      f.Expect(!fs::exists(config), "the start made the config folder");
      f.ExpectEq(a.holy.size(), size_t{1}, "the program's holiday file was not read");
      host.top = 1500;
      host.left = 3000;
      Form_QueryUnload(a);
    }
    f.ExpectEq(ReadFile(own + "/TezuCa.ini"), std::string("[Window]\r\nTop=1500\r\nLeft=3000\r\n"),
               "the close's settings");
    struct stat info {};
    f.Expect(::stat(own.c_str(), &info) == 0 && (info.st_mode & 07777) == 0700,
             "the config folder is not the user's alone");
    f.Expect(::stat(config.c_str(), &info) == 0 && (info.st_mode & 07777) == 0700,
             "the folder above it is not the user's alone");
    f.ExpectEq(FileNames(program), std::vector<std::string>{"TezuCaData.ini"},
               "the program folder changed");

    // The next start restores them and reads the user's own holidays.
    WriteFile(own + "/TezuCaData.ini", "[HolyDay]\r\n");
    host.top = host.left = -1;
    App again(host);
    f.Expect(Main(again), "the second start was refused");
    f.ExpectEq(host.top, 1500, "restored top");
    f.ExpectEq(host.left, 3000, "restored left");
    f.Expect(again.holy.empty(), "the user's own holiday file was not read");
    f.Expect(!again.law.official, "an official list was read where there is none");
    f.Expect(host.warnings.empty(), "a warning was shown");

    // The official list dropped into the config folder is read at the next start.
    WriteFile(own + "/syukujitsu.csv", officialList);
    App listed(host);
    f.Expect(Main(listed), "the third start was refused");
    f.Expect(listed.law.Listed(2026), "the user's official list was not read");
    f.Expect(host.warnings.empty(), "the official list warned");
  });
}

// Settings left beside a program folder that is read-only now are where the first
// start in the config folder begins; its close writes them to the config folder, and
// from then on the config folder's own are read.
TEST_F(LocationsTest, EarlierSettingsBesideTheProgramAreTakenUpOnce) {
  RunAsUser([&](Findings& f) {
    const std::string earlier = program + "/TezuCa.ini";
    const std::string settings =
        "[Window]\r\nTop=1500\r\nLeft=3000\r\n[Disp]\r\nType=1\r\n[Kanji]\r\nMonth=ON\r\n";
    WriteFile(earlier, settings);
    fs::permissions(program, fs::perms(0555));
    f.ExpectEq(LocateFiles(program, SystemFolders()).EarlierIniPath, earlier,
               "the earlier settings");

    SystemFoldersHost host;
    host.folder = program;
    host.top = host.left = -1;
    {
      App a(host);
      f.Expect(Main(a), "the first start was refused");
      f.ExpectEq(a.vs.DispMode, int16_t{1}, "the earlier page");
      f.ExpectEq(a.vs.KanjiMode, int16_t{1}, "the earlier month titles");
      f.ExpectEq(host.top, 1500, "the earlier top");
      f.ExpectEq(host.left, 3000, "the earlier left");
      f.ExpectEq(a.IniPath, own + "/TezuCa.ini", "the settings the close writes");
      f.Expect(!fs::exists(config), "the start made the config folder");
      Form_QueryUnload(a);
    }
    f.ExpectEq(ReadFile(own + "/TezuCa.ini"), settings, "the config folder's settings");
    f.ExpectEq(ReadFile(earlier), settings, "the earlier settings changed");
    f.ExpectEq(LocateFiles(program, SystemFolders()).EarlierIniPath, std::string(),
               "the earlier settings once more");

    // From now on the config folder's settings count, whatever stands beside the
    // program.
    {
      App a(host);
      f.Expect(Main(a), "the second start was refused");
      a.frm.Cmd_Disp.UserClick();
      Form_QueryUnload(a);
    }
    App again(host);
    f.Expect(Main(again), "the third start was refused");
    f.ExpectEq(again.vs.DispMode, int16_t{0}, "the page of the last close");
    f.Expect(host.warnings.empty(), "a warning was shown");
  });
}

TEST_F(LocationsTest, UnreadableEarlierSettingsAreLetBe) {
  RunAsUser([&](Findings& f) {
    const std::string earlier = program + "/TezuCa.ini";
    WriteFile(earlier, "[Disp]\r\nType=1\r\n");
    fs::permissions(earlier, fs::perms(0));
    fs::permissions(program, fs::perms(0555));
    f.ExpectEq(LocateFiles(program, SystemFolders()).EarlierIniPath, std::string(), "taken up");
    SystemFoldersHost host;
    host.folder = program;
    App a(host);
    f.Expect(Main(a), "the start was refused");
    f.ExpectEq(a.vs.DispMode, int16_t{0}, "not the default page");
    f.Expect(host.warnings.empty(), "a warning was shown");
  });
}

TEST_F(LocationsTest, ConfigFolderThatCannotBeMadeLosesTheSettingsWithAWarning) {
  RunAsUser([&](Findings& f) {
    fs::permissions(program, fs::perms(0555));
    WriteFile(config, "a plain file where the config folder would be");
    SystemFoldersHost host;
    host.folder = program;
    App a(host);
    f.Expect(Main(a), "the start was refused");
    host.top = 1500;
    Form_QueryUnload(a);
    f.ExpectEq(host.warnings.size(), size_t{1}, "warnings at the close");
    f.ExpectEq(host.warnings.empty() ? std::string() : ToUtf8(host.warnings[0]),
               "設定を保存できませんでした。\n" + config + "/tezuca/TezuCa.ini\n" +
                   "途中のフォルダーがフォルダーではありません",
               "the warning");
    f.ExpectEq(ReadFile(config), std::string("a plain file where the config folder would be"),
               "the plain file changed");
  });
}

TEST(UserConfigFolderTest, ComesFromTheEnvironmentAsTheXdgRulesSay) {
  struct Case {
    std::optional<std::string> xdgConfigHome;
    std::optional<std::string> home;
    std::string expected;
  } cases[] = {
      {"/srv/config", "/home/u", "/srv/config"},
      {"/srv/config", std::nullopt, "/srv/config"},
      // Unset, empty or relative: .config in the home folder.
      {std::nullopt, "/home/u", "/home/u/.config"},
      {"", "/home/u/", "/home/u/.config"},
      {"config", "/home/u", "/home/u/.config"},
  };
  for (const Case& c : cases) {
    ScopedEnv xdg("XDG_CONFIG_HOME", c.xdgConfigHome);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(SystemFolders().UserConfigFolder(), c.expected)
        << c.xdgConfigHome.value_or("(unset)") << " " << c.home.value_or("(unset)");
  }
  // Without a usable HOME, the user database's home folder.
  ScopedEnv xdg("XDG_CONFIG_HOME", std::nullopt);
  ScopedEnv home("HOME", "relative/home");
  const passwd* entry = ::getpwuid(::geteuid());
  std::string dir = entry && entry->pw_dir ? entry->pw_dir : "";
  if (dir.empty() || dir.front() != '/') GTEST_SKIP() << "this user has no home folder";
  if (dir.back() != '/') dir += '/';
  EXPECT_EQ(SystemFolders().UserConfigFolder(), dir + ".config");
}

TEST(SettingsFolderTest, FirstWriteMakesTheMissingFoldersOpenToTheUserAlone) {
  TempFolder folder;
  fs::permissions(folder.path(), fs::perms(0751));
  const std::string own = folder.File("home/.config/tezuca");
  FakeHost host;
  ProfileContext ctx{own + "/TezuCa.ini", host, own};
  EXPECT_EQ(Ini_Get(ctx, u"Disp", u"Type", u"0"), u"0");
  EXPECT_FALSE(fs::exists(folder.File("home")));

  Ini_Put(ctx, u"Disp", u"Type", u"1");
  EXPECT_EQ(ReadFile(own + "/TezuCa.ini"), "[Disp]\r\nType=1\r\n");
  for (const std::string& made : {folder.File("home"), folder.File("home/.config"), own})
    EXPECT_EQ(fs::status(made).permissions(), fs::perms::owner_all) << made;
  EXPECT_EQ(fs::status(folder.path()).permissions(), fs::perms(0751));

  // A write to another file makes no folder.
  const std::string other = folder.File("other");
  Ini_Put(ProfileContext{other + "/TezuCa.ini", host, other}, u"HolyDay", u"Date-00", u"x",
          folder.File("elsewhere/TezuCaData.ini"));
  EXPECT_FALSE(fs::exists(other));
  EXPECT_FALSE(fs::exists(folder.File("elsewhere")));
  EXPECT_TRUE(host.warnings.empty());
}

}  // namespace
}  // namespace tz::testing
