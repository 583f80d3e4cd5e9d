/*
 * Sets the hint line's visibility at start and reveals it for a while on request.
 */
#include "game/level/level_help.h"

#include <snoot/engine.h>

#include "game/core/duration.h"

namespace Level {

void LevelHelp::Start() {
    if (HelpLine) HelpLine->SetActive(itsPermanent);
}

void LevelHelp::EnableHelp() {
    if (!HelpLine) return;
    HelpLine->SetActive(true);
    // The timer captures this copy and checks it again, since the line may be gone by then.
    snoot::Ref<snoot::GameObject> line = HelpLine;
    GetEngine().GetTimers().After(
        Core::Extensions::sec(helpTime),
        [line] {
            if (line) line->SetActive(false);
        },
        &GetGameObject());
}

}  // namespace Level
