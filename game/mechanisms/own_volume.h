// The "react once" rule of the level's contact handlers: a handler that must react once switches off the box
// volume on its own object. Every contact of one physics step is delivered after that step, so a second
// contact of the same step still arrives after the volume went off; SwitchOffOwnVolume tells it apart.
#pragma once

#include <snoot/component.h>

namespace Level {

// Switches off the first box volume on the component's object. False when it was already off (this contact
// comes after the one that counted); true otherwise, also when the object has no volume at all.
bool SwitchOffOwnVolume(snoot::Component& handler);

// A killed or taken object: its picture is hidden at once and its scene object is destroyed 1.5 seconds
// later (a timer bound to the object's active life).
void HideAndRemoveLater(snoot::Component& handler, snoot::GameObject* picture);

}  // namespace Level
