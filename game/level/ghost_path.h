// GhostPath: the way the nose tip went in a level's recorded win, as the "?" replays it — points [x, y, t]
// relative to the level's root, t in seconds from the win's first move, one wherever the tip had gone a few
// centimetres on since the last. A data asset written by `snoot ghosts` from a headless replay of the win;
// the game only reads it.
#pragma once

#include <string_view>
#include <vector>

#include <snoot/math.h>
#include <snoot/picture_fwd.h>
#include <snoot/reflect.h>

namespace Level {

struct GhostPath {
    static constexpr std::string_view kAssetKind = "data";
    static constexpr std::string_view kTypeName = "Level.GhostPath";

    std::vector<snoot::Vec3> points;      // x, y and the moment
    snoot::AssetRef<snoot::Picture> dot;  // one dot of the drawn line

    static void Describe(snoot::Fields<GhostPath>& f) {
        f.Field("points", &GhostPath::points, snoot::Required).Field("dot", &GhostPath::dot, snoot::Required);
    }
};

}  // namespace Level
