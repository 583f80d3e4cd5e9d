// SkinPreview: the skin a shop preview should wear, kept on it. A preview that wakes after its skin was set
// (its object shown for the first time after the skin was chosen) starts again from its initial skin, so the
// owner re-applies the skin before every frame is drawn; a skin name that is empty means "keep what it
// wears".
#pragma once

#include <string>

#include <snoot/object.h>
#include <snoot/skeleton.h>

namespace Skins {

class SkinPreview {
  public:
    // Sets the skin now (an empty name changes nothing) and remembers it.
    void Show(const snoot::Ref<snoot::SkeletonGraphic>& preview, const std::string& skinName) {
        if (skinName.empty()) return;
        _skinName = skinName;
        if (preview) preview->SetSkin(skinName);
    }
    // Puts the remembered skin back if the preview lost it; call from LateUpdate.
    void Keep(const snoot::Ref<snoot::SkeletonGraphic>& preview) const {
        if (preview && !_skinName.empty() && preview->SkinName() != _skinName) preview->SetSkin(_skinName);
    }

  private:
    std::string _skinName;
};

}  // namespace Skins
