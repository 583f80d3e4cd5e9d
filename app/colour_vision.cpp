/*
 * Recolours a picture pixel by pixel: each colour byte becomes linear light, the three channels
 * are mixed by the 3x3 matrix of the chosen deficiency, and the results go back to sRGB bytes.
 * Both conversions are table lookups; each table is filled on the first call that needs it and
 * only read after that.
 */
#include "app/colour_vision.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace App {

namespace {

using Matrix = std::array<std::array<float, 3>, 3>;

// Full severity (1.0) of the model's table.
constexpr Matrix kProtanopia{{{0.152286f, 1.052583f, -0.204868f},
                              {0.114503f, 0.786281f, 0.099216f},
                              {-0.003882f, -0.048116f, 1.051998f}}};
constexpr Matrix kDeuteranopia{{{0.367322f, 0.860646f, -0.227968f},
                                {0.280085f, 0.672501f, 0.047413f},
                                {-0.011820f, 0.042940f, 0.968881f}}};
constexpr Matrix kTritanopia{{{1.255528f, -0.076749f, -0.178779f},
                              {-0.078411f, 0.930809f, 0.147602f},
                              {0.004733f, 0.691367f, 0.303900f}}};

const Matrix& MatrixOf(ColourVision v) {
    switch (v) {
        case ColourVision::Protanopia:
            return kProtanopia;
        case ColourVision::Deuteranopia:
            return kDeuteranopia;
        default:
            return kTritanopia;
    }
}

// sRGB byte to linear light, once for every byte value.
const std::array<float, 256>& ToLinear() {
    static const std::array<float, 256> table = [] {
        std::array<float, 256> t{};
        for (int i = 0; i < 256; ++i) {
            const float c = static_cast<float>(i) / 255.0f;
            t[static_cast<size_t>(i)] = c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
        }
        return t;
    }();
    return table;
}

// Linear light back to an sRGB byte through a table fine enough that no byte is skipped in the darks.
constexpr int kSteps = 4096;
uint8_t ToByte(float linear) {
    static const std::array<uint8_t, kSteps + 1> table = [] {
        // One entry more than kSteps, so that full light has its own: 1.0 gives index 4096.
        std::array<uint8_t, kSteps + 1> t{};
        for (int i = 0; i <= kSteps; ++i) {
            const float c = static_cast<float>(i) / kSteps;
            // In the straight part one step is 12.92 * 255 / 4096, about 0.8 of a byte, and the
            // curve only flattens after it, so neighbouring entries differ by at most one.
            const float s = c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
            t[static_cast<size_t>(i)] = static_cast<uint8_t>(std::lround(s * 255.0f));
        }
        return t;
    }();
    // The matrices have negative entries and some above 1: under protanopia pure blue gives red
    // -0.204868 and pure green gives red 1.052583, both outside the table without the clamp.
    const float c = std::clamp(linear, 0.0f, 1.0f);
    return table[static_cast<size_t>(std::lround(c * kSteps))];
}

}  // namespace

std::string_view ColourVisionName(ColourVision v) {
    switch (v) {
        case ColourVision::Protanopia:
            return "protanopia";
        case ColourVision::Deuteranopia:
            return "deuteranopia";
        default:
            return "tritanopia";
    }
}

snoot::Image SimulateColourVision(const snoot::Image& image, ColourVision v) {
    snoot::Image out = image;
    // An inconsistent picture comes back as an unchanged copy.
    if (!image.IsConsistent()) return out;
    const Matrix& m = MatrixOf(v);
    const auto& lin = ToLinear();
    for (size_t i = 0; i + 3 < out.pixels.size(); i += 4) {
        // All three channels are read before the first is written, because the picture is changed
        // in place and each result mixes the original three.
        const float r = lin[out.pixels[i]], g = lin[out.pixels[i + 1]], b = lin[out.pixels[i + 2]];
        for (size_t c = 0; c < 3; ++c) out.pixels[i + c] = ToByte(m[c][0] * r + m[c][1] * g + m[c][2] * b);
    }
    return out;
}

}  // namespace App
