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
#include <vector>

#include <gtest/gtest.h>

#include "platform/error_cause.h"
#include "profile/whole_file.h"
#include "support/child_process.h"
#include "support/files.h"
#include "support/temp_folder.h"

namespace tz {
namespace {

namespace fs = std::filesystem;
using namespace testing;

// Gives only the number of the error, without its category, and 0 when the action throws nothing.
// Exceptions of other types pass through and fail the test.
int ErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const std::system_error& e) {
    return e.code().value();
  }
  return 0;
}

// Keeps the category as well, since two error codes are equal only if both number and category
// match.
std::error_code CodeOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const std::system_error& e) {
    return e.code();
  }
  return {};
}

// The last name goes through a regular file as if it were a folder, which the system reports as
// ENOTDIR rather than ENOENT. Both must count as no file.
TEST(WholeFileRead, MissingOnTheWayIsNoFile) {
  TempFolder dir;
  WriteFile(dir.File("plain"), "x");
  for (const char* name : {"none", "no/such/file", "plain/below"}) {
    EXPECT_EQ(ReadWholeFile(dir.File(name)), std::nullopt) << name;
  }
}

TEST(WholeFileRead, GivesTheBytesAndTheStatus) {
  TempFolder dir;
  // The length is given because the text holds a NUL; without it the string would end after "a".
  WriteFile(dir.File("f"), std::string("a\0b\r\n", 5));
  ::chmod(dir.File("f").c_str(), 0640);
  std::optional<FileContents> file = ReadWholeFile(dir.File("f"));
  ASSERT_TRUE(file);
  EXPECT_EQ(file->bytes, std::string("a\0b\r\n", 5));
  EXPECT_EQ(file->st.st_mode & 07777, 0640u);
}

// The bytes beyond the size the file had when it was opened are read too, however
// many there are: a file of /proc says 0 and holds more, and a large file is read
// whole past every buffer's edge.
TEST(WholeFileRead, ReadsPastTheSizeTheFileSaid) {
  std::optional<FileContents> status = ReadWholeFile("/proc/self/status");
  ASSERT_TRUE(status);
  EXPECT_EQ(status->st.st_size, 0);
  EXPECT_TRUE(status->bytes.starts_with("Name:")) << status->bytes.substr(0, 40);
  EXPECT_NE(status->bytes.find("\nVmHWM:"), std::string::npos);

  TempFolder dir;
  std::string large;
  // The numbered lines all differ, so a block lost, repeated or out of order would show in the
  // comparison.
  for (int i = 0; large.size() < 100000; ++i) large += std::to_string(i) + "\r\n";
  WriteFile(dir.File("large"), large);
  std::optional<FileContents> file = ReadWholeFile(dir.File("large"));
  ASSERT_TRUE(file);
  EXPECT_EQ(file->bytes, large);
}

// A FIFO must neither hang the open nor be read without end.
TEST(WholeFileRead, FolderFifoAndDeviceAreNoProfile) {
  TempFolder dir;
  fs::create_directory(dir.File("folder"));
  ASSERT_EQ(::mkfifo(dir.File("fifo").c_str(), 0600), 0);
  EXPECT_EQ(ErrorOf([&] { ReadWholeFile(dir.File("folder")); }), EISDIR);
  struct stat fifo {
  }, device{};
  // Unlike an open for reading, stat does not wait for a writer on the FIFO, so the mode for the
  // expected error can be had this way.
  ASSERT_EQ(::stat(dir.File("fifo").c_str(), &fifo), 0);
  ASSERT_EQ(::stat("/dev/null", &device), 0);
  EXPECT_EQ(CodeOf([&] { ReadWholeFile(dir.File("fifo")); }), NotAFileError(fifo.st_mode));
  EXPECT_EQ(CodeOf([&] { ReadWholeFile("/dev/null"); }), NotAFileError(device.st_mode));
}

TEST(WholeFileTarget, LinksAreFollowedToTheirFile) {
  TempFolder dir;
  fs::create_directory(dir.File("real"));
  WriteFile(dir.File("real/f"), "x");
  fs::create_symlink("real/f", dir.File("link"));
  fs::create_symlink("link", dir.File("link2"));
  fs::create_symlink("real/missing", dir.File("dangling"));
  // A relative link is resolved from the folder it stands in: real/up leads to dangling beside
  // real, and that leads on to real/missing.
  fs::create_symlink("../dangling", dir.File("real/up"));
  EXPECT_EQ(WriteTarget(dir.File("plain")), dir.File("plain"));
  EXPECT_TRUE(fs::equivalent(WriteTarget(dir.File("link")), dir.File("real/f")));
  EXPECT_TRUE(fs::equivalent(WriteTarget(dir.File("link2")), dir.File("real/f")));
  // The target does not exist, so equivalent() cannot compare it; weakly_canonical() accepts a
  // missing last part and compares the paths instead.
  EXPECT_EQ(fs::weakly_canonical(WriteTarget(dir.File("dangling"))),
            fs::weakly_canonical(dir.File("real/missing")));
  EXPECT_EQ(fs::weakly_canonical(WriteTarget(dir.File("real/up"))),
            fs::weakly_canonical(dir.File("real/missing")));
}

// Covers a link to itself and a pair that point at each other; following either would never end.
TEST(WholeFileTarget, LoopFails) {
  TempFolder dir;
  fs::create_symlink("self", dir.File("self"));
  fs::create_symlink("b", dir.File("a"));
  fs::create_symlink("a", dir.File("b"));
  EXPECT_EQ(ErrorOf([&] { WriteTarget(dir.File("self")); }), ELOOP);
  EXPECT_EQ(ErrorOf([&] { WriteTarget(dir.File("a")); }), ELOOP);
}

TEST(WholeFileReplace, NewFileCreated) {
  TempFolder dir;
  ReplaceFile(dir.File("f"), "new", nullptr);
  EXPECT_EQ(ReadFile(dir.File("f")), "new");
  // The single name shows that no temporary file is left behind.
  EXPECT_EQ(FileNames(dir.path()), std::vector<std::string>{"f"});
}

// A reader that opened the old file keeps reading the old bytes whole: the new ones
// went into another file.
TEST(WholeFileReplace, OldFileIsReplacedNotOverwritten) {
  TempFolder dir;
  const std::string path = dir.File("f");
  WriteFile(path, "old contents");
  ::chmod(path.c_str(), 0604);
  std::optional<FileContents> old = ReadWholeFile(path);
  ASSERT_TRUE(old);
  // The open descriptor keeps the old file's contents alive after its name has passed to the new
  // one.
  int reader = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  ReplaceFile(path, "new", &old->st);
  char buffer[64] = {};
  ssize_t n = ::pread(reader, buffer, sizeof buffer, 0);
  ::close(reader);
  // A failed read gives -1, which must not be taken as a length; it becomes an empty string and
  // fails the comparison.
  EXPECT_EQ(std::string(buffer, n > 0 ? n : 0), "old contents");
  EXPECT_EQ(ReadFile(path), "new");
  struct stat now {};
  ASSERT_EQ(::stat(path.c_str(), &now), 0);
  // The reader was still open during the replacement, so the old inode number was in use and the
  // new file could not have received it again by chance.
  EXPECT_NE(now.st_ino, old->st.st_ino);
  EXPECT_EQ(now.st_mode & 07777, 0604u);
  EXPECT_EQ(FileNames(dir.path()), std::vector<std::string>{"f"});
}

// The folder's mode 0555 forbids new entries while the file's 0666 still lets others write to it.
// Permission bits do not hold root back, so the work runs in a child as an unprivileged user.
TEST(WholeFileReplace, FolderThatTakesNoNewFileGetsARewriteInPlace) {
  TempFolder dir;
  fs::create_directory(dir.File("ro"));
  const std::string path = dir.File("ro/f");
  WriteFile(path, "a longer old text");
  ::chmod(path.c_str(), 0666);
  ::chmod(dir.File("ro").c_str(), 0555);
  dir.OpenToOthers();
  ChildOutcome child = RunInChild(
      [&]() -> std::string {
        std::optional<FileContents> old = ReadWholeFile(path);
        if (!old) return "the old file was not read";
        // The new text is shorter than the old on purpose: a rewrite that did not cut the file
        // would leave "shortger old text".
        ReplaceFile(path, "short", &old->st);
        struct stat now {};
        // The same inode number proves that the file itself was rewritten.
        if (::stat(path.c_str(), &now) != 0 || now.st_ino != old->st.st_ino)
          return "the file was replaced, not rewritten";
        return ReadFile(path) == "short" ? "" : "the file does not hold the new text";
      },
      true);
  if (!child.ran) GTEST_SKIP() << "cannot write as an unprivileged user here";
  EXPECT_EQ(child.failed, "");
}

// With no old file there is nothing to rewrite in place, so the refusal has to reach the caller as
// EACCES.
TEST(WholeFileReplace, FolderThatTakesNoNewFileCreatesNone) {
  TempFolder dir;
  fs::create_directory(dir.File("ro"));
  ::chmod(dir.File("ro").c_str(), 0555);
  dir.OpenToOthers();
  ChildOutcome child = RunInChild(
      [&] {
        bool refused = ErrorOf([&] { ReplaceFile(dir.File("ro/f"), "x", nullptr); }) == EACCES;
        // The child reports by its string: empty means success, and other text is the reason that
        // the parent's check prints.
        return std::string(refused ? "" : "the write was not refused with EACCES");
      },
      true);
  if (!child.ran) GTEST_SKIP() << "cannot write as an unprivileged user here";
  EXPECT_EQ(child.failed, "");
  EXPECT_TRUE(fs::is_empty(dir.File("ro")));
}

}  // namespace
}  // namespace tz
