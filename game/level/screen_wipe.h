// ScreenWipe: the short dip to dark between two levels played one after another (Restart, Next). Cover()
// hides the screen at once behind its cover; Reveal() fades the cover out over fadeTime seconds, so the new
// level shows through from its first frame. It only draws: input and the screens underneath go on as before.
#pragma once

#include <snoot/reflect.h>
#include <snoot/ui.h>

namespace Level {

class ScreenWipe final : public snoot::Component {
    SNOOT_COMPONENT("Level.ScreenWipe")
  public:
    snoot::Ref<snoot::UiImage> cover;  // a full-screen picture on an object of its own, inactive while unused
    float fadeTime = 0.3f;

    void Cover();
    void Reveal();
    // 1 while covered, falling to 0 as the fade runs; 0 when nothing is covered.
    float Opacity() const { return _opacity; }

    static void Describe(snoot::Fields<ScreenWipe>& f);

  protected:
    void Update() override;

  private:
    void Show(float opacity);
    float _opacity = 0;
    bool _revealing = false;
};

}  // namespace Level
