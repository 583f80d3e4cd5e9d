// ScreenEdge: marks the invisible fence along the screen's edges that turns the nose back. It is there for
// the nose alone: level things that react to what they run into (a falling bomb) pass it by.
#pragma once

#include <snoot/component.h>
#include <snoot/reflect.h>

namespace Level {

class ScreenEdge final : public snoot::Component {
    SNOOT_COMPONENT("Level.ScreenEdge")
  public:
    static void Describe(snoot::Fields<ScreenEdge>&) {}
};

}  // namespace Level
