// Timers: one-shot, repeating and frame-count timers on the game clock, optionally bound to an object.
//
// Time-based timers fire in step 5 of the frame, once per elapsed period and in time order, so a repeating
// timer catches up within one long frame and nothing depends on the frame rate. A timer bound to an object
// stops for good as soon as that object stops being active in the hierarchy (even if it is activated again
// before the timer is due) or is destroyed. Every timer returns a handle; Dispose stops it. Callbacks run on
// the main thread; a callback may create or dispose timers.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <snoot/object.h>
#include <snoot/seconds.h>

namespace snoot {

class GameObject;

namespace internal {
struct TimerState;
}

class TimerHandle {
  public:
    TimerHandle() = default;
    explicit TimerHandle(std::shared_ptr<internal::TimerState> s) : _state(std::move(s)) {}
    void Dispose();
    // True while the timer may still fire.
    bool IsActive() const;

  private:
    std::shared_ptr<internal::TimerState> _state;
};

class Timers {
  public:
    Timers();
    ~Timers();

    TimerHandle After(Seconds delay, std::function<void()> tick, const GameObject* boundTo = nullptr);
    // First tick one period after now. A period of 0 or less ticks once per frame.
    TimerHandle Every(Seconds period, std::function<void()> tick, const GameObject* boundTo = nullptr);
    TimerHandle AfterFrames(int frames, std::function<void()> tick, const GameObject* boundTo = nullptr);

    // The clock the timers read, in seconds; set by the engine at the start of every frame.
    double Now() const { return _now; }
    size_t PendingCount() const;
    void Clear();

  private:
    friend class Engine;
    void SetNow(double now) { _now = now; }
    // Fires the time-based timers due by `now`, then counts one frame for the frame timers (step 5 of the
    // frame; the engine calls it).
    void Advance(double now);

    struct Entry;
    void Push(std::shared_ptr<internal::TimerState> s);

    double _now = 0;
    uint64_t _sequence = 0;
    std::vector<std::shared_ptr<internal::TimerState>> _heap;    // time-based, min-heap on (due, sequence)
    std::vector<std::shared_ptr<internal::TimerState>> _frames;  // frame-count timers
};

}  // namespace snoot
