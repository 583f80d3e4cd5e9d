// DecorViewController: a picture in the scene (a UI image, or a sprite of the level background) that shows
// the selected item of its group. Whenever it becomes active it subscribes to
// DecorShopController::OnCellSelected and refreshes; every selection refreshes it again. While nothing of the
// group is selected the picture keeps what it has in the scene. It unsubscribes when it becomes inactive, so
// activations do not pile up handlers.
#pragma once

#include <snoot/connection.h>
#include <snoot/reflect.h>
#include <snoot/render.h>
#include <snoot/ui.h>

#include "game/decor/decor_group_so.h"

namespace Decor {

class DecorViewController final : public snoot::Component {
    SNOOT_COMPONENT("Decor.DecorViewController")
  public:
    snoot::AssetRef<DecorGroupSo> _decorGroupSo;
    snoot::Ref<snoot::UiImage> image;
    // The world form of the view: a sprite of the level background.
    snoot::Ref<snoot::SpriteRenderer> sprite;

    void UpdateView();
    const DecorSo* CurrentDecor() const { return _currentDecor; }

    static void Describe(snoot::Fields<DecorViewController>& f);

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    snoot::ScopedConnection _link;  // the shop's selection, while enabled
    const DecorSo* _currentDecor = nullptr;
};

}  // namespace Decor
