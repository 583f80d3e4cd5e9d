/*
 * Lays lines of dots from rods to the devices they move, then shows or hides each line as a whole.
 * OnEnable finds the devices in the scene and Add builds one Link for each rod and device pair.
 * LateUpdate asks Shown about each link every frame. Dot positions are set once, so a line does
 * not follow a device that moves later.
 */
#include "game/mechanisms/rod_links.h"

#include <cmath>

#include <snoot/engine.h>
#include <snoot/physics.h>
#include <snoot/render.h>
#include <snoot/scene.h>

#include "game/level/level_info_holder.h"
#include "game/mechanisms/dog_fall_controller.h"
#include "game/mechanisms/lazer_controller.h"
#include "game/mechanisms/move_platform_controller.h"
#include "game/mechanisms/move_spikes_controller.h"
#include "game/mechanisms/rod_trigger_controller.h"

namespace Level {

namespace {
bool OnScreen(const snoot::GameObject& o) {
    snoot::Camera* camera = snoot::Camera::Main();
    // With no main camera the rod counts as visible.
    if (!camera) return true;
    snoot::Vec3 at = camera->WorldToScreenPoint(o.GetTransform().Position());
    // z must be positive because a point behind the camera can still project inside the screen's
    // width and height.
    return at.z > 0 && at.x >= 0 && at.x <= snoot::kReferenceWidth && at.y >= 0 &&
           at.y <= snoot::kReferenceHeight;
}
}  // namespace

void RodLinks::Describe(snoot::Fields<RodLinks>& f) {
    f.Field("dot", &RodLinks::dot, snoot::Required).Field("sortingOrder", &RodLinks::sortingOrder);
}

bool RodLinks::Shown(const Link& link) {
    const RodTriggerController* rod = link.rod.Get();
    if (!rod || !link.device) return false;
    // A pulled rod has switched its volume off: what it moved has moved, the line has told its story.
    auto* volume = rod->GetGameObject().GetComponent<snoot::BoxCollider>();
    return rod->GetGameObject().ActiveInHierarchy() && volume && volume->Enabled() &&
           OnScreen(rod->GetGameObject());
}

void RodLinks::OnEnable() {
    _links.clear();
    snoot::Scene& scene = GetEngine().GetScene();
    LevelInfoHolder* level = scene.FindFirstObjectOfType<LevelInfoHolder>();
    if (!level) return;
    // The holder is a child of the level's object, so the dots are removed together with the
    // level.
    snoot::GameObject* holder = scene.CreateObject("RodLinks", &level->GetGameObject());
    // Passing true also finds devices that are switched off, such as a laser waiting for its rod.
    for (auto* d : scene.FindObjectsOfType<MovePlatformController>(true))
        Add(d->platformRodTriggerController.Get(), d->GetGameObject(), *holder);
    for (auto* d : scene.FindObjectsOfType<MoveSpikesController>(true))
        Add(d->thisRodTrigger.Get(), d->GetGameObject(), *holder);
    for (auto* d : scene.FindObjectsOfType<LazerController>(true))
        Add(d->platformRodTriggerController.Get(), d->GetGameObject(), *holder);
    for (auto* d : scene.FindObjectsOfType<DogFallController>(true))
        if (snoot::GameObject* dog = d->dog.Get()) Add(d->rodTriggerController.Get(), *dog, *holder);
    // New dots get their right state at once instead of waiting for the next LateUpdate.
    LateUpdate();
}

void RodLinks::OnDisable() {
    _links.clear();  // the dots go with the level
}

void RodLinks::Add(RodTriggerController* rod, snoot::GameObject& device, snoot::GameObject& holder) {
    if (!rod) return;
    Link link{snoot::Ref<RodTriggerController>(rod), snoot::Ref<snoot::GameObject>(&device), {}};
    snoot::Vec3 from = rod->GetTransform().Position(), to = device.GetTransform().Position();
    float dx = to.x - from.x, dy = to.y - from.y, length = std::hypot(dx, dy);
    snoot::Scene& scene = GetEngine().GetScene();
    // A line of length 2 gets dots at 0.45, 0.75, 1.05 and 1.35, as the limit is 1.55. Below 0.9
    // the loop does not run at all, so the division by length never meets zero.
    for (float s = kClear; s <= length - kClear; s += kSpacing) {
        snoot::GameObject* o = scene.CreateObject("LinkDot", &holder);
        o->GetTransform().SetPosition({from.x + dx * s / length, from.y + dy * s / length, 0});
        auto* sprite = o->AddComponent<snoot::SpriteRenderer>();
        sprite->sprite = dot;
        sprite->sortingOrder = sortingOrder;
        link.dots.emplace_back(o);
    }
    // A link too short for dots is stored too, so Links() still lists the pair.
    _links.push_back(std::move(link));
}

void RodLinks::LateUpdate() {
    for (const Link& link : _links) {
        // Worked out once per link, so its dots switch together; SetActive is called only on a
        // change.
        bool shown = Shown(link);
        for (const auto& d : link.dots)
            if (d && d->ActiveSelf() != shown) d->SetActive(shown);
    }
}

}  // namespace Level
