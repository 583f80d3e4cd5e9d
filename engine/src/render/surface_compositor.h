// SurfaceCompositor: the headless backend. Frames are SDL surfaces in memory (no display, no video driver).
// Pictures are rasterised with their whole linear map (scale, quarter-degree rotation, mirror, shear) and
// fill baked in, into RLE-encoded surfaces, so each frame composites them with plain blits — SDL's software
// renderer turns and blends images several times slower. Meshes and rects go through a software SDL_Renderer
// bound to the same surface; it is flushed before every direct blit so the order of items holds.
#pragma once

#include <memory>

#include "render/compositor.h"
#include "render/raster_cache.h"

namespace snoot::internal {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

struct RendererDeleter {
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};
using RendererPtr = std::unique_ptr<SDL_Renderer, RendererDeleter>;

class SurfaceCompositor final : public Compositor {
  public:
    static std::unique_ptr<SurfaceCompositor> Create(RendererOptions options, std::string* error);

    Image ReadPixels(std::string* error) override;
    void Present() override {}
    bool IsHeadless() const override { return true; }

  protected:
    bool BeginFrame(int width, int height, Color clear, std::string* error) override;
    void EndFrame() override;
    bool BeginOffscreen(int width, int height, Color clear, std::string* error) override;
    Image EndOffscreen(std::string* error) override;
    SDL_Renderer* GeometryRenderer() override { return _target.renderer; }
    bool DrawPicture(const PictureItem& item, const SDL_Rect& clip) override;
    bool DrawTextBlock(const TextItem& item, const SDL_Rect& clip) override;
    void DrawPixels(const Pixels& pixels, int x, int y, const SDL_Rect& clip) override;
    void ClearCaches() override;
    void SweepCaches() override;
    size_t CachedCount() const override { return _pictures.Count() + _texts.Count(); }
    size_t CachedBytes() const override { return _pictures.Bytes() + _texts.Bytes(); }

  private:
    explicit SurfaceCompositor(RendererOptions options) : Compositor(options) {}

    struct Target {
        SDL_Surface* surface = nullptr;
        SDL_Renderer* renderer = nullptr;
    };
    struct Raster {
        SurfacePtr surface;
        int originX = 0, originY = 0;  // where the picture's origin falls inside the raster
        float shrink = 1;              // < 1 when capped: the raster is drawn stretched by 1 / shrink
    };
    struct TextRaster {
        SurfacePtr surface;
        TextPlacement placement;
    };

    static bool MakeTarget(int width, int height, SurfacePtr* surface, RendererPtr* renderer,
                           std::string* error);
    static bool Clear(const Target& target, Color clear);
    SurfacePtr SurfaceFromScratch(bool rle) const;
    void Blit(SDL_Surface* source, SDL_Rect destination, const SDL_Rect& clip, bool scaled);

    SurfacePtr _frameSurface;
    RendererPtr _frameRenderer;
    SurfacePtr _offscreenSurface;
    RendererPtr _offscreenRenderer;
    Target _target;
    Target _saved;
    bool _haveFrame = false;
    RasterCache<PictureKey, Raster, PictureKeyHash> _pictures;
    RasterCache<TextKey, TextRaster, TextKeyHash> _texts;
};

}  // namespace snoot::internal
