#include "platform/instance_lock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <vector>

#include "support/child_process.h"

namespace tz {
namespace {

// A name of this test process alone, so that a calendar running on the machine
// and parallel test runs stay out of the way.
std::string TestName(const std::string& tag) {
  return InstanceLock::NameFor("/tezuca-lock-test/" + tag + "/" + std::to_string(getpid()));
}

TEST(InstanceLockTest, SecondHolderOfOneNameIsRefusedUntilTheFirstReleases) {
  const std::string name = TestName("one");
  InstanceLock first;
  ASSERT_TRUE(first.Acquire(name));
  EXPECT_TRUE(first.Held());

  InstanceLock second;
  EXPECT_FALSE(second.Acquire(name));
  EXPECT_FALSE(second.Held());

  first.Release();
  EXPECT_FALSE(first.Held());
  InstanceLock third;
  EXPECT_TRUE(third.Acquire(name));
  EXPECT_TRUE(third.Held());
}

TEST(InstanceLockTest, DestroyedHolderFreesTheName) {
  const std::string name = TestName("scope");
  {
    InstanceLock holder;
    ASSERT_TRUE(holder.Acquire(name));
  }
  InstanceLock next;
  EXPECT_TRUE(next.Acquire(name));
}

TEST(InstanceLockTest, DifferentFoldersAndUsersGetDifferentNames) {
  const std::string a = InstanceLock::NameFor("/home/a/tezuca");
  const std::string b = InstanceLock::NameFor("/home/b/tezuca");
  EXPECT_NE(a, b);
  EXPECT_EQ(a, InstanceLock::NameFor("/home/a/tezuca"));
  EXPECT_EQ(a.rfind("tezuca-" + std::to_string(getuid()) + "-", 0), 0u) << a;

  InstanceLock first, second;
  ASSERT_TRUE(first.Acquire(TestName("a")));
  EXPECT_TRUE(second.Acquire(TestName("b")));
}

TEST(InstanceLockTest, CopyKilledWhileHoldingTheNameDoesNotBlockTheNextStart) {
  const std::string name = TestName("killed");
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    InstanceLock lock;
    char held = lock.Acquire(name) ? 'y' : 'n';
    (void)!write(ready[1], &held, 1);
    pause();  // killed here, without a chance to clean up
    _exit(0);
  }
  close(ready[1]);
  char held = 0;
  ASSERT_EQ(read(ready[0], &held, 1), 1);
  close(ready[0]);
  ASSERT_EQ(held, 'y');

  InstanceLock whileRunning;
  EXPECT_FALSE(whileRunning.Acquire(name));

  kill(child, SIGKILL);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));

  InstanceLock afterCrash;
  EXPECT_TRUE(afterCrash.Acquire(name));
}

// A second start speaks to the holder through the lock's own socket: each message
// arrives whole and in order, and nothing waits when no one is there to hear.
TEST(InstanceLockTest, MessagesReachTheHolderOfTheName) {
  const std::string name = TestName("messages");
  EXPECT_FALSE(InstanceLock::SendToHolder(name, "show"));

  InstanceLock holder;
  ASSERT_TRUE(holder.Acquire(name));
  EXPECT_GE(holder.Fd(), 0);
  EXPECT_TRUE(holder.Receive().empty());
  EXPECT_TRUE(InstanceLock::SendToHolder(name, "show first"));
  EXPECT_TRUE(InstanceLock::SendToHolder(name, std::string("show\0second", 12)));
  EXPECT_EQ(holder.Receive(),
            (std::vector<std::string>{"show first", std::string("show\0second", 12)}));
  EXPECT_TRUE(holder.Receive().empty());

  holder.Release();
  EXPECT_EQ(holder.Fd(), -1);
  EXPECT_FALSE(InstanceLock::SendToHolder(name, "show"));
}

// An abstract name can be reached by every user of the machine: another user's
// message is dropped, so that no one else can pull the window forward.
TEST(InstanceLockTest, MessagesOfAnotherUserAreDropped) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to send as another user";
  const std::string name = TestName("stranger");
  InstanceLock holder;
  ASSERT_TRUE(holder.Acquire(name));
  testing::ChildOutcome child = testing::RunInChild(
      [&]() -> std::string {
        return InstanceLock::SendToHolder(name, "show") ? "" : "the message was not sent";
      },
      true);
  ASSERT_TRUE(child.ran);
  EXPECT_EQ(child.failed, "");
  EXPECT_TRUE(holder.Receive().empty());
  EXPECT_TRUE(InstanceLock::SendToHolder(name, "show"));
  EXPECT_EQ(holder.Receive().size(), 1u);
}

}  // namespace
}  // namespace tz
