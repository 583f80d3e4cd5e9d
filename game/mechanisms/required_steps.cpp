/*
 * Records which of a level's named steps have been taken, and keeps each one taken once it has
 * been seen so. Start turns the five reference lists into _watched, and Look then matches devices
 * to entries purely by position. Look runs at Start, in FixedUpdate and again inside Steps, so a
 * caller gets the state of that moment.
 */
#include "game/mechanisms/required_steps.h"

#include <snoot/game_object.h>
#include <snoot/physics.h>

#include "game/mechanisms/box_gloves_trigger.h"
#include "game/mechanisms/chest_trigger_controller.h"
#include "game/mechanisms/destroy_trigger.h"
#include "game/mechanisms/rod_trigger_controller.h"
#include "game/mechanisms/rope_trigger.h"

namespace Level {

namespace {

// A device's state as it stands now. A cut rope and a broken box are gone; a pulled rod has switched its
// volume off; taken gloves have gone inactive; an opened chest says so.
bool Pulled(const snoot::Ref<RodTriggerController>& rod) {
    // A missing rod counts as not pulled, and so does a rod without a box volume.
    RodTriggerController* r = rod.Get();
    if (!r) return false;
    snoot::BoxCollider* volume = r->GetGameObject().GetComponent<snoot::BoxCollider>();
    return volume && !volume->Enabled();
}
// Null counts as done, because a destroyed rope or box leaves nothing to ask; a requested
// destruction counts before the object is really gone.
bool Gone(const snoot::Component* c) {
    return !c || c->GetGameObject().IsDestroyRequested();
}
bool Taken(const snoot::Ref<BoxGlovesTrigger>& gloves) {
    BoxGlovesTrigger* g = gloves.Get();
    return !g || !g->GetGameObject().ActiveSelf();
}

// Builds "rope Left cut" from the kind, the object's name and the verb, or "rope (none) cut" for
// an empty reference.
template <class T>
std::string NameOf(const snoot::Ref<T>& ref, const char* kind, const char* done) {
    T* t = ref.Get();
    return std::string(kind) + " " + (t ? t->GetGameObject().Name() : std::string("(none)")) + " " + done;
}

}  // namespace

void RequiredSteps::Describe(snoot::Fields<RequiredSteps>& f) {
    f.Field("rodsPulled", &RequiredSteps::rodsPulled)
        .Field("ropesCut", &RequiredSteps::ropesCut)
        .Field("glovesTaken", &RequiredSteps::glovesTaken)
        .Field("chestsOpened", &RequiredSteps::chestsOpened)
        .Field("boxesBroken", &RequiredSteps::boxesBroken);
}

void RequiredSteps::Start() {
    // Names are taken now, while the devices still exist.
    _watched.clear();
    for (auto& r : rodsPulled) _watched.push_back({NameOf(r, "rod", "pulled")});
    for (auto& r : ropesCut) _watched.push_back({NameOf(r, "rope", "cut")});
    for (auto& g : glovesTaken) _watched.push_back({NameOf(g, "gloves", "taken")});
    for (auto& c : chestsOpened) _watched.push_back({NameOf(c, "chest", "opened")});
    for (auto& b : boxesBroken) _watched.push_back({NameOf(b, "box", "broken")});
    Look();
}

void RequiredSteps::FixedUpdate() {
    Look();
}

void RequiredSteps::Look() {
    if (_watched.empty()) return;
    size_t i = 0;
    // Walks _watched in step with the loops below, which must keep Start's order: with two rods
    // and one rope, the rope is index 2. The bound check covers lists that have grown since Start.
    auto mark = [&](bool now) {
        if (i < _watched.size()) _watched[i].taken = _watched[i].taken || now;
        ++i;
    };
    for (auto& r : rodsPulled) mark(Pulled(r));
    for (auto& r : ropesCut) mark(Gone(r.Get()));
    for (auto& g : glovesTaken) mark(Taken(g));
    for (auto& c : chestsOpened) mark(c && c->IsOpened());
    for (auto& b : boxesBroken) mark(Gone(b.Get()));
}

std::vector<RequiredSteps::Step> RequiredSteps::Steps() {
    Look();
    std::vector<Step> out;
    for (auto& w : _watched) out.push_back(Step{w.name, w.taken});
    return out;
}

}  // namespace Level
