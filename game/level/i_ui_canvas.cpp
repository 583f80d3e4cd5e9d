/*
 * Switches a screen's object and reports it only when shown, after the object was activated;
 * hiding emits nothing.
 */
#include "game/level/i_ui_canvas.h"

#include <string>

#include <snoot/game_object.h>
#include <snoot/services.h>

namespace Level {

void IUiCanvas::SetScreenShown(snoot::GameObject& screen, std::string_view screenName, bool state) {
    screen.SetActive(state);
    if (state) snoot::EmitEvent("screen", {{"name", std::string(screenName)}});
}

}  // namespace Level
