#pragma once
// Routines: C++20 coroutines started on a component. A routine runs at once up
// to its first wait, then the engine resumes it when the wait is over:
//
//     engine::Routine Blink() {
//         while (true) { Toggle(); co_await engine::WaitSeconds(0.5f); }
//     }
//     StartRoutine(Blink());

#include <coroutine>
#include <functional>
#include <memory>

namespace engine {

class Component;

struct Wait {
    enum class Kind { None, NextFrame, EndOfFrame, PhysicsStep, Seconds, RealSeconds, Until, Routine };
    Kind kind = Kind::None;
    double seconds = 0.0;          // for Seconds / RealSeconds, the length asked for
    std::function<bool()> until;   // for Until
    std::shared_ptr<struct RoutineState> other;  // for Routine
};

struct RoutinePromise;

// The coroutine object a routine function returns; hand it to StartRoutine.
class Routine {
public:
    using promise_type = RoutinePromise;
    explicit Routine(std::coroutine_handle<RoutinePromise> h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&&) = delete;
    Routine(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    std::coroutine_handle<RoutinePromise> Release() {
        auto h = handle_;
        handle_ = {};
        return h;
    }

private:
    std::coroutine_handle<RoutinePromise> handle_;
};

struct RoutinePromise {
    Wait wait;
    Routine get_return_object() { return Routine(std::coroutine_handle<RoutinePromise>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
};

// The engine's record of one running routine.
struct RoutineState {
    std::coroutine_handle<RoutinePromise> handle;
    Component* owner = nullptr;
    bool finished = false;
    double resumeAt = 0.0;        // scaled or real time, for timed waits
    long long suspendedFrame = 0; // NextFrame resumes on a later frame only
    ~RoutineState();
};

// A handle that stops a routine; reads as not running once it ends.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> s) : state_(std::move(s)) {}
    bool IsRunning() const;
    void Stop();
    // Waiting on a handle resumes when that routine ends.
    struct Awaiter;
    std::shared_ptr<RoutineState> Lock() const { return state_.lock(); }

private:
    std::weak_ptr<RoutineState> state_;
};

struct WaitAwaiter {
    Wait w;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<RoutinePromise> h) { h.promise().wait = std::move(w); }
    void await_resume() const noexcept {}
};

inline WaitAwaiter MakeWait(Wait::Kind kind, double seconds = 0.0) {
    WaitAwaiter a;
    a.w.kind = kind;
    a.w.seconds = seconds;
    return a;
}
inline WaitAwaiter NextFrame() { return MakeWait(Wait::Kind::NextFrame); }
inline WaitAwaiter EndOfFrame() { return MakeWait(Wait::Kind::EndOfFrame); }
inline WaitAwaiter NextPhysicsStep() { return MakeWait(Wait::Kind::PhysicsStep); }
// Seconds of scaled time (never ends while the time scale is 0).
inline WaitAwaiter WaitSeconds(double s) { return MakeWait(Wait::Kind::Seconds, s); }
// Seconds of real time, unaffected by pause.
inline WaitAwaiter WaitRealSeconds(double s) { return MakeWait(Wait::Kind::RealSeconds, s); }
// Resumes on the first frame the condition holds (checked once a frame).
inline WaitAwaiter WaitUntil(std::function<bool()> cond) {
    WaitAwaiter a = MakeWait(Wait::Kind::Until);
    a.w.until = std::move(cond);
    return a;
}
inline WaitAwaiter WaitFor(const RoutineHandle& h) {
    WaitAwaiter a = MakeWait(Wait::Kind::Routine);
    a.w.other = h.Lock();
    return a;
}

}  // namespace engine
