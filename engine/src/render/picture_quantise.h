// How the headless backend quantises a picture's linear map so that rasters can be reused: the map is split
// into rotation, scale, mirror and shear; the shown size is kept to a quarter pixel and the rotation to a
// quarter degree, so a raster is at most about half a pixel off the exact drawing.
#pragma once

#include <cstdint>

#include <snoot/draw_list.h>

namespace snoot::internal {

struct QuantisedMap {
    bool valid = false;    // false for a map that flattens the picture
    int32_t widthQ = 0;    // shown width of the box along its own x axis, quarter pixels
    int32_t heightQ = 0;   // shown height along its own y axis, quarter pixels
    int32_t angleQ = 0;    // 0..1439, quarter degrees (screen sense: from +x towards +y)
    int32_t mirrored = 0;  // 1 when the map flips orientation
    int32_t shearQ = 0;    // shear relative to the height, 1/256 steps
    Affine2 linear;        // the map rebuilt from the quantised values (no translation)
};

QuantisedMap QuantiseMap(const Affine2& map, Vec2 pictureSize);

}  // namespace snoot::internal
