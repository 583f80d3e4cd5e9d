// Renderer: draws a DrawList into a window or, headless, into memory.
//
// Each picture is rasterised once per (picture, quantised scale) with full anti-aliasing and kept in a cache;
// frames composite the cached rasters. Polylines, circles and rects are drawn fresh every frame; text is
// rasterised once per (string, size, weight, colour) and cached too. Cached rasters unused for a while, or
// beyond the cache budget, are dropped least recently used first, and so are those of pictures that no
// longer exist.
//
// In a window on a GPU, rasters up to half an atlas page (2048 pixels) share the pages of a texture atlas, so
// the draws of a frame name few textures and SDL merges runs of them into single draw calls.
//
// Without a GPU (headless, or a window where SDL has no accelerated renderer) rotated or sheared pictures are
// rasterised per quantised rotation as well (a quarter degree), because software compositing cannot turn
// images cheaply.
//
// Not thread-safe: one thread makes every call. Errors are reported through `error` (when not null).
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include <snoot/draw_list.h>
#include <snoot/image.h>
#include <snoot/math.h>

namespace snoot {

class Renderer;
namespace internal {
class Compositor;
std::unique_ptr<Renderer> WrapCompositor(std::unique_ptr<Compositor> compositor);
}  // namespace internal

struct RendererOptions {
    size_t cacheBudgetBytes = size_t{256} << 20;
    long dropUnusedAfterFrames = 600;  // rasters not drawn for this many frames are dropped
    // Compare each frame with the last: a frame that changed nothing draws nothing (and the window presents
    // nothing new); headless, a frame redraws only the parts that changed over the kept last frame.
    bool redrawOnlyChanges = true;
    // With textures (a window on a GPU): small cached rasters share the pages of one atlas, so runs of their
    // draws use one texture and SDL merges them into one draw call.
    bool atlas = true;
};

struct RenderStats {
    uint64_t frames = 0;
    uint64_t pictureRasterisations = 0;  // cairo runs for pictures since the renderer was made
    uint64_t textRasterisations = 0;
    // Of those, the runs for a picture rasterised before at another scale, angle or fill (counted where
    // frames are composited in software: headless and windows without a GPU).
    uint64_t pictureRerasterisations = 0;
    size_t cachedRasters = 0;  // pictures and texts
    size_t cachedBytes = 0;
    size_t itemsDrawn = 0;         // in the last frame, after culling what lies outside it
    uint64_t unchangedFrames = 0;  // frames that equalled the one before and drew nothing
    uint64_t partialFrames = 0;    // frames that redrew only their changed parts
    bool lastFrameUnchanged = false;
    // Since the renderer was made: draws that named another texture than the draw before them, and runs of
    // draws that SDL's batching can send as one call (the same texture, blending and clip).
    uint64_t textureBinds = 0;
    uint64_t drawBatches = 0;
};

class Renderer {
  public:
    // A renderer for an SDL_Window (passed as void* so this header needs no SDL): SDL's accelerated renderer
    // with vsync where the system offers one, else the headless compositing shown on the window's surface.
    // The window must outlive the renderer.
    static std::unique_ptr<Renderer> CreateForWindow(void* sdlWindow, std::string* error,
                                                     RendererOptions options = {});
    // A renderer that draws into memory; needs no display and no SDL video driver.
    static std::unique_ptr<Renderer> CreateHeadless(std::string* error, RendererOptions options = {});
    // The window's texture compositing, drawn by SDL's software renderer into memory frames of width x
    // height: how the GPU path draws, checked and measured without a display.
    static std::unique_ptr<Renderer> CreateTexturedHeadless(int width, int height, std::string* error,
                                                            RendererOptions options = {});
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws one frame of width x height pixels on `clear`. In a window the frame is scaled to fit the window
    // (letterboxed, aspect kept) when the sizes differ.
    bool Render(const DrawList& list, int width, int height, Color clear, std::string* error = nullptr);
    // Shows the frame in the window (waits for vsync there); nothing headless, nor after a frame that changed
    // nothing (the window still shows it).
    void Present();
    // The pixels of the last frame rendered (before Present). Empty with `error` set on failure.
    Image ReadPixels(std::string* error = nullptr);
    // Draws a list into an image of its own, leaving the current frame alone (captures of models).
    Image RenderOffscreen(const DrawList& list, int width, int height, Color clear,
                          std::string* error = nullptr);

    // Rasterises up to `most` of `items` that are not cached yet, in their order, so that a later frame
    // showing them finds them ready (a character's coming poses). Returns how many were made.
    int Prepare(std::span<const PictureItem> items, int most);

    // The size a text item's block takes, in pixels (for layout).
    Vec2 MeasureText(const TextItem& text);

    const RenderStats& Stats() const;
    void ClearCache();
    // The next frame is drawn whole, whatever it shares with the last one (the window's pixels were lost).
    void Invalidate();
    bool IsHeadless() const;

  private:
    friend std::unique_ptr<Renderer> internal::WrapCompositor(std::unique_ptr<internal::Compositor>);
    explicit Renderer(std::unique_ptr<internal::Compositor> compositor);
    std::unique_ptr<internal::Compositor> _compositor;
};

}  // namespace snoot
