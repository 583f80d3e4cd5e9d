/*
 * Carries a transform's position or scale, or a float behind callbacks, from a start to an end
 * value over time. Each tween is a shared TweenState whose two closures hide the type of the
 * value, so Advance and Kill treat them alike. The start is read at the first Advance, not at
 * creation, which leaves time to set the ease and callback through the returned handle. Finished
 * tweens are only flagged, and Advance sweeps them out at its end.
 */
#include <snoot/tweens.h>

#include <algorithm>

#include <snoot/game_object.h>

namespace snoot {

// Values of t outside 0 to 1 are clamped. OutQuad starts fast and slows down: at t = 0.5 it gives
// 1 - 0.5 * 0.5 = 0.75.
float ApplyEase(Ease ease, float t) {
    t = Clamp01(t);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::OutQuad:
            return 1.0f - (1.0f - t) * (1.0f - t);
    }
    return t;
}

namespace internal {
struct TweenState {
    // Reads the start (on the first update) and writes the eased value; false when the target is gone.
    std::function<bool()> captureStart;
    std::function<bool(float)> apply;
    std::function<void()> onComplete;
    // Only compared by address in KillTarget and not dereferenced here; null means the tween
    // belongs to no group.
    const void* target = nullptr;
    float duration = 0;
    float elapsed = 0;
    Ease ease = kDefaultEase;
    bool started = false;
    bool done = false;
};
}  // namespace internal

using internal::TweenState;

// Returns the handle itself so calls can be chained; on an empty handle it does nothing.
TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (_state) _state->ease = ease;
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> done) {
    if (_state) _state->onComplete = std::move(done);
    return *this;
}

void TweenHandle::Kill(bool complete) {
    if (!_state || _state->done) return;
    // Set before the callback, so a Kill made from inside onComplete returns at once.
    _state->done = true;
    if (complete) {
        // A tween killed before its first update has no start value yet, and apply interpolates
        // from it.
        if (!_state->started) _state->captureStart();
        _state->apply(1.0f);
        if (_state->onComplete) _state->onComplete();
    }
}

bool TweenHandle::IsActive() const {
    return _state && !_state->done;
}

Tweens::Tweens() = default;
Tweens::~Tweens() = default;

TweenHandle Tweens::Add(std::shared_ptr<TweenState> s) {
    _tweens.push_back(s);
    return TweenHandle(std::move(s));
}

namespace {
// Tweens run on float seconds, the precision their callers work in.
float Span(Seconds duration) {
    return static_cast<float>(duration.count());
}

template <class Get, class Set>
std::shared_ptr<TweenState> MakeVecTween(Transform& t, Vec3 end, float seconds, const void* target, Get get,
                                         Set set) {
    auto s = std::make_shared<TweenState>();
    // A Ref instead of a plain reference lets each closure notice that the object has gone and
    // return false, which ends the tween in Advance.
    Ref<GameObject> object(&t.GetGameObject());
    // Shared by both closures: what captureStart writes is what apply reads, however often the
    // functions are copied.
    auto start = std::make_shared<Vec3>();
    s->captureStart = [object, start, get] {
        GameObject* o = object.Get();
        if (!o) return false;
        *start = get(o->GetTransform());
        return true;
    };
    s->apply = [object, start, end, set](float k) {
        GameObject* o = object.Get();
        if (!o) return false;
        set(o->GetTransform(), Vec3::Lerp(*start, end, k));
        return true;
    };
    s->duration = seconds;
    s->target = target;
    return s;
}
}  // namespace

// Works in world space: the position is set in world terms at each update, so a moving parent does
// not shift the path.
TweenHandle Tweens::Move(Transform& t, Vec3 end, Seconds duration, const void* target) {
    return Add(MakeVecTween(
        t, end, Span(duration), target, [](Transform& x) { return x.Position(); },
        [](Transform& x, Vec3 v) { x.SetPosition(v); }));
}

TweenHandle Tweens::MoveLocal(Transform& t, Vec3 end, Seconds duration, const void* target) {
    return Add(MakeVecTween(
        t, end, Span(duration), target, [](Transform& x) { return x.LocalPosition(); },
        [](Transform& x, Vec3 v) { x.SetLocalPosition(v); }));
}

TweenHandle Tweens::Scale(Transform& t, Vec3 end, Seconds duration, const void* target) {
    return Add(MakeVecTween(
        t, end, Span(duration), target, [](Transform& x) { return x.LocalScale(); },
        [](Transform& x, Vec3 v) { x.SetLocalScale(v); }));
}

TweenHandle Tweens::Float(std::function<float()> get, std::function<void(float)> set, float end,
                          Seconds duration, const void* target) {
    const float seconds = Span(duration);
    auto s = std::make_shared<TweenState>();
    auto start = std::make_shared<float>(0.0f);
    s->captureStart = [get, start] {
        *start = get();
        return true;
    };
    s->apply = [set, start, end](float k) {
        set(Lerp(*start, end, k));
        return true;
    };
    s->duration = seconds;
    s->target = target;
    return Add(s);
}

int Tweens::KillTarget(const void* target, bool complete) {
    int n = 0;
    // Walks a copy of the list, since a completion callback may add tweens and make the member
    // vector reallocate. A null target matches nothing.
    for (auto& s : std::vector<std::shared_ptr<TweenState>>(_tweens))
        if (!s->done && s->target == target && target) {
            TweenHandle(s).Kill(complete);
            ++n;
        }
    return n;
}

void Tweens::Advance(float dt) {
    // Tweens made by completion callbacks start on the next advance.
    size_t count = _tweens.size();
    for (size_t i = 0; i < count; ++i) {
        // Holding its own pointer keeps the state alive if a callback grows the vector.
        std::shared_ptr<TweenState> s = _tweens[i];
        if (s->done) continue;
        if (!s->started) {
            s->started = true;
            if (!s->captureStart()) {
                s->done = true;
                continue;
            }
        }
        s->elapsed += dt;
        // A duration of zero or less finishes on the first advance, which also avoids dividing by
        // it.
        bool finished = s->duration <= 0 || s->elapsed >= s->duration;
        // The last step passes exactly 1, so overshooting time does not overshoot the value. With
        // duration 0.5 and 0.25 elapsed, OutQuad passes 0.75.
        float k = finished ? 1.0f : ApplyEase(s->ease, s->elapsed / s->duration);
        if (!s->apply(k)) {
            s->done = true;
            continue;
        }
        if (finished) {
            // Flagged before the callback, so the handle already reads inactive there.
            s->done = true;
            if (s->onComplete) s->onComplete();
        }
    }
    // Removal waits until after the loop, which walks the list by index.
    _tweens.erase(std::remove_if(_tweens.begin(), _tweens.end(), [](auto& s) { return s->done; }),
                  _tweens.end());
}

size_t Tweens::ActiveCount() const {
    return static_cast<size_t>(
        std::count_if(_tweens.begin(), _tweens.end(), [](auto& s) { return !s->done; }));
}

// Tweens stop where they are, without onComplete; the flag tells handles still held elsewhere.
void Tweens::Clear() {
    for (auto& s : _tweens) s->done = true;
    _tweens.clear();
}

}  // namespace snoot
