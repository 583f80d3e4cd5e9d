// Pixel conversions between cairo's premultiplied ARGB32 (native-endian 32-bit words) and the straight-alpha
// forms the rest of the renderer uses: RGBA8 bytes (Image) and SDL's ARGB8888 words.
#pragma once

#include <cstdint>

namespace snoot::internal {

inline uint32_t Unpremultiply(uint32_t argb) {
    uint32_t a = argb >> 24;
    if (a == 255 || a == 0) return a == 0 ? 0 : argb;
    auto un = [a](uint32_t c) { return (c * 255 + a / 2) / a; };
    return (a << 24) | (un((argb >> 16) & 0xff) << 16) | (un((argb >> 8) & 0xff) << 8) | un(argb & 0xff);
}

inline uint32_t Premultiply(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    auto pre = [a](uint32_t c) { return (c * a + 127) / 255; };
    return (uint32_t{a} << 24) | (pre(r) << 16) | (pre(g) << 8) | pre(b);
}

// A rect of pixels, and the largest found of the rects fully opaque around the middle of straight ARGB
// pixels: grown from the opaque run through the centre, across then down and down then across, the larger
// kept. Empty (w = 0) when the centre is not opaque. Covers let whatever lies beneath them go undrawn.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
};
PixelRect OpaqueInterior(const uint32_t* argb, int width, int height);

// Blends a flat colour over the straight ARGB8888 pixels of `rect` (rows `pitch` bytes apart, the rect inside
// them) byte for byte as SDL's software renderer fills a blended rect: the colour premultiplied by its alpha,
// each product divided by 255 and truncated. Two channels share a 32-bit word, so it runs several times
// faster than SDL's pixel-by-pixel loop.
void BlendFillRect(uint8_t* pixels, int pitch, PixelRect rect, uint8_t r, uint8_t g, uint8_t b, uint8_t a);

// Premultiplied ARGB32 rows -> straight ARGB8888 rows (may be the same buffer).
void UnpremultiplyRows(const uint8_t* src, int srcStride, uint8_t* dst, int dstStride, int width, int height);
// Premultiplied ARGB32 rows -> RGBA8 bytes, tightly packed.
void PremultipliedToRgba(const uint8_t* src, int srcStride, int width, int height, uint8_t* rgba);
// Straight ARGB8888 rows -> RGBA8 bytes, tightly packed.
void StraightArgbToRgba(const uint8_t* src, int srcStride, int width, int height, uint8_t* rgba);
// RGBA8 bytes -> premultiplied ARGB32 rows.
void RgbaToPremultiplied(const uint8_t* rgba, int width, int height, uint8_t* dst, int dstStride);

}  // namespace snoot::internal
