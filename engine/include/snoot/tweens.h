// Tweens: move (world position), scale (local scale) and float values over a duration.
//
// The end value is fixed when the tween is made; the start value is read on its first update. Ease is linear
// or the default ease-out quadratic. Tweens advance in step 6 of the frame; a finished tween writes its end
// value, then its completion callback runs. Kill stops a tween without completing it (no end value, no
// callback); KillTarget kills every tween of a target (the component that owns them). A tween whose object
// was destroyed ends silently. Two tweens on one property both write; the one updated last wins.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <snoot/math.h>
#include <snoot/object.h>
#include <snoot/seconds.h>

namespace snoot {

class Transform;

enum class Ease { Linear, OutQuad };
inline constexpr Ease kDefaultEase = Ease::OutQuad;
float ApplyEase(Ease ease, float t);

namespace internal {
struct TweenState;
}

class TweenHandle {
  public:
    TweenHandle() = default;
    explicit TweenHandle(std::shared_ptr<internal::TweenState> s) : _state(std::move(s)) {}
    TweenHandle& SetEase(Ease ease);
    TweenHandle& OnComplete(std::function<void()> done);
    // Stops the tween; with complete it first jumps to the end and runs its completion callback.
    void Kill(bool complete = false);
    bool IsActive() const;

  private:
    std::shared_ptr<internal::TweenState> _state;
};

class Tweens {
  public:
    Tweens();
    ~Tweens();

    TweenHandle Move(Transform& transform, Vec3 endWorldPosition, Seconds duration,
                     const void* target = nullptr);
    TweenHandle MoveLocal(Transform& transform, Vec3 endLocalPosition, Seconds duration,
                          const void* target = nullptr);
    TweenHandle Scale(Transform& transform, Vec3 endLocalScale, Seconds duration,
                      const void* target = nullptr);
    TweenHandle Float(std::function<float()> get, std::function<void(float)> set, float end, Seconds duration,
                      const void* target = nullptr);

    // Kills every tween made with this target; returns how many.
    int KillTarget(const void* target, bool complete = false);
    size_t ActiveCount() const;
    void Clear();

  private:
    friend class Engine;
    // Step 6 of the frame; the engine calls it.
    void Advance(float dt);

    TweenHandle Add(std::shared_ptr<internal::TweenState> s);
    std::vector<std::shared_ptr<internal::TweenState>> _tweens;
};

}  // namespace snoot
