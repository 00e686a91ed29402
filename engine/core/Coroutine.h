#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace engine {

class Behaviour;

// What a suspended routine waits for. Checked by the scheduler; nothing here blocks.
struct RoutineWait {
  enum class Kind { None, NextFrame, GameTime, RealTime, Predicate, EndOfFrame, Routine };
  Kind kind = Kind::None;
  double until = 0.0;
  std::function<bool()> predicate;
  uint64_t routine = 0;
  int frame = 0;  // the frame the routine suspended in
};

// Identifies a started routine, for StopCoroutine and for waiting on it.
struct CoroutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const CoroutineHandle&) const = default;
};

// The return type of a cooperative routine. Nothing runs until it is started on a behaviour
// (Behaviour::StartCoroutine) or awaited from another routine, which runs it as a child.
class Coroutine {
 public:
  struct promise_type {
    RoutineWait wait;
    Coroutine get_return_object() { return Coroutine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
    // Routine frames come from a pool: a routine per touched tile must not cost a heap allocation.
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size) noexcept;
  };
  using Handle = std::coroutine_handle<promise_type>;

  Coroutine(Coroutine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Coroutine& operator=(Coroutine&& other) noexcept;
  ~Coroutine();

  Handle Release() { return std::exchange(handle_, {}); }

  // `co_await Child()`: runs the child under the same owner and resumes when it ends.
  struct ChildAwaiter {
    Handle child;
    uint64_t id = 0;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}
  };
  ChildAwaiter operator co_await() && { return ChildAwaiter{Release()}; }

 private:
  explicit Coroutine(Handle handle) : handle_(handle) {}
  Handle handle_;
};

namespace detail {
// Shared by the awaitables: records the wait on the suspending routine's promise.
void Suspend(Coroutine::Handle routine, RoutineWait::Kind kind, double until = 0.0);
}  // namespace detail

// co_await NextFrame{}: resumes in the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Coroutine::Handle h) const { detail::Suspend(h, RoutineWait::Kind::NextFrame); }
  void await_resume() const noexcept {}
};

// co_await Seconds{2.f}: game time, follows the time scale.
struct Seconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Coroutine::Handle h) const;
  void await_resume() const noexcept {}
};

// co_await RealSeconds{1.f}: real time, ignores the time scale.
struct RealSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Coroutine::Handle h) const;
  void await_resume() const noexcept {}
};

// co_await Until{[&]{ return done; }}: checked once per frame from the next frame on.
struct Until {
  std::function<bool()> predicate;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Coroutine::Handle h);
  void await_resume() const noexcept {}
};

// co_await EndOfFrame{}: resumes after this frame has been drawn.
struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Coroutine::Handle h) const { detail::Suspend(h, RoutineWait::Kind::EndOfFrame); }
  void await_resume() const noexcept {}
};

// co_await handle: waits for an already started routine to end.
struct RoutineAwaiter {
  CoroutineHandle routine;
  bool await_ready() const noexcept;
  void await_suspend(Coroutine::Handle h) const;
  void await_resume() const noexcept {}
};
inline RoutineAwaiter operator co_await(CoroutineHandle handle) { return RoutineAwaiter{handle}; }

// Runs every routine of the engine. Owned by the engine; one per running engine.
class CoroutineScheduler {
 public:
  CoroutineScheduler();
  ~CoroutineScheduler();
  CoroutineScheduler(const CoroutineScheduler&) = delete;
  CoroutineScheduler& operator=(const CoroutineScheduler&) = delete;

  static CoroutineScheduler& Current();

  // Runs the routine up to its first wait. A null owner means the routine lives until it ends.
  CoroutineHandle Start(Coroutine routine, const Behaviour* owner);
  void Stop(CoroutineHandle handle);
  void StopAll(const Behaviour* owner);
  bool IsRunning(CoroutineHandle handle) const;
  size_t runningCount() const;

  // Resumes the routines whose waits are over; called once per frame after Update.
  void ResumeFrame();
  // Resumes the routines waiting for the end of this frame.
  void ResumeEndOfFrame();
  // The unscaled time by which some routine must be resumed, for a loop about to rest: the current
  // time while one waits for a frame or a condition (checked each frame), none when no routine
  // waits on time at all. A game-time wait follows the time scale; a stopped clock never ends it.
  std::optional<double> WakeTime() const;

 private:
  friend struct Coroutine::ChildAwaiter;
  struct Routine {
    uint64_t id;
    Coroutine::Handle handle;
    const Behaviour* owner;
    bool stopped;
  };

  uint64_t StartHandle(Coroutine::Handle handle, const Behaviour* owner);
  void Resume(size_t index);
  bool IsReady(const RoutineWait& wait, bool endOfFrame) const;
  void Sweep();
  const Routine* FindRoutine(uint64_t id) const;

  std::vector<Routine> routines_;
  uint64_t nextId_ = 1;
  uint64_t running_ = 0;
  int resuming_ = 0;
  CoroutineScheduler* previous_ = nullptr;
};

}  // namespace engine
