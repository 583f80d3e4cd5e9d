// TextureCompositor: the window backend over an SDL_Renderer (normally the GPU). Pictures are rasterised per
// quantised scale (eighth-octave steps, rounded up so the GPU only ever shrinks them slightly) into static
// textures and drawn as textured triangles, which carry any affine map exactly, the tint as vertex colour and
// the fill as the shape of the geometry. When the frame size differs from the window's, the frame is drawn
// into a texture and shown letterboxed.
#pragma once

#include <memory>

#include "render/compositor.h"
#include "render/raster_cache.h"

namespace snoot::internal {

struct TextureDeleter {
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};
using TexturePtr = std::unique_ptr<SDL_Texture, TextureDeleter>;

class TextureCompositor final : public Compositor {
  public:
    // `renderer` draws into the window; the compositor takes ownership of it.
    static std::unique_ptr<TextureCompositor> Create(SDL_Renderer* renderer, RendererOptions options,
                                                     std::string* error);
    ~TextureCompositor() override;

    Image ReadPixels(std::string* error) override;
    void Present() override;
    bool IsHeadless() const override { return false; }

  protected:
    bool BeginFrame(int width, int height, Color clear, std::string* error) override;
    void EndFrame() override;
    bool BeginOffscreen(int width, int height, Color clear, std::string* error) override;
    Image EndOffscreen(std::string* error) override;
    SDL_Renderer* GeometryRenderer() override { return _renderer; }
    bool DrawPicture(const PictureItem& item, const SDL_Rect& clip) override;
    bool DrawTextBlock(const TextItem& item, const SDL_Rect& clip) override;
    void DrawPixels(const Pixels& pixels, int x, int y, const SDL_Rect& clip) override;
    void ClearCaches() override;
    void SweepCaches() override;
    size_t CachedCount() const override { return _pictures.Count() + _texts.Count(); }
    size_t CachedBytes() const override { return _pictures.Bytes() + _texts.Bytes(); }

  private:
    TextureCompositor(SDL_Renderer* renderer, RendererOptions options)
        : Compositor(options), _renderer(renderer) {}

    struct Raster {
        TexturePtr texture;
    };
    struct TextRaster {
        TexturePtr texture;
        int width = 0, height = 0;
        TextPlacement placement;
    };

    TexturePtr TextureFromScratch();
    Image ReadTarget(int width, int height, std::string* error);

    SDL_Renderer* _renderer;
    int _maxTextureSide = kMaxRasterSide;
    TexturePtr _frameTexture;  // only when the frame size differs from the window's
    TexturePtr _offscreen;
    SDL_Texture* _savedTarget = nullptr;
    TexturePtr _transient;  // streaming texture for per-frame pixels
    int _frameWidth = 0, _frameHeight = 0;
    bool _haveFrame = false;
    std::vector<Vec2> _outline;
    std::vector<SDL_Vertex> _quad;
    std::vector<int> _quadIndices;
    RasterCache<PictureKey, Raster, PictureKeyHash> _pictures;
    RasterCache<TextKey, TextRaster, TextKeyHash> _texts;
};

}  // namespace snoot::internal
