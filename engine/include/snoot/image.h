// Image: a plain RGBA8 picture in memory (straight alpha, rows top-down, no padding), and PNG files.
//
// ReadPng/WritePng report failures through `error` (naming the file) and return false / an empty image;
// WritePng replaces the file only once the new one is complete, so a failed write never loses the old file.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace snoot {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width * height * 4 bytes: R, G, B, A

    Image() = default;
    Image(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h * 4, 0) {}

    bool Empty() const { return width <= 0 || height <= 0; }
    // True when the pixel buffer matches the declared size (a hand-built image may not).
    bool IsConsistent() const {
        return width >= 0 && height >= 0 && pixels.size() == static_cast<size_t>(width) * height * 4;
    }
    // The pixel at (x, y); (x, y) must be inside the image.
    std::array<uint8_t, 4> At(int x, int y) const {
        const uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
};

// Reads a PNG file into an RGBA8 image. On failure returns an empty image and sets `error`.
Image ReadPng(const std::string& path, std::string* error);

// Writes `image` as a PNG file at `path` (through a temporary file beside it, then renamed into place).
bool WritePng(const std::string& path, const Image& image, std::string* error);

}  // namespace snoot
