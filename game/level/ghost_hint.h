// GhostHint: draws a GhostPath as a dotted line that grows from the dog at the recorded win's own pace,
// stays a moment once whole, then fades out. Play starts it again from the first dot (a second "?" shows it
// anew). Dots are spaced along the way the tip went; where the tip walked back along its own trail no new
// dot is laid. The level goes on playing underneath: the ghost is a drawing only, with no collider.
#pragma once

#include <vector>

#include <snoot/component.h>
#include <snoot/game_object.h>
#include <snoot/math.h>
#include <snoot/reflect.h>

#include "game/level/ghost_path.h"

namespace Level {

class GhostHint final : public snoot::Component {
    SNOOT_COMPONENT("Level.GhostHint")
  public:
    static constexpr float kSpacing = 0.22f;     // world units between dots
    static constexpr float kHoldSeconds = 1.0f;  // the whole line stays this long
    static constexpr float kFadeSeconds = 1.0f;

    const GhostPath* path = nullptr;
    int sortingOrder = 21;

    struct Dot {
        float at = 0;       // seconds after the start of the hint
        snoot::Vec2 local;  // relative to the level's root, as in the path
    };
    // The dots the path gives, in the order they appear.
    static std::vector<Dot> LayDots(const GhostPath& path);

    void Play();
    bool IsPlaying() const { return _playing; }
    float Elapsed() const;
    float Duration() const;  // growing, holding and fading
    float Alpha() const;     // of the dots now shown (1 while growing and holding)
    // The world positions of the dots now drawn, oldest first.
    std::vector<snoot::Vec3> DrawnPoints() const;

    static void Describe(snoot::Fields<GhostHint>& f) { f.Field("sortingOrder", &GhostHint::sortingOrder); }

  protected:
    void Update() override;

  private:
    void Build();
    void Show(float elapsed);

    std::vector<Dot> _dots;
    std::vector<snoot::Ref<snoot::GameObject>> _objects;
    bool _built = false;
    bool _playing = false;
    double _startedAt = 0;
};

}  // namespace Level
