// BlastFade: the drawn starburst of a bomb's blast lasts as long as the blast's sparks. Its picture is as
// opaque as the youngest live spark and hidden once the sparks are gone (a blast set off again shows again);
// the blast's volume is left as it is. Without sparks it fades over fadeTime seconds from its showing.
#pragma once

#include <snoot/reflect.h>
#include <snoot/render.h>

namespace Level {

class BlastFade final : public snoot::Component {
    SNOOT_COMPONENT("Level.BlastFade")
  public:
    snoot::Ref<snoot::ParticleEffect> particle;
    snoot::Ref<snoot::SpriteRenderer> picture;
    float fadeTime = 0.8f;

    static void Describe(snoot::Fields<BlastFade>& f);

  protected:
    void OnEnable() override;
    void LateUpdate() override;

  private:
    float _shown = 0;  // seconds since showing, for a blast without sparks
};

}  // namespace Level
