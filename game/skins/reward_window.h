// RewardWindow: the window the bonus-skin bar opens at its threshold, showing the bonus skin. Its close
// button (RewardCloseButton) offers the skin in the shop for an advert (BuyingForAd, no selection event),
// restarts the bar's count and hides the window. There are no adverts in this game, so the reward button
// (RewardButton) grants the bonus skin at once: bought and worn, the count restarted, the window hidden.
#pragma once

#include <vector>

#include <snoot/connection.h>
#include <snoot/reflect.h>
#include <snoot/skeleton.h>
#include <snoot/ui.h>

#include "game/skins/wear_skin.h"

namespace Skins {

class SkinProgressBar;

class RewardWindow final : public snoot::Component {
    SNOOT_COMPONENT("Skins.RewardWindow")
  public:
    snoot::Ref<SkinProgressBar> skinProgressBar;
    snoot::Ref<snoot::SkeletonGraphic> skin;
    snoot::Ref<snoot::UiButton> rewardButton;
    snoot::Ref<snoot::UiButton> closeButton;

    void OnRewardClick();
    void OnCloseClick();
    void Reward(int obj);

    static void Describe(snoot::Fields<RewardWindow>& f);

  protected:
    void Awake() override;
    void OnEnable() override;

  private:
    std::vector<snoot::ScopedConnection> _links;  // the clicks it handles, ended with it
};

}  // namespace Skins
