// BeyondViewEdge: keeps a world object as far beyond one side of the main camera's view as it was placed
// beyond that side of the reference screen. A marker where something comes into view or leaves it (a cloud's
// way across the sky) then still lies out of sight on a wider screen; on the reference it stays where it was
// put.
#pragma once

#include <snoot/component.h>
#include <snoot/reflect.h>

namespace snoot {

class BeyondViewEdge final : public Component {
    SNOOT_COMPONENT("Engine.BeyondViewEdge")
  public:
    int side = 1;  // 1: the right side, -1: the left

    static void Describe(Fields<BeyondViewEdge>& f);

  protected:
    void Awake() override;
    void LateUpdate() override;

  private:
    void Place();
    float _placedShift = 0;  // world units the object has been moved out by
};

}  // namespace snoot
