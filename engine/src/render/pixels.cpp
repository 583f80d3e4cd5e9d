/*
 * Walks images row by row and converts each pixel between cairo's words and straight alpha.
 * Strides count bytes and apply to the word images, while the RGBA side has rows of exactly width
 * * 4 bytes. Channels are taken out by shifts, so the RGBA byte order doesn't depend on the
 * machine's endianness.
 */
#include "render/pixels.h"

#include <cstring>

namespace snoot::internal {

void UnpremultiplyRows(const uint8_t* src, int srcStride, uint8_t* dst, int dstStride, int width,
                       int height) {
    for (int y = 0; y < height; ++y) {
        const auto* s = reinterpret_cast<const uint32_t*>(src + static_cast<size_t>(y) * srcStride);
        auto* d = reinterpret_cast<uint32_t*>(dst + static_cast<size_t>(y) * dstStride);
        // Each word is read before the same index is written, which is what lets source and target
        // be one buffer with equal strides.
        for (int x = 0; x < width; ++x) d[x] = Unpremultiply(s[x]);
    }
}

void PremultipliedToRgba(const uint8_t* src, int srcStride, int width, int height, uint8_t* rgba) {
    for (int y = 0; y < height; ++y) {
        const auto* s = reinterpret_cast<const uint32_t*>(src + static_cast<size_t>(y) * srcStride);
        uint8_t* d = rgba + static_cast<size_t>(y) * width * 4;
        for (int x = 0; x < width; ++x, d += 4) {
            // Half-transparent red, 0x80800000, becomes 0x80FF0000 here and is stored as 255, 0,
            // 0, 128.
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
        // Colour under zero alpha is lost: any such pixel becomes 0.
        for (int x = 0; x < width; ++x, s += 4) d[x] = Premultiply(s[0], s[1], s[2], s[3]);
    }
}

}  // namespace snoot::internal
