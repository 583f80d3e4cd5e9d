/*
 * Holds a body still until the rope's OnRodDestroy event, whose handler EnableLuke hands it back
 * to physics.
 */
#include "game/mechanisms/luke_and_rope_controll.h"

#include <snoot/delegate.h>
#include "game/mechanisms/rope_trigger.h"

namespace Level {

void LukeAndRopeControll::Start() {
    // A kinematic body ignores gravity and forces. This comes before the rope lookup, so the body
    // is held even when no rope is set.
    if (snoot::Rigidbody* body = lukeRigid.Get()) body->SetKinematic(true);
    if (RopeTrigger* rope = _ropeTrigger.Get())
        _links.push_back(rope->OnRodDestroy.Subscribe(snoot::Bind<&LukeAndRopeControll::EnableLuke>(this)));
}

void LukeAndRopeControll::EnableLuke() {
    if (snoot::Rigidbody* body = lukeRigid.Get()) body->SetKinematic(false);
}

void LukeAndRopeControll::Describe(snoot::Fields<LukeAndRopeControll>& f) {
    f.Field("_ropeTrigger", &LukeAndRopeControll::_ropeTrigger)
        .Field("lukeRigid", &LukeAndRopeControll::lukeRigid, snoot::Required);
}

}  // namespace Level
