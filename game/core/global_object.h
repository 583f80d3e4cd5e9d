// GlobalObject: marks one scene object as kept alive across scene loads. Only one lives at a time.
//
// Its creation step (Awake) either takes the kept slot and marks its object to survive later loads, or — when
// a live GlobalObject already holds the slot — destroys its own whole object (deferred to the end of the
// frame, as every destruction). Singletons registered on or under the kept object stay the rightful instances
// when a later scene brings copies (see Singleton).
#pragma once

#include <snoot/component.h>
#include <snoot/object.h>

namespace Core {

class GlobalObject final : public snoot::Component {
    SNOOT_COMPONENT("Core.GlobalObject")
  public:
    // The kept global object: empty at start, never cleared; it goes stale (tests false) once that object is
    // destroyed, and the next GlobalObject created takes the slot.
    static inline snoot::Ref<GlobalObject> instance;

  private:
    void Awake() override;
};

}  // namespace Core
