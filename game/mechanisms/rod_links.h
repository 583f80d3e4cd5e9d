// RodLinks: shows what each rod moves. As a level starts (the gameplay screen shown) it lays a dotted line
// from every rod to each device that answers it — a platform, spikes, a laser, the dog's fall — and shows a
// rod's lines while that rod is on the screen and not yet pulled. The dots belong to the level (they go with
// it) and have no collider.
#pragma once

#include <vector>

#include <snoot/game_object.h>
#include <snoot/picture_fwd.h>
#include <snoot/reflect.h>

namespace Level {

class RodTriggerController;

class RodLinks final : public snoot::Component {
    SNOOT_COMPONENT("Level.RodLinks")
  public:
    static constexpr float kSpacing = 0.3f;  // world units between dots
    static constexpr float kClear = 0.45f;   // no dots this near either end, over the rod and the device

    snoot::AssetRef<snoot::Picture> dot;
    int sortingOrder = 19;

    struct Link {
        snoot::Ref<RodTriggerController> rod;
        snoot::Ref<snoot::GameObject> device;
        std::vector<snoot::Ref<snoot::GameObject>> dots;
    };
    const std::vector<Link>& Links() const { return _links; }
    // Whether the link's dots are drawn now.
    static bool Shown(const Link& link);

    static void Describe(snoot::Fields<RodLinks>& f);

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

  private:
    void Add(RodTriggerController* rod, snoot::GameObject& device, snoot::GameObject& holder);
    std::vector<Link> _links;
};

}  // namespace Level
