/*
 * Works on 32-bit ARGB pixels in row buffers: converts them between premultiplied and straight
 * alpha or RGBA bytes, blends a flat colour over a rect, and finds an opaque rect round a
 * picture's centre. The functions keep no state between calls, and the caller supplies every
 * buffer at its full size. Strides and the pitch count bytes while widths and rect coordinates
 * count pixels, so a row is found by byte offset before the cast to words.
 */
#include "render/pixels.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
    // Tests only the span u0..u1 found on the centre line, so that span never narrows: one pixel
    // short of opaque in it ends the growth on that side.
    auto whole = [&](int v) {
        for (int u = u0; u < u1; ++u)
            if (!Opaque(at(u, v))) return false;
        return true;
    };
    int v0 = cv, v1 = cv + 1;
    while (v0 > 0 && whole(v0 - 1)) --v0;
    while (v1 < across && whole(v1)) ++v1;
    if (runIsRow) return {u0, v0, u1 - u0, v1 - v0};
    // The run was a column here, so u is y and v is x.
    return {v0, u0, v1 - v0, u1 - u0};
}

// x / 255 in each 16-bit half of `pairs`, for x up to 255 * 255 (exact there).
uint32_t PairsOver255(uint32_t pairs) {
    // At the top, 65025 + 1 + 254 = 65280, which shifts down to 255 and still fits 16 bits, so the
    // low half never carries into the high one.
    return ((pairs + 0x00010001u + ((pairs >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
}

}  // namespace

void BlendFillRect(uint8_t* pixels, int pitch, PixelRect rect, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    if (rect.w <= 0 || rect.h <= 0) return;
    const uint32_t inva = 255u - a;
    // The premultiplied colour, alpha and green in one word, red and blue in the other.
    const uint32_t ag = (uint32_t{a} << 16) | (uint32_t{g} * a / 255);
    // Truncated, each product is at most a, and what is kept of the old pixel is at most inva, so
    // a sum never passes 255 into the next channel. Red 200 at alpha 128 adds 100; over 100 it
    // keeps 12700 / 255 = 49, giving 149.
    const uint32_t rb = ((uint32_t{r} * a / 255) << 16) | (uint32_t{b} * a / 255);
#if defined(__SSE2__)
    // Four pixels at a time, each channel in a 16-bit lane: the same sums as below.
    const __m128i zero = _mm_setzero_si128(), one = _mm_set1_epi16(1);
    const __m128i keep = _mm_set1_epi16(static_cast<int16_t>(inva));
    // Arguments run from the highest lane down: alpha, red, green, blue, matching the
    // little-endian bytes of two pixels.
    const __m128i add = _mm_set_epi16(a, static_cast<int16_t>(rb >> 16), static_cast<int16_t>(ag & 0xff),
                                      static_cast<int16_t>(rb & 0xff), a, static_cast<int16_t>(rb >> 16),
                                      static_cast<int16_t>(ag & 0xff), static_cast<int16_t>(rb & 0xff));
    auto blend = [&](__m128i d) {
        __m128i p = _mm_mullo_epi16(d, keep);
        // The shifts must be logical, since products reach 65025 and would be negative as signed
        // lanes.
        p = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(p, one), _mm_srli_epi16(p, 8)), 8);
        return _mm_add_epi16(p, add);
    };
#endif
    for (int y = rect.y; y < rect.y + rect.h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(pixels + static_cast<size_t>(y) * pitch) + rect.x;
        int x = 0;
#if defined(__SSE2__)
        for (; x + 4 <= rect.w; x += 4) {
            __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
            __m128i lo = blend(_mm_unpacklo_epi8(d, zero)), hi = blend(_mm_unpackhi_epi8(d, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), _mm_packus_epi16(lo, hi));
        }
#endif
        // Takes the last pixels of a row, up to three after the SSE2 loop, or the whole row
        // without SSE2.
        for (; x < rect.w; ++x) {
            uint32_t d = row[x];
            uint32_t dag = PairsOver255(((d >> 8) & 0x00ff00ffu) * inva) + ag;
            uint32_t drb = PairsOver255((d & 0x00ff00ffu) * inva) + rb;
            row[x] = (dag << 8) | drb;
        }
    }
}

PixelRect OpaqueInterior(const uint32_t* argb, int width, int height) {
    if (width <= 0 || height <= 0) return {};
    auto px = [&](int x, int y) { return argb[static_cast<size_t>(y) * width + x]; };
    PixelRect across = GrowFromCentre(
        width, height, [&](int u, int v) { return px(u, v); }, true);
    PixelRect down = GrowFromCentre(
        height, width, [&](int u, int v) { return px(v, u); }, false);
    // A tie keeps the first: a 3x3 plus sign gives 3x1 and 1x3, so the row wins.
    return long(across.w) * across.h >= long(down.w) * down.h ? across : down;
}

void UnpremultiplyRows(const uint8_t* src, int srcStride, uint8_t* dst, int dstStride, int width,
                       int height) {
    for (int y = 0; y < height; ++y) {
        const auto* s = reinterpret_cast<const uint32_t*>(src + static_cast<size_t>(y) * srcStride);
        auto* d = reinterpret_cast<uint32_t*>(dst + static_cast<size_t>(y) * dstStride);
        // Each word is read before it is written, which lets one buffer serve as both when the
        // strides match.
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
            // No division here, so a pixel of alpha 0 keeps its colour, which Unpremultiply would
            // zero.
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
        // Low alpha loses colour for good: 200 at alpha 1 is stored as 1 and unpremultiplies to
        // 255.
        for (int x = 0; x < width; ++x, s += 4) d[x] = Premultiply(s[0], s[1], s[2], s[3]);
    }
}

}  // namespace snoot::internal
