// Reading a file whole and replacing it whole: what counts as no file, what cannot be
// read, and that a replacement is a new file renamed over the old one, or a rewrite in
// place where the folder takes no new file.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include <gtest/gtest.h>

#include "profile/whole_file.h"
#include "profile_test_support.h"

namespace tz {
namespace {

namespace fs = std::filesystem;
using namespace profile_testing;

int ErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const std::system_error& e) {
    return e.code().value();
  }
  return 0;
}

TEST(WholeFileRead, MissingOnTheWayIsNoFile) {
  TempDir dir;
  Spit(dir / "plain", "x");
  for (const char* name : {"none", "no/such/file", "plain/below"}) {
    EXPECT_EQ(ReadWholeFile(dir / name), std::nullopt) << name;
  }
}

TEST(WholeFileRead, GivesTheBytesAndTheStatus) {
  TempDir dir;
  Spit(dir / "f", std::string("a\0b\r\n", 5));
  ::chmod((dir / "f").c_str(), 0640);
  std::optional<FileContents> file = ReadWholeFile(dir / "f");
  ASSERT_TRUE(file);
  EXPECT_EQ(file->bytes, std::string("a\0b\r\n", 5));
  EXPECT_EQ(file->st.st_mode & 07777, 0640u);
}

// A FIFO must neither hang the open nor be read without end.
TEST(WholeFileRead, FolderAndFifoAreNoProfile) {
  TempDir dir;
  fs::create_directory(dir / "folder");
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  EXPECT_EQ(ErrorOf([&] { ReadWholeFile(dir / "folder"); }), EISDIR);
  EXPECT_EQ(ErrorOf([&] { ReadWholeFile(dir / "fifo"); }), EINVAL);
}

TEST(WholeFileTarget, LinksAreFollowedToTheirFile) {
  TempDir dir;
  fs::create_directory(dir / "real");
  Spit(dir / "real/f", "x");
  fs::create_symlink("real/f", dir / "link");
  fs::create_symlink("link", dir / "link2");
  EXPECT_EQ(WriteTarget(dir / "plain"), dir / "plain");
  EXPECT_EQ(fs::path(WriteTarget(dir / "link")), fs::canonical(dir / "real/f"));
  EXPECT_EQ(fs::path(WriteTarget(dir / "link2")), fs::canonical(dir / "real/f"));
}

TEST(WholeFileReplace, NewFileCreated) {
  TempDir dir;
  ReplaceFile(dir / "f", "new", nullptr);
  EXPECT_EQ(Slurp(dir / "f"), "new");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

// A reader that opened the old file keeps reading the old bytes whole: the new ones
// went into another file.
TEST(WholeFileReplace, OldFileIsReplacedNotOverwritten) {
  TempDir dir;
  const std::string path = dir / "f";
  Spit(path, "old contents");
  ::chmod(path.c_str(), 0604);
  std::optional<FileContents> old = ReadWholeFile(path);
  ASSERT_TRUE(old);
  int reader = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  ReplaceFile(path, "new", &old->st);
  char buffer[64] = {};
  ssize_t n = ::pread(reader, buffer, sizeof buffer, 0);
  ::close(reader);
  EXPECT_EQ(std::string(buffer, n > 0 ? n : 0), "old contents");
  EXPECT_EQ(Slurp(path), "new");
  struct stat now {};
  ASSERT_EQ(::stat(path.c_str(), &now), 0);
  EXPECT_NE(now.st_ino, old->st.st_ino);
  EXPECT_EQ(now.st_mode & 07777, 0604u);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST(WholeFileReplace, FolderThatTakesNoNewFileGetsARewriteInPlace) {
  TempDir dir;
  fs::create_directory(dir / "ro");
  const std::string path = dir / "ro/f";
  Spit(path, "a longer old text");
  ::chmod(path.c_str(), 0666);
  ::chmod((dir / "ro").c_str(), 0555);
  int verdict = RunUnprivileged(
      [&] {
        std::optional<FileContents> old = ReadWholeFile(path);
        if (!old) return 1;
        ReplaceFile(path, "short", &old->st);
        struct stat now {};
        if (::stat(path.c_str(), &now) != 0 || now.st_ino != old->st.st_ino) return 2;
        return Slurp(path) == "short" ? 0 : 3;
      },
      dir.path());
  if (verdict == 77) GTEST_SKIP() << "cannot write as an unprivileged user here";
  EXPECT_EQ(verdict, 0);
}

TEST(WholeFileReplace, FolderThatTakesNoNewFileCreatesNone) {
  TempDir dir;
  fs::create_directory(dir / "ro");
  ::chmod((dir / "ro").c_str(), 0555);
  int verdict = RunUnprivileged(
      [&] { return ErrorOf([&] { ReplaceFile(dir / "ro/f", "x", nullptr); }) == EACCES ? 0 : 1; },
      dir.path());
  if (verdict == 77) GTEST_SKIP() << "cannot write as an unprivileged user here";
  EXPECT_EQ(verdict, 0);
  EXPECT_TRUE(fs::is_empty(dir / "ro"));
}

}  // namespace
}  // namespace tz
