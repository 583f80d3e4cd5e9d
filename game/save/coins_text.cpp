#include "game/save/coins_text.h"

#include <cmath>
#include <string>

#include <snoot/delegate.h>
#include <snoot/engine.h>

#include "game/save/coins_manager.h"
#include "game/save/number_format.h"

namespace Level {

void CoinsText::Start() {
    CoinsManager& wallet = *CoinsManager::Instance();
    // The wallet outlives most labels; a destroyed label must not be called again.
    _coinsLink = wallet.onCoinsCountUpdate.Subscribe(snoot::Bind<&CoinsText::UpdateText>(this));
    text->SetShownText(std::to_string(wallet.GetCoinsCount()));
    _shown = _target = wallet.GetCoinsCount();
}

void CoinsText::UpdateText(float value) {
    _target = value;
    if (countUpSeconds > 0 && value > _shown) {
        _from = _shown;
        _elapsed = 0;
        _counting = true;
        return;
    }
    _counting = false;
    Show(value);
}

void CoinsText::Update() {
    if (!_counting) return;
    _elapsed += GetEngine().GetTime().deltaTime;
    if (_elapsed >= countUpSeconds) {
        _counting = false;
        Show(static_cast<float>(_target));
        return;
    }
    // Eases out: quick at first, settling on the count, as a till's display does.
    const double k = _elapsed / countUpSeconds;
    Show(static_cast<float>(std::floor(_from + (_target - _from) * (1 - (1 - k) * (1 - k)))));
}

void CoinsText::Show(float value) {
    _shown = value;
    if (text) text->SetShownText(FormatSingleGeneral(value));
}

}  // namespace Level
