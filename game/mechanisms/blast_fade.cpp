/*
 * Sets the opacity of a blast's picture every frame, from its sparks if it has any, otherwise from
 * a clock that OnEnable restarts.
 */
#include "game/mechanisms/blast_fade.h"

#include <algorithm>

#include <snoot/engine.h>

namespace Level {

void BlastFade::Describe(snoot::Fields<BlastFade>& f) {
    f.Field("particle", &BlastFade::particle)
        .Field("picture", &BlastFade::picture, snoot::Required)
        .Field("fadeTime", &BlastFade::fadeTime);
}

void BlastFade::OnEnable() {
    _shown = 0;
}

void BlastFade::LateUpdate() {
    snoot::SpriteRenderer* sprite = picture.Get();
    if (!sprite) return;
    float alpha = 0;
    if (snoot::ParticleEffect* sparks = particle.Get()) {
        float life = sparks->lifetime > 0 ? sparks->lifetime : 1;
        // With a lifetime of 0.8, sparks aged 0.2 and 0.6 give 0.75 and 0.25, so alpha is 0.75.
        // With no sparks it stays 0 and the picture is hidden.
        for (const auto& p : sparks->Particles()) alpha = std::max(alpha, 1 - p.age / life);
    } else {
        _shown += static_cast<float>(GetEngine().GetTime().deltaTime);
        // A fadeTime of zero or less hides the picture at the first update.
        alpha = fadeTime > 0 ? 1 - _shown / fadeTime : 0;
    }
    sprite->color.a = std::clamp(alpha, 0.0f, 1.0f);
    sprite->SetEnabled(alpha > 0);
}

}  // namespace Level
