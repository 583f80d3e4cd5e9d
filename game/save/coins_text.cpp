#include "game/save/coins_text.h"

#include <string>

#include <snoot/delegate.h>

#include "game/level/levels_controller.h"
#include "game/save/coins_manager.h"
#include "game/save/number_format.h"

namespace Level {

void CoinsText::Start() {
    CoinsManager& wallet = *CoinsManager::Instance();
    wallet.onCoinsCountUpdate.Subscribe(snoot::Bind<&CoinsText::UpdateText>(this));
    _subscribed = true;
    text->SetText(std::to_string(wallet.GetCoinsCount()));
}

void CoinsText::OnDestroy() {
    // The wallet outlives most labels; a destroyed label must not be called again.
    if (_subscribed && CoinsManager::InstanceIsNotNull())
        CoinsManager::Instance()->onCoinsCountUpdate.Unsubscribe(snoot::Bind<&CoinsText::UpdateText>(this));
}

void CoinsText::UpdateText(float value) {
    if (text) text->SetText(FormatSingleGeneral(value));
}

void LevelText::OnEnable() {
    text->SetText("Level " + std::to_string(LevelsController::Instance()->CurrentLevelNumber() + 1));
}

}  // namespace Level
