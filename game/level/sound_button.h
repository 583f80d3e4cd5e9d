// SoundButton: the main menu's sound switch button. A click flips GlobalSoundManager's switch and swaps the
// button's background and icon pictures; it plays no click sound of its own. Sits on the object with the
// button's UiButton, which it listens to.
#pragma once

#include <vector>

#include <snoot/connection.h>
#include <snoot/picture_fwd.h>
#include <snoot/reflect.h>
#include <snoot/ui.h>

namespace Level {

class GlobalSoundManager;

class SoundButton final : public snoot::Component {
    SNOOT_COMPONENT("Level.SoundButton")
  public:
    snoot::AssetRef<snoot::Picture> onSpriteBg;
    snoot::AssetRef<snoot::Picture> offSpriteBg;
    snoot::AssetRef<snoot::Picture> onSpriteIcon;
    snoot::AssetRef<snoot::Picture> offSpriteIcon;
    snoot::Ref<snoot::UiImage> bgImage;
    snoot::Ref<snoot::UiImage> iconImage;

    void OnClick();

    static void Describe(snoot::Fields<SoundButton>& f);

  protected:
    void Awake() override;
    void OnEnable() override;

  private:
    std::vector<snoot::ScopedConnection> _links;  // the clicks it handles, ended with it
    void ShowState();

    snoot::Ref<GlobalSoundManager> _globalSoundManager;
    snoot::Ref<snoot::UiButton> _button;
};

}  // namespace Level
