#include "game/mechanisms/goal_banner.h"

#include <cmath>
#include <optional>

#include <snoot/delegate.h>
#include <snoot/engine.h>
#include <snoot/physics.h>
#include <snoot/render.h>
#include <snoot/scene.h>

#include "game/core/duration.h"
#include "game/level/goal_phrases.h"
#include "game/level/level_help.h"
#include "game/level/level_info_holder.h"
#include "game/mechanisms/monster_and_enemy_trigger_controller.h"

namespace Level {

namespace {
constexpr float kPointerAbove = 24;  // reference pixels between the top of the creature and the tip
constexpr float kBob = 16;           // reference pixels up and down
constexpr float kLowBannerY = 420;   // where the banner goes when the pointer needs its place

// A line of the phrase table on a label, looked up in the player's language when shown.
void ShowLine(snoot::UiText& label, const GoalLine& line) {
    if (line.forms.other)
        label.SetPluralText(line.forms, line.n);
    else
        label.SetText(line.text ? line.text : "");
}
}  // namespace

void GoalBanner::Describe(snoot::Fields<GoalBanner>& f) {
    f.Field("panel", &GoalBanner::panel, snoot::Required)
        .Field("goalText", &GoalBanner::goalText, snoot::Required)
        .Field("spareText", &GoalBanner::spareText)
        .Field("pointer", &GoalBanner::pointer)
        .Field("showSeconds", &GoalBanner::showSeconds);
}

void GoalBanner::OnEnable() {
    Hide();
    snoot::Scene& scene = GetEngine().GetScene();
    LevelInfoHolder* info = scene.FindFirstObjectOfType<LevelInfoHolder>();
    if (!info) return;  // no level is played
    _creature = nullptr;
    for (auto* c : scene.FindObjectsOfType<MonsterAndEnemyTriggerController>())
        if (c->heroType == OtherHeroTypes::Enemy) {
            _creature = snoot::Ref<snoot::GameObject>(&c->GetGameObject());
            break;
        }
    const bool pizza = info->levelType == LevelTypeEnum::Pizza;
    GoalLines lines = GoalFor(info->levelType, pizza ? info->PizzaTakeForWin : info->MontersKillForWin,
                              static_cast<bool>(_creature));
    if (goalText) {
        ShowLine(*goalText, lines.goal);
        // One line sits in the middle of the banner; with a second one, the two share it.
        snoot::Transform& t = goalText->GetTransform();
        snoot::Vec3 at = t.LocalPosition();
        if (!_goalLineY) _goalLineY = at.y;
        t.SetLocalPosition({at.x, lines.spare.Empty() ? 0 : *_goalLineY, at.z});
    }
    if (spareText) {
        ShowLine(*spareText, lines.spare);
        spareText->GetGameObject().SetActive(!lines.spare.Empty());
    }
    if (LevelHelp* help = scene.FindFirstObjectOfType<LevelHelp>())
        _helpLink = help->OnHelpShown.Subscribe(snoot::Bind<&GoalBanner::Show>(this));
    Show();
}

void GoalBanner::OnDisable() {
    _helpLink.Disconnect();
    Hide();
}

void GoalBanner::Show() {
    if (panel) panel->SetActive(true);
    if (pointer) pointer->SetActive(static_cast<bool>(_creature));
    _hide.Dispose();
    snoot::Ref<GoalBanner> self(this);
    _hide = GetEngine().GetTimers().After(
        Core::Extensions::sec(showSeconds),
        [self] {
            if (GoalBanner* b = self.Get()) b->Hide();
        },
        &GetGameObject());
    LateUpdate();
}

void GoalBanner::Hide() {
    _hide.Dispose();
    if (panel) panel->SetActive(false);
    if (pointer) pointer->SetActive(false);
}

void GoalBanner::LateUpdate() {
    snoot::GameObject* p = pointer.Get();
    snoot::GameObject* creature = _creature.Get();
    if (!p || !p->ActiveSelf()) return;
    snoot::Camera* camera = snoot::Camera::Main();
    if (!creature || !camera) {
        p->SetActive(false);
        return;
    }
    // The tip floats just over the creature's top, clear of it: the pointer must not hide what it shows.
    snoot::Vec3 top = creature->GetTransform().Position();
    if (auto* box = creature->GetComponent<snoot::BoxCollider>())
        top.y += box->Center().y + std::abs(box->Size().y * creature->GetTransform().LossyScale().y) / 2;
    snoot::Vec3 at = camera->WorldToScreenPoint(top);
    float bob = kBob * (1 + std::sin(static_cast<float>(GetEngine().GetTimers().Now()) * 6.0f));
    p->GetTransform().SetPosition({at.x, at.y + kPointerAbove + bob, 0});
    // A creature high on the screen would have its pointer over the banner: the banner then reads lower down.
    snoot::GameObject* board = panel.Get();
    auto* boardRect = board ? board->GetComponent<snoot::UiRect>() : nullptr;
    auto* pointerRect = p->GetComponent<snoot::UiRect>();
    if (!boardRect || !pointerRect) return;
    snoot::Vec3 place = board->GetTransform().Position();
    if (!_bannerY) _bannerY = place.y;
    // The pointer's reach over its bob, against the banner where the scene puts it.
    float low = pointerRect->Min().y - bob, high = pointerRect->Max().y + 2 * kBob - bob;
    float half = boardRect->size.y / 2;
    bool inTheWay = high > *_bannerY - half && low < *_bannerY + half;
    board->GetTransform().SetPosition({place.x, inTheWay ? kLowBannerY : *_bannerY, place.z});
}

}  // namespace Level
