// SurfaceCompositor: the headless backend, and the window backend where SDL offers no accelerated renderer.
// Frames are SDL surfaces in memory (no display, no video driver); for a window, each finished frame is
// copied (letterboxed if the sizes differ) onto the window's surface, and Present shows it. Pictures are
// rasterised with their whole linear map (scale, quarter-degree rotation, mirror, shear) and fill baked in,
// into RLE-encoded surfaces, so each frame composites them with plain blits — SDL's software renderer turns
// and blends images several times slower. A picture that keeps turning is the exception: it is drawn turned
// from one raster of its scale (its angles would each cost a rasterisation), until it rests at an angle.
// Lines are stroked by cairo straight onto the frame (it is opaque, so straight and premultiplied alpha
// agree) and circles are cached white discs tinted when blitted, because SDL's software triangles cost a
// temporary surface each. Rects are blended onto the surface directly, to the
// bytes SDL's software renderer would leave; the geometry it still draws is flushed before every direct
// drawing so the order holds.
#pragma once

#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

#include "render/compositor.h"
#include "render/picture_quantise.h"
#include "render/pixels.h"
#include "render/raster_cache.h"
#include "render/turned_blit.h"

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
    // Headless when `window` is null; otherwise frames go to the window's surface (no SDL_Renderer may be
    // attached to that window).
    static std::unique_ptr<SurfaceCompositor> Create(RendererOptions options, std::string* error,
                                                     SDL_Window* window = nullptr);

    Image ReadPixels(std::string* error) override;
    void Present() override;
    bool IsHeadless() const override { return _window == nullptr; }

  protected:
    bool BeginFrame(int width, int height, Color clear, std::string* error) override;
    void EndFrame() override;
    void EndPartialFrame(const std::vector<SDL_Rect>& parts) override;
    bool BeginOffscreen(int width, int height, Color clear, std::string* error) override;
    Image EndOffscreen(std::string* error) override;
    SDL_Renderer* GeometryRenderer() override { return _target.renderer; }
    bool DrawPicture(const PictureItem& item, const SDL_Rect& clip) override;
    bool OpaqueBounds(const PictureItem& item, const SDL_Rect& clip, SDL_Rect* bounds) override;
    bool DrawTextBlock(const TextItem& item, const SDL_Rect& clip) override;
    void DrawPixels(const Pixels& pixels, int x, int y, const SDL_Rect& clip) override;
    void DrawPolyline(std::span<const Vec2> points, float width, Color color, const SDL_Rect& bounds,
                      const SDL_Rect& clip) override;
    void DrawCircle(Vec2 center, float radius, Color color, const SDL_Rect& clip) override;
    void DrawRect(const SDL_FRect& rect, SDL_Color color, const SDL_Rect& clip) override;
    bool PreparePicture(const PictureItem& item) override;
    void ClearCaches() override;
    void SweepCaches() override;
    bool KeepsFrame() const override { return true; }
    void ClearPart(const SDL_Rect& rect, Color clear) override;
    bool TextBounds(const TextItem& item, SDL_Rect* bounds) override;
    bool BeginLayer(int width, int height, Color clear) override;
    void EndLayer() override;
    void RestoreLayer(const SDL_Rect* rect) override;
    size_t CachedCount() const override {
        return _pictures.Count() + _texts.Count() + _discs.Count() + _turnables.Count();
    }
    size_t CachedBytes() const override {
        return _pictures.Bytes() + _texts.Bytes() + _discs.Bytes() + _turnables.Bytes();
    }

  private:
    explicit SurfaceCompositor(RendererOptions options) : Compositor(options) {}

    struct Target {
        SDL_Surface* surface = nullptr;
        SDL_Renderer* renderer = nullptr;
        bool opaque = false;  // cleared with an opaque colour: every pixel stays opaque
    };
    struct Raster {
        SurfacePtr surface;
        int originX = 0, originY = 0;  // where the picture's origin falls inside the raster
        float shrink = 1;              // < 1 when capped: the raster is drawn stretched by 1 / shrink
        PixelRect opaque;              // fully opaque pixels of the raster (w = 0: none known)
    };
    struct TextRaster {
        SurfacePtr surface;
        TextPlacement placement;
        // A text drawn again with the alpha it had before (a rim, a greyed label) gets a copy with that alpha
        // baked in, which can be run-length encoded: SDL blends alpha-modulated surfaces pixel by pixel.
        SurfacePtr baked;
        uint8_t bakedAlpha = 0, lastAlpha = 0;
        long lastAlphaFrame = -1;
    };
    using TextEntry = RasterCache<TextKey, TextRaster, TextKeyHash>::Entry;
    using PictureEntry = RasterCache<PictureKey, Raster, PictureKeyHash>::Entry;
    // The cache key of a picture item and its quantised map; false when the item draws nothing.
    static bool KeyOf(const PictureItem& item, PictureKey* key, QuantisedMap* map, bool* tinted);
    // A picture that keeps turning is drawn turned from one raster of its scale (TurnedBlit) rather than
    // rasterised at every quarter degree it passes: false when the item is not such a picture, or this
    // angle has a raster of its own (an angle it keeps coming back to, a copy standing still, gets one).
    bool DrawTurning(const PictureItem& item, const SDL_Rect& clip);
    // The cached raster of a picture item, made now when missing and `make`; null when there is none.
    // `make`: rasterise it when it is not cached; `ahead`: only make it (null when it was cached already),
    // for a frame still to come.
    PictureEntry* FindPicture(const PictureItem& item, bool make, bool* tinted, bool ahead = false);
    // The cached raster of a text, made now when missing; null when it cannot be made.
    TextEntry* FindText(const TextKey& key);
    // The surface to blit for a text drawn with alpha `a` below 1: its baked copy once it has been drawn with
    // that alpha in an earlier frame, else the raster itself, alpha-modulated.
    SDL_Surface* TextWithAlpha(TextEntry& entry, uint8_t a);

    static bool MakeTarget(int width, int height, SurfacePtr* surface, RendererPtr* renderer,
                           std::string* error);
    static bool Clear(Target& target, Color clear);
    SurfacePtr SurfaceFromScratch() const;
    // RLE-encodes a cached raster once it is drawn in a second frame: encoding costs more than one blit
    // saves, and many rasters (a spinning picture, a ticking counter) are only ever drawn once.
    void EncodeWhenReused(SDL_Surface* surface, long firstUsed, bool modulated) const;
    void Blit(SDL_Surface* source, SDL_Rect destination, const SDL_Rect& clip, bool scaled);

    SDL_Window* _window = nullptr;
    SurfacePtr _frameSurface;
    RendererPtr _frameRenderer;
    SurfacePtr _layerSurface;
    RendererPtr _layerRenderer;
    Target _beforeLayer;
    SurfacePtr _offscreenSurface;
    RendererPtr _offscreenRenderer;
    Target _target;
    Target _saved;
    bool _haveFrame = false;
    std::vector<SDL_Rect> _shownParts;  // a window: the parts of the frame Present must show (empty: all)
    RasterCache<PictureKey, Raster, PictureKeyHash> _pictures;
    RasterCache<TextKey, TextRaster, TextKeyHash> _texts;
    RasterCache<PictureKey, Raster, PictureKeyHash> _discs;  // keyed by quarter-pixel radius and offset
    // Keyed without the angle: the angles each picture at each scale was drawn at in this frame and the one
    // before (copies standing at several angles show the same ones each frame), and when it last showed an
    // angle the frame before had not.
    struct Turn {
        static constexpr int kAngles = 4;
        std::array<int32_t, kAngles> now{}, before{};
        int nowCount = 0, beforeCount = 0;
        long lastFrame = -1, turnedAt = -1;
    };
    std::unordered_map<PictureKey, Turn, PictureKeyHash> _turns;
    // The frames each angle of a turning picture was drawn turned in.
    struct AngleUse {
        long lastFrame = -1;
        int frames = 0;
    };
    std::unordered_map<PictureKey, AngleUse, PictureKeyHash> _angleUses;
    struct Turnable {
        TurnableRaster raster;
        int originX = 0, originY = 0;  // where the picture's origin falls inside the raster, unturned
    };
    RasterCache<PictureKey, Turnable, PictureKeyHash> _turnables;  // keyed without the angle
};

}  // namespace snoot::internal
