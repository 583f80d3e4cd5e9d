#include "game/save/coins_text.h"

#include <string>

#include <snoot/delegate.h>

#include "game/level/levels_controller.h"
#include "game/save/coins_manager.h"
#include "game/save/number_format.h"

namespace Level {

void CoinsText::Start() {
    CoinsManager& wallet = *CoinsManager::Instance();
    // The wallet outlives most labels; a destroyed label must not be called again.
    _coinsLink = wallet.onCoinsCountUpdate.Subscribe(snoot::Bind<&CoinsText::UpdateText>(this));
    text->SetText(std::to_string(wallet.GetCoinsCount()));
}

void CoinsText::UpdateText(float value) {
    if (text) text->SetText(FormatSingleGeneral(value));
}

void LevelText::OnEnable() {
    text->SetText("Level " + std::to_string(LevelsController::Instance()->CurrentLevelNumber() + 1));
}

}  // namespace Level
