#include "game/level/tutorial_guide.h"

#include <algorithm>
#include <cmath>

#include <snoot/engine.h>
#include <snoot/game_object.h>

#include "game/level/game_play_menu.h"
#include "game/level/levels_controller.h"

namespace Level {

void TutorialGuide::Describe(snoot::Fields<TutorialGuide>& f) {
    f.Field("hand", &TutorialGuide::hand, snoot::Required)
        .Field("level", &TutorialGuide::level)
        .Field("dragFrom", &TutorialGuide::dragFrom)
        .Field("dragTo", &TutorialGuide::dragTo)
        .Field("period", &TutorialGuide::period);
}

void TutorialGuide::OnEnable() {
    _time = 0;
    snoot::Ref<LevelsController> levels = LevelsController::Instance();
    Show(levels && levels->CurrentLevelNumber() == level);
}

void TutorialGuide::OnDisable() {
    Show(false);
}

void TutorialGuide::Show(bool shown) {
    _showing = shown;
    // The gameplay screen owns the hand; it is asked, so one switch shows and hides it.
    if (GamePlayMenu* menu = GetGameObject().GetComponentInParent<GamePlayMenu>())
        menu->TutorialState(shown);
    else if (hand)
        hand->SetActive(shown);
    if (shown && hand) hand->GetTransform().SetPosition({dragFrom.x, dragFrom.y, 0});
}

void TutorialGuide::Update() {
    if (!_showing) return;
    auto* stick = GetGameObject().GetComponent<snoot::Joystick>();
    if (stick && stick->IsTouched()) {
        Show(false);
        return;
    }
    _time += static_cast<float>(GetEngine().GetTime().deltaTime);
    // Two thirds of the period drag, eased at both ends; the rest rests at the end of the drag.
    float phase = period > 0 ? std::fmod(_time, period) / period : 0;
    float k = std::min(1.0f, phase / 0.66f);
    k = k * k * (3 - 2 * k);
    snoot::Vec2 at = dragFrom + (dragTo - dragFrom) * k;
    if (hand) hand->GetTransform().SetPosition({at.x, at.y, 0});
}

}  // namespace Level
