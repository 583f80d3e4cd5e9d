/*
 * Runs callbacks after a delay in seconds, at a repeating period, or after a number of frames.
 * Each timer is a shared TimerState, held by a queue here and by the returned handle, so disposing
 * only sets a flag that Advance checks before calling. Timed entries sit in a heap ordered by due
 * time, frame entries in a plain list. Advance takes the absolute time, and each call counts as
 * one frame.
 */
#include <snoot/timers.h>

#include <algorithm>

#include <snoot/game_object.h>

namespace snoot {

namespace internal {
struct TimerState {
    std::function<void()> tick;
    double due = 0;
    double period = 0;  // seconds; > 0 repeats
    bool repeating = false;
    int framesLeft = 0;
    uint64_t sequence = 0;
    bool disposed = false;
    bool bound = false;
    Ref<GameObject> boundTo;
    // The object's count when the timer was made. An object switched off and on again between two
    // checks looks active, but its count has moved, so the timer still ends.
    unsigned boundDeactivations = 0;

    // A bound timer lives only while its object stays active in the hierarchy without interruption.
    bool Alive() {
        if (disposed) return false;
        if (bound) {
            GameObject* o = boundTo.Get();
            if (!o || !o->ActiveInHierarchy() || o->DeactivationCount() != boundDeactivations)
                disposed = true;
        }
        return !disposed;
    }
};
}  // namespace internal

using internal::TimerState;

void TimerHandle::Dispose() {
    if (_state) _state->disposed = true;
}

bool TimerHandle::IsActive() const {
    return _state && _state->Alive();
}

Timers::Timers() = default;
Timers::~Timers() = default;

namespace {
// The standard heap keeps its greatest element in front, so ordering by "later" brings up the
// earliest timer. Equal due times run in the order they were pushed.
bool Later(const std::shared_ptr<TimerState>& a, const std::shared_ptr<TimerState>& b) {
    return a->due != b->due ? a->due > b->due : a->sequence > b->sequence;
}
std::shared_ptr<TimerState> MakeState(std::function<void()> tick, const GameObject* boundTo) {
    auto s = std::make_shared<TimerState>();
    s->tick = std::move(tick);
    if (boundTo) {
        s->bound = true;
        s->boundTo = const_cast<GameObject*>(boundTo);
        s->boundDeactivations = boundTo->DeactivationCount();
        // A timer bound to an inactive object is dead from the start and does not wait for it to
        // become active.
        if (!boundTo->ActiveInHierarchy()) s->disposed = true;
    }
    return s;
}
}  // namespace

void Timers::Push(std::shared_ptr<TimerState> s) {
    s->sequence = _sequence++;
    _heap.push_back(std::move(s));
    std::push_heap(_heap.begin(), _heap.end(), Later);
}

TimerHandle Timers::After(Seconds delay, std::function<void()> tick, const GameObject* boundTo) {
    auto s = MakeState(std::move(tick), boundTo);
    s->due = _now + delay.count();
    Push(s);
    return TimerHandle(s);
}

TimerHandle Timers::Every(Seconds period, std::function<void()> tick, const GameObject* boundTo) {
    auto s = MakeState(std::move(tick), boundTo);
    s->repeating = true;
    s->period = period.count();
    // A period of zero would stay due forever in the loop of Advance, so such timers run once per
    // frame instead.
    if (s->period <= 0) {
        s->framesLeft = 1;
        _frames.push_back(s);
    } else {
        s->due = _now + s->period;
        Push(s);
    }
    return TimerHandle(s);
}

TimerHandle Timers::AfterFrames(int frames, std::function<void()> tick, const GameObject* boundTo) {
    auto s = MakeState(std::move(tick), boundTo);
    s->framesLeft = frames < 1 ? 1 : frames;
    _frames.push_back(s);
    return TimerHandle(s);
}

void Timers::Advance(double now) {
    _now = now;
    while (!_heap.empty() && _heap.front()->due <= now + 1e-9) {
        std::pop_heap(_heap.begin(), _heap.end(), Later);
        std::shared_ptr<TimerState> s = std::move(_heap.back());
        _heap.pop_back();
        if (!s->Alive()) continue;
        if (s->repeating) {
            // Counting from the old due time keeps the rhythm after a long frame: due at 1.0 with
            // period 0.5, an advance to 2.2 ticks three times and leaves 2.5 as the next.
            s->due += s->period;
            Push(s);
        } else {
            // Set before the tick, so a one-shot's handle already reads inactive inside its own
            // callback.
            s->disposed = true;
        }
        s->tick();
    }
    // Frame timers: counted once per frame; those made during this pass wait for the next frame.
    std::vector<std::shared_ptr<TimerState>> frames;
    // Swapping empties the member list, so callbacks can add timers without disturbing this loop.
    frames.swap(_frames);
    for (auto& s : frames) {
        if (!s->Alive()) continue;
        if (--s->framesLeft > 0) {
            _frames.push_back(s);
            continue;
        }
        if (s->repeating) {
            s->framesLeft = 1;
            _frames.push_back(s);
        } else {
            s->disposed = true;
        }
        s->tick();
    }
}

size_t Timers::PendingCount() const {
    size_t n = 0;
    for (auto& s : _heap) n += s->disposed ? 0 : 1;
    for (auto& s : _frames) n += s->disposed ? 0 : 1;
    return n;
}

void Timers::Clear() {
    // Handles may outlive the queues, so each state is flagged before it is dropped.
    for (auto& s : _heap) s->disposed = true;
    for (auto& s : _frames) s->disposed = true;
    _heap.clear();
    _frames.clear();
}

}  // namespace snoot
