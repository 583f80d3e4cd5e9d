/*
 * Writes the label on each enable; CurrentLevelNumber counts from 0, so index 4 reads "Level 5".
 */
#include "game/level/level_text.h"

#include <string>

#include "game/level/levels_controller.h"

namespace Level {

void LevelText::OnEnable() {
    text->SetText(snoot::N_("Level {0}"),
                  {std::to_string(LevelsController::Instance()->CurrentLevelNumber() + 1)});
}

}  // namespace Level
