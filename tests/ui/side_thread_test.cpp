#include <gtest/gtest.h>

#include <pthread.h>
#include <sched.h>

#include <atomic>

#include "ui/side_thread.h"

namespace tz::ui {
namespace {

TEST(SideThreadTest, RunsTheWorkOnceElsewhereAndLeavesItFreeToMove) {
  cpu_set_t allowed;
  ASSERT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
  std::atomic<int> runs{0};
  pthread_t worker{};
  cpu_set_t workerAllowed;
  CPU_ZERO(&workerAllowed);
  SideThread side;
  side.Start([&] {
    ++runs;
    worker = pthread_self();
    sched_getaffinity(0, sizeof workerAllowed, &workerAllowed);
  });
  side.Start([&] { runs += 10; });  // a second start does nothing
  side.Join();
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(pthread_equal(worker, pthread_self()));
  // Placed away from the starting processor only to get going: once running, the
  // thread may use every processor the process may.
  EXPECT_TRUE(CPU_EQUAL(&workerAllowed, &allowed));
  side.Join();  // a second join returns at once
}

}  // namespace
}  // namespace tz::ui
