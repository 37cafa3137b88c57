// What a save keeps of the file besides its bytes: the names that share it (hard
// links), its extended attributes and ACLs, its owner and mode, also where the file
// system refuses to change owner or mode.
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <array>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "profile/ini.h"
#include "support/child_process.h"
#include "support/fake_host.h"
#include "support/files.h"
#include "support/temp_folder.h"

namespace tz {
namespace {

namespace fs = std::filesystem;
using namespace testing;

struct stat StatOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st;
}

// The standard output of a shell command, and whether it ended well.
std::pair<bool, std::string> Shell(const std::string& command) {
  std::string out;
  FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return {false, ""};
  std::array<char, 4096> buffer;
  for (size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
    out.append(buffer.data(), n);
  return {::pclose(pipe) == 0, out};
}

TEST(ProfileAttributes, HardLinkedFileIsRewrittenForAllItsNames) {
  TempFolder dir;
  const std::string path = dir.File("TezuCa.ini");
  WriteFile(path, "[Disp]\r\nType=0\r\n");
  fs::create_hard_link(path, dir.File("second-name.ini"));
  const ino_t inode = StatOf(path).st_ino;
  FakeHost host;
  ProfileContext ctx{path, host};
  Ini_Put(ctx, u"Disp", u"Type", u"1");
  Ini_Put(ctx, u"Window", u"Top", u"120");
  const std::string expected = "[Disp]\r\nType=1\r\n[Window]\r\nTop=120\r\n";
  EXPECT_EQ(ReadFile(path), expected);
  EXPECT_EQ(ReadFile(dir.File("second-name.ini")), expected);
  EXPECT_EQ(StatOf(path).st_ino, inode);
  EXPECT_EQ(StatOf(path).st_nlink, 2u);
  EXPECT_EQ(FileNames(dir.path()), (std::vector<std::string>{"TezuCa.ini", "second-name.ini"}));
}

// The save still goes through a new file, renamed over the old (a new inode), and
// the new file carries the attributes and the ACL.
TEST(ProfileAttributes, ExtendedAttributesAndAclKept) {
  TempFolder dir;
  const std::string path = dir.File("TezuCa.ini");
  WriteFile(path, "[Disp]\r\nType=0\r\n");
  ::chmod(path.c_str(), 0640);
  auto [tagged, why] = Shell("setfattr -n user.tezuca.note -v kept '" + path + "'");
  if (!tagged && why.find("not supported") != std::string::npos)
    GTEST_SKIP() << "the temp folder's file system keeps no extended attributes: " << why;
  ASSERT_TRUE(tagged) << why;
  auto [acl, aclWhy] = Shell("setfacl -m u:65534:rw,g:65534:r '" + path + "'");
  ASSERT_TRUE(acl) << aclWhy;
  auto [listed, before] = Shell("getfacl -cn '" + path + "'");
  ASSERT_TRUE(listed) << before;
  ASSERT_NE(before.find("user:65534:rw-"), std::string::npos) << before;
  const ino_t inode = StatOf(path).st_ino;

  FakeHost host;
  ProfileContext ctx{path, host};
  Ini_Put(ctx, u"Disp", u"Type", u"1");

  EXPECT_EQ(ReadFile(path), "[Disp]\r\nType=1\r\n");
  EXPECT_NE(StatOf(path).st_ino, inode);
  EXPECT_EQ(Shell("getfacl -cn '" + path + "'").second, before);
  char value[16] = {};
  ssize_t n = ::getxattr(path.c_str(), "user.tezuca.note", value, sizeof value);
  EXPECT_EQ(std::string(value, n > 0 ? n : 0), "kept");
  EXPECT_EQ(StatOf(path).st_mode & 07777, 0660u);  // the ACL's mask stands in the group bits
}

// Someone else's file that the writer may write, by group or ACL: a new file would
// be the writer's, so the file is rewritten where it stands and stays its owner's.
TEST(ProfileAttributes, AnotherUsersFileKeepsItsOwner) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to hand the file to another user";
  TempFolder dir;
  const std::string path = dir.File("TezuCa.ini");
  WriteFile(path, "[Disp]\r\nType=0\r\n");
  ::chmod(path.c_str(), 0666);
  dir.OpenToOthers();
  const ino_t inode = StatOf(path).st_ino;
  ChildOutcome child = RunInChild(
      [&] {
        FakeHost host;
        ProfileContext ctx{path, host};
        Ini_Put(ctx, u"Disp", u"Type", u"1");
        return std::string();
      },
      true);
  ASSERT_TRUE(child.ran);
  EXPECT_EQ(child.failed, "");
  EXPECT_EQ(ReadFile(path), "[Disp]\r\nType=1\r\n");
  EXPECT_EQ(StatOf(path).st_uid, 0u);
  EXPECT_EQ(StatOf(path).st_ino, inode);
  EXPECT_EQ(StatOf(path).st_mode & 07777, 0666u);
}

#if defined(__x86_64__)
constexpr unsigned kAuditArch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
constexpr unsigned kAuditArch = AUDIT_ARCH_AARCH64;
#else
constexpr unsigned kAuditArch = 0;
#endif

// From here on, this process is refused every change of a file's owner or mode
// with EPERM, as vfat and some FUSE file systems refuse them.
bool RefuseOwnerAndModeChanges() {
  if (kAuditArch == 0) return false;
  const unsigned kErrno = SECCOMP_RET_ERRNO | EPERM;
  struct sock_filter filter[] = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(struct seccomp_data, arch)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kAuditArch, 1, 0),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(struct seccomp_data, nr)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_fchmod, 4, 0),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_fchown, 3, 0),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_fchmodat, 2, 0),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_fchownat, 1, 0),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
      BPF_STMT(BPF_RET | BPF_K, kErrno),
  };
  struct sock_fprog program = {static_cast<unsigned short>(std::size(filter)), filter};
  return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
         ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

// A new file made under the umask needs fchmod to get the old mode back: refused, the
// save still goes ahead, and the file is open to no more users than before.
TEST(ProfileAttributes, RefusedModeChangeDoesNotStopTheSave) {
  TempFolder dir;
  const std::string path = dir.File("TezuCa.ini");
  WriteFile(path, "[Disp]\r\nType=0\r\n");
  ::chmod(path.c_str(), 0666);
  ChildOutcome child = RunInChild([&]() -> std::string {
    if (!RefuseOwnerAndModeChanges()) return "no seccomp filter here";
    if (::fchmod(STDIN_FILENO, 0600) == 0 || errno != EPERM) return "fchmod not refused";
    ::umask(022);
    FakeHost host;
    ProfileContext ctx{path, host};
    Ini_Put(ctx, u"Disp", u"Type", u"1");
    return std::string();
  });
  ASSERT_TRUE(child.ran);
  if (child.failed == "no seccomp filter here") GTEST_SKIP() << child.failed;
  EXPECT_EQ(child.failed, "");
  EXPECT_EQ(ReadFile(path), "[Disp]\r\nType=1\r\n");
  EXPECT_EQ(StatOf(path).st_mode & 07777, 0644u);
}

// Root gives a new file back to its owner with fchown; refused, the file is
// rewritten where it stands and keeps its owner.
TEST(ProfileAttributes, RefusedOwnerChangeDoesNotStopTheSave) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to hand the file to another user";
  TempFolder dir;
  const std::string path = dir.File("TezuCa.ini");
  WriteFile(path, "[Disp]\r\nType=0\r\n");
  ASSERT_EQ(::chown(path.c_str(), kOtherUser, kOtherGroup), 0);
  ::chmod(path.c_str(), 0600);
  ChildOutcome child = RunInChild([&]() -> std::string {
    if (!RefuseOwnerAndModeChanges()) return "no seccomp filter here";
    FakeHost host;
    ProfileContext ctx{path, host};
    Ini_Put(ctx, u"Disp", u"Type", u"1");
    return std::string();
  });
  ASSERT_TRUE(child.ran);
  if (child.failed == "no seccomp filter here") GTEST_SKIP() << child.failed;
  EXPECT_EQ(child.failed, "");
  EXPECT_EQ(ReadFile(path), "[Disp]\r\nType=1\r\n");
  EXPECT_EQ(StatOf(path).st_uid, kOtherUser);
  EXPECT_EQ(StatOf(path).st_gid, kOtherGroup);
  EXPECT_EQ(StatOf(path).st_mode & 07777, 0600u);
}

}  // namespace
}  // namespace tz
