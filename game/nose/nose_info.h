// NoseInfo: one recorded point of the nose's trail — where the tip was and how it was turned.
// A plain value owned by the trail list of LineRenderDrawer.
#pragma once

#include <snoot/math.h>

namespace Level {

struct NoseInfo {
    snoot::Vec3 NosePos{};       // world position of the tip
    snoot::Quat NoseRotation{};  // rotation recorded with the point

    NoseInfo() = default;
    NoseInfo(snoot::Vec3 pos, snoot::Quat rot) : NosePos(pos), NoseRotation(rot) {}
};

}  // namespace Level
