#include "game/mechanisms/luke_and_rope_controll.h"

#include "game/mechanisms/bind_alive.h"
#include "game/mechanisms/rope_trigger.h"

namespace Level {

void LukeAndRopeControll::Start() {
    if (snoot::Rigidbody* body = lukeRigid.Get()) body->SetKinematic(true);
    if (RopeTrigger* rope = _ropeTrigger.Get())
        rope->OnRodDestroy.Subscribe(BindAlive<&LukeAndRopeControll::EnableLuke>(this));
}

void LukeAndRopeControll::EnableLuke() {
    if (snoot::Rigidbody* body = lukeRigid.Get()) body->SetKinematic(false);
}

void LukeAndRopeControll::Describe(snoot::Fields<LukeAndRopeControll>& f) {
    f.Field("_ropeTrigger", &LukeAndRopeControll::_ropeTrigger)
        .Field("lukeRigid", &LukeAndRopeControll::lukeRigid, snoot::Required);
}

}  // namespace Level
