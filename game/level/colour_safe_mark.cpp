/*
 * Polls the player's colour-safe setting every frame, so a change made during play reaches the
 * mark without an event.
 */
#include "game/level/colour_safe_mark.h"

#include <snoot/game_object.h>

#include "game/level/player_settings.h"

namespace Level {

bool ColourSafeOn() {
    return PlayerSettings::InstanceIsNotNull() && PlayerSettings::Instance()->ColourSafe.Value();
}

void ColourSafeMark::Show() {
    auto* picture = GetGameObject().GetComponent<snoot::SpriteRenderer>();
    const bool on = ColourSafeOn();
    // Touches the renderer only on a change.
    if (picture && picture->Enabled() != on) picture->SetEnabled(on);
}

}  // namespace Level
