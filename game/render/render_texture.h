// RenderTexture: a picture of a fixed pixel size that a camera draws into — the render target of a model's
// render unit. Other code reads its pixels; the unit that got it owns it and releases it.
//
// Shared through std::shared_ptr: whoever took the texture from a unit may keep the pointer, but once the
// owner releases it the texture holds no pixels and draws nothing more (IsCreated() turns false).
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <snoot/image.h>

namespace snoot {
class Camera;
}

namespace Render {

// A size in pixels.
struct PixelSize {
    int32_t width = 0;
    int32_t height = 0;
    bool operator==(const PixelSize&) const = default;
};

class RenderTexture {
  public:
    // A new texture of `size`, transparent until drawn. Throws std::invalid_argument for a width or height
    // below one pixel (no texture can be made of it).
    static std::shared_ptr<RenderTexture> GetTemporary(PixelSize size);

    int Width() const { return _size.width; }
    int Height() const { return _size.height; }
    PixelSize Size() const { return _size; }
    // Bits of the depth buffer; kept for the owner, the flat drawing needs none.
    int Depth() const { return _depth; }
    void SetDepth(int bits) { _depth = bits; }

    // The last picture drawn (transparent before the first draw; empty once released).
    const snoot::Image& Pixels() const { return _pixels; }
    // How many times a camera has drawn into the texture.
    long RenderCount() const { return _renderCount; }

    // Draws what `camera` sees into the texture, replacing its picture. The camera draws at the texture's
    // size (it is set on the camera). False, with *error, when there is no render system, the drawing failed
    // or the texture was released; the old picture is kept then.
    bool Render(snoot::Camera& camera, std::string* error);

    // Frees the pixels; the texture draws nothing more. Releasing twice is harmless.
    void Release();
    bool IsCreated() const { return !_released; }

    explicit RenderTexture(PixelSize size);

  private:
    PixelSize _size;
    int _depth = 0;
    snoot::Image _pixels;
    long _renderCount = 0;
    bool _released = false;
};

}  // namespace Render
