// SkinProgressBar: the bonus-skin bar on the win panel. Each time it becomes active (once per won level) it
// makes sure a bonus skin is chosen — one drawn at random from the skins still Close, kept in the progress
// record as BonusSkinId — counts one win in LevelsForSkinUnlock and redraws: the fill, the percentage
// ("20%"), the preview of the bonus skin. When the count equals winsForActivateBonus exactly, the reward
// window opens. When no skin is left Close the bar hides itself (the count still advances).
#pragma once

#include <snoot/reflect.h>
#include <snoot/skeleton.h>
#include <snoot/ui.h>

#include "game/skins/wear_skin.h"

namespace Level {
class SavesController;
}

namespace Skins {

class SkinsShopController;

class SkinProgressBar final : public snoot::Component {
    SNOOT_COMPONENT("Skins.SkinProgressBar")
  public:
    snoot::Ref<snoot::UiImage> fillImage;
    snoot::Ref<snoot::UiText> procentageText;
    float winsForActivateBonus = 5;
    snoot::Ref<snoot::GameObject> rewardWindow;
    snoot::Ref<snoot::SkeletonGraphic> skin;

    // Draws a new bonus skin when none is chosen or the chosen one is no longer Close, then SetInfo.
    void InitializeBonus();
    // Counts one activation and redraws.
    void SetInfo();
    // Restarts the count (SetInfo makes it 1 at once) and redraws.
    void ResetInfo();

    static void Describe(snoot::Fields<SkinProgressBar>& f);

  protected:
    void OnEnable() override;

  private:
    void TakeControllers();

    snoot::Ref<Level::SavesController> _savesController;
    snoot::Ref<SkinsShopController> _skinsShopController;
};

}  // namespace Skins
