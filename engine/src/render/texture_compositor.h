// TextureCompositor: the window backend over an SDL_Renderer (normally the GPU). Pictures are rasterised per
// quantised scale (eighth-octave steps, rounded up so the GPU only ever shrinks them slightly) into static
// textures and drawn as textured triangles, which carry any affine map exactly, the tint as vertex colour and
// the fill as the shape of the geometry. Rasters up to half an atlas page share the atlas's pages (texts
// too, drawn as quads), so runs of draws name one texture and SDL sends them as one draw call; larger ones
// keep a texture of their own, and one found fully opaque when it is made is drawn without blending while
// its tint is. When the frame size differs from the window's, the frame is drawn into a texture and shown
// letterboxed (copied without blending when its clear colour is opaque).
#pragma once

#include <memory>

#include "render/compositor.h"
#include "render/raster_cache.h"
#include "render/texture_atlas.h"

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
    // Over SDL's software renderer drawing into a surface of width x height that the compositor owns.
    static std::unique_ptr<TextureCompositor> CreateInMemory(int width, int height, RendererOptions options,
                                                             std::string* error);
    ~TextureCompositor() override;

    Image ReadPixels(std::string* error) override;
    void Present() override;
    bool IsHeadless() const override { return _memory != nullptr; }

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
        : Compositor(options), _renderer(renderer) {
        _countsDraws = true;
    }

    // A cached raster: a slot of the atlas, or a texture of its own.
    struct Stored {
        TextureAtlas::Slot slot;
        TexturePtr own;
        int width = 0, height = 0;
        bool opaque = false;  // every pixel fully opaque
        SDL_BlendMode ownBlend = SDL_BLENDMODE_BLEND;
        SDL_Texture* Texture() const { return own ? own.get() : slot.Texture(); }
        // Texture coordinates of the raster's point at (u, v) of its unit square.
        SDL_FPoint Coord(float u, float v, int pageSide) const;
    };
    struct Raster {
        Stored stored;
    };
    struct TextRaster {
        Stored stored;
        TextPlacement placement;
    };

    TexturePtr TextureFromScratch();
    // Stores `_scratch` in the atlas when it fits there, else in a texture of its own; false when neither
    // can be made. `opaque`: look whether every pixel is opaque (pictures; texts never are).
    bool Store(Stored& out, bool opaque);
    // The blending to draw `s` with under a tint of alpha `alpha`, set on its own texture when that changes.
    SDL_BlendMode BlendFor(Stored& s, uint8_t alpha);
    Image ReadTarget(int width, int height, std::string* error);

    SDL_Surface* _memory =
        nullptr;  // the surface an in-memory compositor draws into, freed after the renderer
    SDL_Renderer* _renderer;
    int _maxTextureSide = kMaxRasterSide;
    bool _frameOpaque = false;
    TexturePtr _frameTexture;  // only when the frame size differs from the window's
    TexturePtr _offscreen;
    SDL_Texture* _savedTarget = nullptr;
    TexturePtr _transient;  // streaming texture for per-frame pixels
    int _frameWidth = 0, _frameHeight = 0;
    bool _haveFrame = false;
    std::vector<Vec2> _outline;
    std::vector<SDL_Vertex> _quad;
    std::vector<int> _quadIndices;
    std::unique_ptr<TextureAtlas> _atlas;  // null when the options keep every raster in a texture of its own
    RasterCache<PictureKey, Raster, PictureKeyHash> _pictures;
    RasterCache<TextKey, TextRaster, TextKeyHash> _texts;
};

}  // namespace snoot::internal
