// CameraFocus: on a level larger than the screen. Before its first frame it hands `target` to the main
// camera's CameraFollower (adding one with `lerpFactor` when the camera has none) and zooms to `fieldOfView`
// over `duration`; when the level goes away it takes the target back, puts the camera at its default position
// and zooms back to the field of view the camera had before. With groundInView the camera, following its
// target, never looks lower than the default view does (the level's ground stays at the screen's bottom).
#pragma once

#include <snoot/component.h>
#include <snoot/game_object.h>
#include <snoot/reflect.h>

namespace Level {

class CameraFollower;

class CameraFocus final : public snoot::Component {
    SNOOT_COMPONENT("Level.CameraFocus")
  public:
    snoot::Ref<snoot::GameObject> target;  // e.g. the nose tip; empty: only the zoom applies
    float fieldOfView = 60;
    float duration = 0.5f;
    float lerpFactor = 0.1f;  // used only for a follower this component had to add
    bool groundInView = false;

    CameraFollower* Follower() const { return _follower.Get(); }

    static void Describe(snoot::Fields<CameraFocus>& f);

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    snoot::Ref<CameraFollower> _follower;
    float _previousFieldOfView = 60;
};

}  // namespace Level
