/*
 * Runs cooperative routines from one list of entries, each holding a coroutine frame, an optional
 * owner and a stopped flag. Starting a routine resumes it at once; an awaitable records what it
 * waits for in the routine's own promise, and control returns to the scheduler. ResumeFrame and
 * ResumeEndOfFrame test those waits and resume the routines that are due. Stopping only marks
 * entries, and Sweep frees them when no routine is executing. Frame memory comes from a recycling
 * pool.
 */
#include "engine/core/Coroutine.h"

#include <algorithm>
#include <cstddef>
#include <new>
#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

CoroutineScheduler* gCurrent = nullptr;
// Tolerates the rounding of summed frame deltas: 100 frames of 0.02 s must make 2 s.
constexpr double kTimeEpsilon = 1e-6;

}  // namespace

namespace {

// Routine frames by size class: freed frames are kept on free lists and new ones are carved from
// large arenas, so starting routines in play (a routine per touched tile, a tier display) costs no
// heap allocation once the first arena exists. Routines run on the main thread only: no lock.
class FramePool {
 public:
  static constexpr std::size_t kGranule = 64;
  static constexpr std::size_t kClasses = 32;  // up to 2 KiB; larger frames use the heap
  static constexpr std::size_t kArenaBytes = 256 * 1024;

  void* Take(std::size_t size) {
    const std::size_t c = ClassOf(size);
    if (c >= kClasses) return ::operator new(size);
    if (FreeFrame* frame = free_[c]) {
      free_[c] = frame->next;
      return frame;
    }
    // A block has the full size of its class, so once freed it fits any later request of that
    // class. A 200-byte frame is class 3 and takes 256 bytes, 1024 of them to an arena.
    const std::size_t bytes = (c + 1) * kGranule;
    if (arenaLeft_ < bytes) {
      // The rest of a used-up arena is too small for this class; it stays unused.
      arena_ = static_cast<std::byte*>(::operator new(kArenaBytes, std::align_val_t{kGranule}));
      arenaLeft_ = kArenaBytes;
    }
    void* frame = arena_;
    arena_ += bytes;
    arenaLeft_ -= bytes;
    return frame;
  }

  void Give(void* memory, std::size_t size) {
    const std::size_t c = ClassOf(size);
    if (c >= kClasses) {
      ::operator delete(memory);
      return;
    }
    auto* frame = static_cast<FreeFrame*>(memory);
    frame->next = free_[c];
    free_[c] = frame;
  }

 private:
  struct FreeFrame {
    FreeFrame* next;
  };
  // Sizes 1 to 64 give class 0, 65 to 128 class 1, and 2048 gives 31, the last pooled class; 2049
  // gives 32 and goes to the heap.
  static std::size_t ClassOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / kGranule; }

  FreeFrame* free_[kClasses] = {};
  std::byte* arena_ = nullptr;
  std::size_t arenaLeft_ = 0;
};

FramePool& Pool() {
  static FramePool pool;
  return pool;
}

}  // namespace

void* Coroutine::promise_type::operator new(std::size_t size) { return Pool().Take(size); }

void Coroutine::promise_type::operator delete(void* frame, std::size_t size) noexcept { Pool().Give(frame, size); }

void Coroutine::promise_type::unhandled_exception() {
  try {
    // Rethrown to learn its type. The exception is swallowed here, so the routine ends as if it
    // had returned, a waiting parent carries on, and Resume still lowers resuming_.
    throw;
  } catch (const std::exception& e) {
    Log::Warning(std::string("routine stopped by an exception: ") + e.what());
  } catch (...) {
    Log::Warning("routine stopped by an unknown exception");
  }
}

Coroutine& Coroutine::operator=(Coroutine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

Coroutine::~Coroutine() {
  if (handle_) handle_.destroy();
}

namespace detail {
void Suspend(Coroutine::Handle routine, RoutineWait::Kind kind, double until) {
  RoutineWait& wait = routine.promise().wait;
  wait.kind = kind;
  wait.until = until;
  wait.frame = Time::frameCount();
}
}  // namespace detail

void Seconds::await_suspend(Coroutine::Handle h) const {
  detail::Suspend(h, RoutineWait::Kind::GameTime, Time::time() + seconds);
}

void RealSeconds::await_suspend(Coroutine::Handle h) const {
  detail::Suspend(h, RoutineWait::Kind::RealTime, Time::unscaledTime() + seconds);
}

void Until::await_suspend(Coroutine::Handle h) {
  detail::Suspend(h, RoutineWait::Kind::Predicate);
  // IsReady looks for the condition in the promise. It is not tested here, so even one that is
  // already true costs a frame.
  h.promise().wait.predicate = std::move(predicate);
}

// Ready at once for a routine that has ended, was stopped or has id 0, since none of these has a
// running entry.
bool RoutineAwaiter::await_ready() const noexcept {
  return !CoroutineScheduler::Current().IsRunning(routine);
}

void RoutineAwaiter::await_suspend(Coroutine::Handle h) const {
  detail::Suspend(h, RoutineWait::Kind::Routine);
  h.promise().wait.routine = routine.id;
}

bool Coroutine::ChildAwaiter::await_suspend(Handle parent) {
  CoroutineScheduler& scheduler = CoroutineScheduler::Current();
  const CoroutineScheduler::Routine* self = scheduler.FindRoutine(scheduler.running_);
  // The owner is read before StartHandle adds the child, which may reallocate routines_ and leave
  // self dangling.
  id = scheduler.StartHandle(child, self ? self->owner : nullptr);
  if (!scheduler.IsRunning(CoroutineHandle{id})) return false;  // finished at once: carry on
  detail::Suspend(parent, RoutineWait::Kind::Routine);
  parent.promise().wait.routine = id;
  return true;
}

// Remembers the scheduler that was current; the destructor puts it back, so nested schedulers must
// be destroyed in reverse order.
CoroutineScheduler::CoroutineScheduler() : previous_(gCurrent) { gCurrent = this; }

CoroutineScheduler::~CoroutineScheduler() {
  for (Routine& r : routines_) r.handle.destroy();
  gCurrent = previous_;
}

CoroutineScheduler& CoroutineScheduler::Current() { return *gCurrent; }

CoroutineHandle CoroutineScheduler::Start(Coroutine routine, const Behaviour* owner) {
  Coroutine::Handle handle = routine.Release();
  if (!handle) return {};
  return CoroutineHandle{StartHandle(handle, owner)};
}

// Takes ownership of the frame. A routine that ends before its first wait may be freed by the
// Sweep below, yet its id can still be asked about: IsRunning finds no entry and returns false.
uint64_t CoroutineScheduler::StartHandle(Coroutine::Handle handle, const Behaviour* owner) {
  const uint64_t id = nextId_++;
  routines_.push_back(Routine{id, handle, owner, false});
  Resume(routines_.size() - 1);
  Sweep();
  return id;
}

void CoroutineScheduler::Resume(size_t index) {
  // Resumes nest when a routine starts or awaits another, so the outer id is put back afterwards.
  const uint64_t outer = running_;
  running_ = routines_[index].id;
  // Copied out because the routine may start others and so reallocate routines_; no reference into
  // it is used after the resume.
  Coroutine::Handle handle = routines_[index].handle;
  handle.promise().wait = RoutineWait{};
  ++resuming_;
  handle.resume();
  --resuming_;
  running_ = outer;
}

const CoroutineScheduler::Routine* CoroutineScheduler::FindRoutine(uint64_t id) const {
  auto it = std::find_if(routines_.begin(), routines_.end(), [id](const Routine& r) { return r.id == id; });
  return it == routines_.end() ? nullptr : &*it;
}

void CoroutineScheduler::Stop(CoroutineHandle handle) {
  for (Routine& r : routines_) {
    // Only marked, as the routine may be the one executing. A child it awaits has its own entry
    // and runs on, whereas StopAll reaches the child through the shared owner.
    if (r.id == handle.id) r.stopped = true;
  }
  Sweep();
}

void CoroutineScheduler::StopAll(const Behaviour* owner) {
  for (Routine& r : routines_) {
    if (r.owner == owner) r.stopped = true;
  }
  Sweep();
}

bool CoroutineScheduler::IsRunning(CoroutineHandle handle) const {
  const Routine* r = FindRoutine(handle.id);
  return r && !r->stopped && !r->handle.done();
}

size_t CoroutineScheduler::runningCount() const {
  return static_cast<size_t>(std::count_if(routines_.begin(), routines_.end(),
                                           [](const Routine& r) { return !r.stopped && !r.handle.done(); }));
}

bool CoroutineScheduler::IsReady(const RoutineWait& wait, bool endOfFrame) const {
  if (endOfFrame) return wait.kind == RoutineWait::Kind::EndOfFrame;
  if (wait.frame >= Time::frameCount()) return false;  // never in the frame it suspended in
  switch (wait.kind) {
    case RoutineWait::Kind::None:
    case RoutineWait::Kind::NextFrame:
      return true;
    case RoutineWait::Kind::GameTime:
      return Time::time() + kTimeEpsilon >= wait.until;
    case RoutineWait::Kind::RealTime:
      return Time::unscaledTime() + kTimeEpsilon >= wait.until;
    case RoutineWait::Kind::Predicate:
      return !wait.predicate || wait.predicate();
    case RoutineWait::Kind::Routine:
      // A child stands after its parent in routines_, so when it ends on its own turn in a pass,
      // the parent has already been checked and resumes in a later one.
      return !IsRunning(CoroutineHandle{wait.routine});
    case RoutineWait::Kind::EndOfFrame:
      return false;
  }
  return false;
}

std::optional<double> CoroutineScheduler::WakeTime() const {
  std::optional<double> earliest;
  const auto consider = [&earliest](double at) { earliest = earliest ? std::min(*earliest, at) : at; };
  for (const Routine& r : routines_) {
    if (r.stopped || r.handle.done()) continue;
    const RoutineWait& wait = r.handle.promise().wait;
    switch (wait.kind) {
      case RoutineWait::Kind::GameTime:
        // Converts the game time left to real time: 2 s left at scale 0.5 and unscaled time 100
        // gives 104. At scale 0 the wait offers no wake time, which also avoids dividing by zero.
        if (Time::timeScale() > 0.f) consider(Time::unscaledTime() + (wait.until - Time::time()) / Time::timeScale());
        break;
      case RoutineWait::Kind::RealTime:
        consider(wait.until);
        break;
      case RoutineWait::Kind::Routine:
        break;  // the awaited routine's own wait decides
      case RoutineWait::Kind::None:
      case RoutineWait::Kind::NextFrame:
      case RoutineWait::Kind::Predicate:
      case RoutineWait::Kind::EndOfFrame:
        consider(Time::unscaledTime());
        break;
    }
  }
  return earliest;
}

void CoroutineScheduler::ResumeFrame() {
  // Routines started while resuming wait for the next pass, so only the ones present now count.
  const size_t count = routines_.size();
  for (size_t i = 0; i < count; ++i) {
    Routine& r = routines_[i];
    if (r.stopped || r.handle.done() || !IsReady(r.handle.promise().wait, false)) continue;
    // Sweep does nothing while a routine executes, so a resume can only append entries and i still
    // names the same routine afterwards.
    Resume(i);
  }
  Sweep();
}

void CoroutineScheduler::ResumeEndOfFrame() {
  // Counted once, as in ResumeFrame: a routine that awaits the end of the frame again during this
  // pass has had its turn and waits for the next pass.
  const size_t count = routines_.size();
  for (size_t i = 0; i < count; ++i) {
    Routine& r = routines_[i];
    if (r.stopped || r.handle.done() || !IsReady(r.handle.promise().wait, true)) continue;
    Resume(i);
  }
  Sweep();
}

void CoroutineScheduler::Sweep() {
  // A routine may stop itself or its owner while it runs; its frame is freed once it has suspended.
  if (resuming_ > 0) return;
  std::erase_if(routines_, [](Routine& r) {
    if (!r.stopped && !r.handle.done()) return false;
    r.handle.destroy();
    return true;
  });
}

}  // namespace engine
