/*
 * Draws a picture raster through an affine map by working backwards: each frame pixel looks up its
 * place in the raster, so no frame pixel inside the shape is left as a hole. MakeTurnable prepares
 * the raster, premultiplied and with a clear border, and DrawTurned can then take the same raster
 * with a different map on each draw. Row by row it solves which pixels can land in the raster,
 * steps through them in fixed point, and hands four neighbouring pixels to Bilinear before tinting
 * and blending.
 */
#include "render/turned_blit.h"

#include <algorithm>
#include <cmath>

namespace snoot::internal {

TurnableRaster MakeTurnable(const uint32_t* straight, int width, int height) {
    TurnableRaster r;
    r.width = width;
    r.height = height;
    const int stride = width + 2;
    // The zero fill is the clear border. A 3 x 2 raster gets a stride of 5 and 20 words, and its
    // pixel (0, 0) lands at index 6.
    r.argb.assign(static_cast<size_t>(stride) * (height + 2), 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint32_t p = straight[static_cast<size_t>(y) * width + x];
            r.argb[static_cast<size_t>(y + 1) * stride + x + 1] =
                Premultiply(static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8),
                            static_cast<uint8_t>(p), static_cast<uint8_t>(p >> 24));
        }
    return r;
}

namespace {

// Bilinear blend of four premultiplied pixels with weights in 1/256ths (fx, fy in 0..256); two channels
// of a word at a time.
uint32_t Bilinear(uint32_t p00, uint32_t p10, uint32_t p01, uint32_t p11, uint32_t fx, uint32_t fy) {
    // The weights sum to 256, so a channel peaks at 255 * 256 and cannot carry into its neighbour.
    // 200 and 100 with f = 64 give (200 * 192 + 100 * 64) >> 8 = 175.
    auto lerp = [](uint32_t a, uint32_t b, uint32_t f) {
        uint32_t rb = (((a & 0x00ff00ffu) * (256 - f) + (b & 0x00ff00ffu) * f) >> 8) & 0x00ff00ffu;
        uint32_t ag = ((((a >> 8) & 0x00ff00ffu) * (256 - f) + ((b >> 8) & 0x00ff00ffu) * f)) & 0xff00ff00u;
        return rb | ag;
    };
    return lerp(lerp(p00, p10, fx), lerp(p01, p11, fx), fy);
}

}  // namespace

// `clip` must already lie inside the frame, since rows and columns are addressed straight from it.
void DrawTurned(const TurnableRaster& raster, const Affine2& toRaster, PixelRect clip, uint8_t* frame,
                int pitch, const uint8_t tint[4]) {
    if (raster.width <= 0 || raster.height <= 0 || clip.w <= 0 || clip.h <= 0) return;
    const int stride = raster.width + 2;
    // Sample coordinates in the bordered raster, 16.16 fixed point, at a frame pixel's centre: the taps are
    // the pixels whose centres surround it.
    constexpr float kOne = 65536.0f;
    const float du = toRaster.a, dv = toRaster.b;
    const float limitU = float(raster.width + 1), limitV = float(raster.height + 1);
    const bool tinted = (tint[0] & tint[1] & tint[2] & tint[3]) != 255;
    for (int y = clip.y; y < clip.y + clip.h; ++y) {
        // Where this row's centres fall in the raster, and the run of them that lands inside it.
        Vec2 start = toRaster.Apply({clip.x + 0.5f, y + 0.5f});
        float u0 = start.x + 0.5f, v0 = start.y + 0.5f;  // + 1 for the border, - 0.5 for pixel centres
        float lo = 0, hi = float(clip.w);
        // Cuts lo..hi to the steps x for which 0 <= at + step * x < limit. A near-zero step keeps
        // or empties the whole run without dividing.
        auto narrow = [&](float at, float step, float limit) {
            if (std::fabs(step) < 1e-9f) {
                if (at < 0 || at >= limit) hi = lo;
                return;
            }
            float a = (0 - at) / step, b = (limit - at) / step;
            if (a > b) std::swap(a, b);
            lo = std::max(lo, a);
            hi = std::min(hi, b);
        };
        narrow(u0, du, limitU);
        narrow(v0, dv, limitV);
        if (!(hi > lo)) continue;
        // One spare pixel on each side absorbs float rounding; the tests inside the loop decide
        // exactly. lo = 3.4 and hi = 9.2 give 2 up to 11, if the clip allows.
        int x0 = std::max(0, static_cast<int>(std::floor(lo)) - 1);
        int x1 = std::min(clip.w, static_cast<int>(std::ceil(hi)) + 1);
        auto* row = reinterpret_cast<uint32_t*>(frame + static_cast<size_t>(y) * pitch) + clip.x;
        auto u = static_cast<int64_t>(std::llround((u0 + du * x0) * kOne));
        auto v = static_cast<int64_t>(std::llround((v0 + dv * x0) * kOne));
        const auto su = static_cast<int64_t>(std::llround(du * kOne)),
                   sv = static_cast<int64_t>(std::llround(dv * kOne));
        for (int x = x0; x < x1; ++x, u += su, v += sv) {
            if (u < 0 || v < 0) continue;
            auto iu = static_cast<int>(u >> 16), iv = static_cast<int>(v >> 16);
            // iu may equal the width: its right tap is then column width + 1, the border.
            if (iu > raster.width || iv > raster.height) continue;
            const uint32_t* p = raster.argb.data() + static_cast<size_t>(iv) * stride + iu;
            uint32_t p00 = p[0], p10 = p[1], p01 = p[stride], p11 = p[stride + 1];
            if ((p00 | p10 | p01 | p11) == 0) continue;
            // The top eight bits of the fraction are the weight: u = 1.75 is 114688, giving iu = 1
            // and fx = 192.
            auto fx = static_cast<uint32_t>((u >> 8) & 0xff), fy = static_cast<uint32_t>((v >> 8) & 0xff);
            uint32_t s = Bilinear(p00, p10, p01, p11, fx, fy);
            uint32_t sa = s >> 24, sr = (s >> 16) & 0xff, sg = (s >> 8) & 0xff, sb = s & 0xff;
            if (tinted) {
                // A tint scales the straight colour and the alpha: premultiplied, every channel by both.
                sr = sr * tint[0] / 255 * tint[3] / 255;
                sg = sg * tint[1] / 255 * tint[3] / 255;
                sb = sb * tint[2] / 255 * tint[3] / 255;
                sa = sa * tint[3] / 255;
            }
            if (sa == 0) continue;
            // Half red (sa = sr = 128) over opaque blue keeps 127 parts of the frame: red 128,
            // blue 127, alpha 255.
            uint32_t d = row[x], keep = 255 - sa;
            uint32_t dr = (d >> 16) & 0xff, dg = (d >> 8) & 0xff, db = d & 0xff, da = d >> 24;
            dr = std::min<uint32_t>(255, sr + dr * keep / 255);
            dg = std::min<uint32_t>(255, sg + dg * keep / 255);
            db = std::min<uint32_t>(255, sb + db * keep / 255);
            da = std::min<uint32_t>(255, sa + da * keep / 255);
            row[x] = (da << 24) | (dr << 16) | (dg << 8) | db;
        }
    }
}

}  // namespace snoot::internal
