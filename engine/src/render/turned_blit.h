// TurnedBlit: draws a cached picture raster turned by any angle onto a frame, for pictures that keep
// turning (a swinging part, a spinning wheel): one raster per scale serves every angle instead of one
// rasterisation per quarter degree. Each frame pixel takes the bilinear sample of the raster at the pixel's
// centre mapped back into it, as a GPU draws a turned texture.
#pragma once

#include <cstdint>
#include <vector>

#include <snoot/draw_list.h>

#include "render/pixels.h"

namespace snoot::internal {

// A raster kept for turned drawing: premultiplied ARGB with a clear pixel of border all round, so every
// bilinear tap near the edge reads inside it.
struct TurnableRaster {
    std::vector<uint32_t> argb;  // (width + 2) x (height + 2), premultiplied
    int width = 0, height = 0;   // of the raster without its border
};

// Straight ARGB8888 pixels (as rasterised) -> a turnable raster.
TurnableRaster MakeTurnable(const uint32_t* straight, int width, int height);

// Draws `raster` onto the straight ARGB8888 rows of `frame` (`pitch` bytes apart) within `clip`:
// `toRaster` maps a frame point to raster pixel coordinates (raster pixel (i, j) covers [i, i + 1) x
// [j, j + 1)). The sample is scaled by `tint` (0..255 per channel, straight) and blended as SDL blends a
// straight-alpha blit: colour = source + frame colour * (1 - source alpha), the same for alpha.
void DrawTurned(const TurnableRaster& raster, const Affine2& toRaster, PixelRect clip, uint8_t* frame,
                int pitch, const uint8_t tint[4]);

}  // namespace snoot::internal
