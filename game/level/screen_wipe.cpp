/*
 * Hides the screen behind a cover and fades it out: Cover makes it opaque at once, Reveal lets
 * Update lower the opacity, and at zero the cover's object is deactivated.
 */
#include "game/level/screen_wipe.h"

#include <algorithm>

#include <snoot/engine.h>
#include <snoot/game_object.h>

namespace Level {

void ScreenWipe::Describe(snoot::Fields<ScreenWipe>& f) {
    f.Field("cover", &ScreenWipe::cover, snoot::Required).Field("fadeTime", &ScreenWipe::fadeTime);
}

void ScreenWipe::Cover() {
    _revealing = false;
    Show(1);
}

void ScreenWipe::Reveal() {
    if (_opacity > 0) _revealing = true;
}

void ScreenWipe::Update() {
    if (!_revealing) return;
    // With a fadeTime of 0.5, a 0.1-second frame takes off 0.2; a fadeTime of zero or less clears
    // the cover in one frame.
    float step = fadeTime > 0 ? GetEngine().GetTime().deltaTime / fadeTime : 1;
    Show(std::max(0.0f, _opacity - step));
    if (_opacity <= 0) _revealing = false;
}

void ScreenWipe::Show(float opacity) {
    _opacity = opacity;
    if (!cover) return;
    cover->color.a = opacity;
    cover->GetGameObject().SetActive(opacity > 0);
}

}  // namespace Level
