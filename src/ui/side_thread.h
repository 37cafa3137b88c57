// Start-up work that runs on a thread beside the main thread.
#pragma once

#include <pthread.h>
#include <sched.h>

#include <functional>

namespace tz::ui {

// A thread for one piece of work, joined by Join or at the latest when destroyed.
//
// A new thread is made on the processor of the thread that makes it, and waits
// there until that thread leaves the processor or the scheduler moves one of them:
// that can take milliseconds, about as long as the work itself. So the thread is
// made for the other processors that the process may use, and once it runs, it
// lets the scheduler place it freely again.
class SideThread {
 public:
  SideThread() = default;
  ~SideThread();
  SideThread(const SideThread&) = delete;
  SideThread& operator=(const SideThread&) = delete;

  // Starts the work; where no thread can be made, does it here and now. Once only.
  void Start(std::function<void()> work);
  // Waits until the work is done; at once when it never started or is done.
  void Join();

 private:
  static void* Run(void* self);

  std::function<void()> work_;
  pthread_t thread_{};
  bool running_ = false;
  bool placed_ = false;  // made for the other processors only
  cpu_set_t allowed_{};
};

}  // namespace tz::ui
