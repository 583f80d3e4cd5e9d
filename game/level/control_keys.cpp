/*
 * Compares the restart and hint keys with the frame before and turns a fresh press into a click on
 * the matching button.
 */
#include "game/level/control_keys.h"

#include <snoot/engine.h>
#include <snoot/game_object.h>
#include <snoot/input.h>

#include "game/level/controls.h"

namespace Level {

void ControlKeys::Describe(snoot::Fields<ControlKeys>& f) {
    f.Field("restartButton", &ControlKeys::restartButton).Field("hintButton", &ControlKeys::hintButton);
}

namespace {
// True on the frame the key goes down.
bool WentDown(snoot::Key key, bool& wasHeld) {
    const bool held = snoot::GetKey(key);
    const bool down = held && !wasHeld;
    wasHeld = held;
    return down;
}

void Press(const snoot::Ref<snoot::UiButton>& button) {
    if (button && button->GetGameObject().ActiveInHierarchy()) button->Click();
}
}  // namespace

void ControlKeys::Update() {
    // Both keys are sampled before the pause check, so a key that goes down during a pause and is
    // still held afterwards is not taken for a new press.
    const bool restart = WentDown(kRestartKey, _restartWasHeld);
    const bool hint = WentDown(kHintKey, _hintWasHeld);
    if (GetEngine().IsPaused()) return;
    if (restart) Press(restartButton);
    if (hint) Press(hintButton);
}

}  // namespace Level
