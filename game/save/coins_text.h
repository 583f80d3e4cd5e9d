// CoinsText: a coin label. Before its first frame it shows the wallet's count as a whole number and listens
// to every announcement after that, shown in the general format of a single-precision number (so 10 000 000
// and above appear as "1E+07"). Its listening ends with it.
//
// With countUpSeconds above 0 a rise is counted up to over that time (coins arriving are seen to arrive); a
// fall (coins spent) shows at once. With 0 every announcement shows at once.
#pragma once

#include <snoot/connection.h>
#include <snoot/reflect.h>
#include <snoot/ui.h>

namespace Level {

class CoinsText final : public snoot::Component {
    SNOOT_COMPONENT("Level.CoinsText")
  public:
    snoot::Ref<snoot::UiText> text;
    float countUpSeconds = 0;

    static void Describe(snoot::Fields<CoinsText>& f) {
        f.Field("text", &CoinsText::text, snoot::Required)
            .Field("countUpSeconds", &CoinsText::countUpSeconds);
    }

  protected:
    void Start() override;
    void Update() override;

  private:
    void UpdateText(float value);
    void Show(float value);
    snoot::ScopedConnection _coinsLink;
    double _shown = 0, _from = 0, _target = 0;
    float _elapsed = 0;
    bool _counting = false;
};

}  // namespace Level
