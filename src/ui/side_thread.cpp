/*
 * Start hands the object itself to the new thread, which reads the work and the processor set from
 * it.
 */
#include "ui/side_thread.h"

#include <utility>

namespace tz::ui {

void SideThread::Start(std::function<void()> work) {
  // work_ stays set after Join, so a second Start does nothing.
  if (running_ || work_) return;
  work_ = std::move(work);
  pthread_attr_t attributes;
  if (pthread_attr_init(&attributes) == 0) {
    const int processor = sched_getcpu();
    // On processor 2 of 0 to 3, the thread is made for 0, 1 and 3; a lone processor would leave an
    // empty set.
    if (processor >= 0 && sched_getaffinity(0, sizeof allowed_, &allowed_) == 0 &&
        CPU_ISSET(processor, &allowed_) && CPU_COUNT(&allowed_) > 1) {
      cpu_set_t others = allowed_;
      CPU_CLR(processor, &others);
      placed_ = pthread_attr_setaffinity_np(&attributes, sizeof others, &others) == 0;
    }
    running_ = pthread_create(&thread_, &attributes, &SideThread::Run, this) == 0;
    pthread_attr_destroy(&attributes);
  }
  if (!running_) work_();
}

void* SideThread::Run(void* self) {
  auto* side = static_cast<SideThread*>(self);
  if (side->placed_) sched_setaffinity(0, sizeof side->allowed_, &side->allowed_);
  side->work_();
  return nullptr;
}

void SideThread::Join() {
  if (!running_) return;
  pthread_join(thread_, nullptr);
  // Keeps the destructor from joining a second time.
  running_ = false;
}

SideThread::~SideThread() { Join(); }

}  // namespace tz::ui
