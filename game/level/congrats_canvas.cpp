/*
 * Connects the two buttons to their actions once, in Awake, and keeps the connections for the life
 * of the component. Showing and hiding goes through the shared screen helper.
 */
#include "game/level/congrats_canvas.h"

#include <snoot/delegate.h>
#include <snoot/services.h>

#include "game/level/button_binding.h"
#include "game/level/global_sound_manager.h"
#include "game/level/levels_controller.h"

namespace Level {

void CongratsCanvas::Describe(snoot::Fields<CongratsCanvas>& f) {
    f.Field("groupUrl", &CongratsCanvas::groupUrl, snoot::Required)
        .Field("resetButton", &CongratsCanvas::resetButton)
        .Field("groupButton", &CongratsCanvas::groupButton);
}

void CongratsCanvas::Awake() {
    _links.push_back(BindClick(resetButton, snoot::Bind<&CongratsCanvas::ResetLevels>(this)));
    _links.push_back(BindClick(groupButton, snoot::Bind<&CongratsCanvas::GoToGroup>(this)));
}

void CongratsCanvas::EnableState(bool state) {
    SetScreenShown(GetGameObject(), "CongratsCanvas", state);
}

void CongratsCanvas::ResetLevels() {
    // PlayClick tolerates a scene without a sound manager, while the reset below needs a
    // LevelsController to be present.
    PlayClick();
    LevelsController::Instance()->ResetLevels();
}

void CongratsCanvas::GoToGroup() {
    PlayClick();
    snoot::OpenUrl(groupUrl);
}

}  // namespace Level
