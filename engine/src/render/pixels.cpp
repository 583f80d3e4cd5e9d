#include "render/pixels.h"

#include <cstring>

namespace snoot::internal {

namespace {

bool Opaque(uint32_t argb) {
    return argb >> 24 == 255;
}

// Grows a run along one axis through the centre, then the band of whole runs along the other axis.
// `at(u, v)` reads the pixel u along the run, v across it.
template <class At>
PixelRect GrowFromCentre(int runLength, int across, At at, bool runIsRow) {
    int cu = runLength / 2, cv = across / 2;
    if (!Opaque(at(cu, cv))) return {};
    int u0 = cu, u1 = cu + 1;
    while (u0 > 0 && Opaque(at(u0 - 1, cv))) --u0;
    while (u1 < runLength && Opaque(at(u1, cv))) ++u1;
    auto whole = [&](int v) {
        for (int u = u0; u < u1; ++u)
            if (!Opaque(at(u, v))) return false;
        return true;
    };
    int v0 = cv, v1 = cv + 1;
    while (v0 > 0 && whole(v0 - 1)) --v0;
    while (v1 < across && whole(v1)) ++v1;
    if (runIsRow) return {u0, v0, u1 - u0, v1 - v0};
    return {v0, u0, v1 - v0, u1 - u0};
}

}  // namespace

PixelRect OpaqueInterior(const uint32_t* argb, int width, int height) {
    if (width <= 0 || height <= 0) return {};
    auto px = [&](int x, int y) { return argb[static_cast<size_t>(y) * width + x]; };
    PixelRect across = GrowFromCentre(
        width, height, [&](int u, int v) { return px(u, v); }, true);
    PixelRect down = GrowFromCentre(
        height, width, [&](int u, int v) { return px(v, u); }, false);
    return long(across.w) * across.h >= long(down.w) * down.h ? across : down;
}

void UnpremultiplyRows(const uint8_t* src, int srcStride, uint8_t* dst, int dstStride, int width,
                       int height) {
    for (int y = 0; y < height; ++y) {
        const auto* s = reinterpret_cast<const uint32_t*>(src + static_cast<size_t>(y) * srcStride);
        auto* d = reinterpret_cast<uint32_t*>(dst + static_cast<size_t>(y) * dstStride);
        for (int x = 0; x < width; ++x) d[x] = Unpremultiply(s[x]);
    }
}

void PremultipliedToRgba(const uint8_t* src, int srcStride, int width, int height, uint8_t* rgba) {
    for (int y = 0; y < height; ++y) {
        const auto* s = reinterpret_cast<const uint32_t*>(src + static_cast<size_t>(y) * srcStride);
        uint8_t* d = rgba + static_cast<size_t>(y) * width * 4;
        for (int x = 0; x < width; ++x, d += 4) {
            uint32_t p = Unpremultiply(s[x]);
            d[0] = (p >> 16) & 0xff;
            d[1] = (p >> 8) & 0xff;
            d[2] = p & 0xff;
            d[3] = p >> 24;
        }
    }
}

void StraightArgbToRgba(const uint8_t* src, int srcStride, int width, int height, uint8_t* rgba) {
    for (int y = 0; y < height; ++y) {
        const auto* s = reinterpret_cast<const uint32_t*>(src + static_cast<size_t>(y) * srcStride);
        uint8_t* d = rgba + static_cast<size_t>(y) * width * 4;
        for (int x = 0; x < width; ++x, d += 4) {
            uint32_t p = s[x];
            d[0] = (p >> 16) & 0xff;
            d[1] = (p >> 8) & 0xff;
            d[2] = p & 0xff;
            d[3] = p >> 24;
        }
    }
}

void RgbaToPremultiplied(const uint8_t* rgba, int width, int height, uint8_t* dst, int dstStride) {
    for (int y = 0; y < height; ++y) {
        const uint8_t* s = rgba + static_cast<size_t>(y) * width * 4;
        auto* d = reinterpret_cast<uint32_t*>(dst + static_cast<size_t>(y) * dstStride);
        for (int x = 0; x < width; ++x, s += 4) d[x] = Premultiply(s[0], s[1], s[2], s[3]);
    }
}

}  // namespace snoot::internal
