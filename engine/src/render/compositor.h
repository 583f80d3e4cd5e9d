// Compositor: the machinery behind Renderer. This base walks a draw list in sort order, culls, clips, batches
// the meshes drawn fresh each frame (polylines, circles) and draws them and rects through an SDL_Renderer;
// the two backends decide how cached rasters of pictures and texts are made and composited:
//  - TextureCompositor (a window): GPU textures per (picture, quantised scale), turned and tinted by SDL;
//  - SurfaceCompositor (headless): SDL surfaces, RLE-encoded, blitted by SDL's software blitter.
#pragma once

#include <SDL2/SDL.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include <snoot/renderer.h>

#include "render/cairo_raster.h"
#include "render/tessellate.h"

namespace snoot::internal {

inline constexpr int kMaxFrameSide = 16384;

struct PictureKey {
    const void* identity = nullptr;
    int32_t q[7] = {};  // the quantised parameters the raster was made with
    bool operator==(const PictureKey&) const = default;
};

struct PictureKeyHash {
    size_t operator()(const PictureKey& k) const {
        size_t h = std::hash<const void*>()(k.identity);
        for (int32_t v : k.q) h = h * 1000003u ^ std::hash<int32_t>()(v);
        return h;
    }
};

struct TextKey {
    std::string text;
    int32_t sizeQuarterPx = 0;
    uint32_t rgb = 0;
    bool bold = false;
    TextAlign align = TextAlign::Left;
    bool modulated = false;  // drawn with an alpha below 1
    bool operator==(const TextKey&) const = default;
};

struct TextKeyHash {
    size_t operator()(const TextKey& k) const {
        size_t h = std::hash<std::string>()(k.text);
        h = h * 1000003u ^ std::hash<int32_t>()(k.sizeQuarterPx);
        h = h * 1000003u ^ std::hash<uint32_t>()(k.rgb);
        return h * 1000003u ^ (k.bold ? 1u : 0u) ^ (static_cast<size_t>(k.align) << 1) ^
               (k.modulated ? 8u : 0u);
    }
};

// What a cached text raster needs to be placed.
struct TextPlacement {
    float blockWidth = 0, blockHeight = 0;
    int offsetX = 0, offsetY = 0;
};

class Compositor {
  public:
    explicit Compositor(RendererOptions options) : _options(options) {}
    virtual ~Compositor() = default;

    bool Render(const DrawList& list, int width, int height, Color clear, std::string* error);
    Image RenderOffscreen(const DrawList& list, int width, int height, Color clear, std::string* error);
    virtual Image ReadPixels(std::string* error) = 0;
    virtual void Present() = 0;
    virtual bool IsHeadless() const = 0;

    Vec2 MeasureText(const TextItem& text);
    int Prepare(std::span<const PictureItem> items, int most);
    const RenderStats& Stats() const { return _stats; }
    void ClearCache() { ClearCaches(); }
    void Invalidate() {
        _havePrevious = false;
        _layer.clear();
    }

  protected:
    virtual bool BeginFrame(int width, int height, Color clear, std::string* error) = 0;
    virtual void EndFrame() = 0;
    // Ends a frame that redrew only `parts` of the kept one.
    virtual void EndPartialFrame(const std::vector<SDL_Rect>& /*parts*/) { EndFrame(); }
    virtual bool BeginOffscreen(int width, int height, Color clear, std::string* error) = 0;
    virtual Image EndOffscreen(std::string* error) = 0;
    // The renderer that draws meshes and rects into the current target.
    virtual SDL_Renderer* GeometryRenderer() = 0;
    // Each returns false when nothing was drawn (culled or degenerate).
    virtual bool DrawPicture(const PictureItem& item, const SDL_Rect& clip) = 0;
    virtual bool DrawTextBlock(const TextItem& item, const SDL_Rect& clip) = 0;
    virtual void DrawPixels(const Pixels& pixels, int x, int y, const SDL_Rect& clip) = 0;
    // Lines and circles default to meshes (opaque lines, circles) batched into one SDL call per run of them,
    // and to a cairo-drawn buffer for translucent lines. `bounds` is the line's extent cut to the clip.
    virtual void DrawPolyline(std::span<const Vec2> points, float width, Color color, const SDL_Rect& bounds,
                              const SDL_Rect& clip);
    virtual void DrawCircle(Vec2 center, float radius, Color color, const SDL_Rect& clip);
    // Rects default to the SDL renderer's fill, cut to `clip`.
    virtual void DrawRect(const SDL_FRect& rect, SDL_Color color, const SDL_Rect& clip);
    // Rasterises a picture item into the cache without drawing it; false when it was cached already (or
    // the backend makes rasters only as it draws).
    virtual bool PreparePicture(const PictureItem& /*item*/) { return false; }
    virtual void ClearCaches() = 0;
    virtual void SweepCaches() = 0;
    // Backends that keep the last frame's pixels can redraw a part of it: ClearPart clears `rect` of the
    // kept frame to `clear` before the items over it are drawn again, clipped to it. TextBounds gives where a
    // text item lands (only asked of such backends).
    virtual bool KeepsFrame() const { return false; }
    virtual void ClearPart(const SDL_Rect& /*rect*/, Color /*clear*/) {}
    virtual bool TextBounds(const TextItem& /*item*/, SDL_Rect* /*bounds*/) { return false; }
    // The pixels a picture item covers fully opaque (cut to `clip`), when the backend knows them without
    // rasterising anything; what lies wholly beneath them needs no drawing in a redrawn part.
    virtual bool OpaqueBounds(const PictureItem& /*item*/, const SDL_Rect& /*clip*/, SDL_Rect* /*bounds*/) {
        return false;
    }
    // Such backends may keep a layer as well: the frame as it stood after its first items, when those stay
    // the same frame after frame (the backdrop, a level's still parts). BeginLayer makes the layer the
    // target, cleared; EndLayer goes back to the frame; RestoreLayer copies the layer (or one rect of it)
    // onto the frame in place of drawing those items again.
    virtual bool BeginLayer(int /*width*/, int /*height*/, Color /*clear*/) { return false; }
    virtual void EndLayer() {}
    virtual void RestoreLayer(const SDL_Rect* /*rect*/) {}
    virtual size_t CachedCount() const = 0;
    virtual size_t CachedBytes() const = 0;

    // Counts a rasterisation of `picture`, and whether it was rasterised before.
    void CountPictureRaster(const Picture& picture);
    static TextKey MakeTextKey(const TextItem& item);
    // Rasterises a text into `_scratch` and returns how to place it.
    TextPlacement RasteriseText(const TextKey& key);
    // Top-left of the raster of a text block placed as `item` asks.
    static SDL_Point TextRasterOrigin(const TextItem& item, const TextPlacement& placement);
    // The screen-space bounds of a picture item, and whether they meet `clip`.
    static bool PictureVisible(const PictureItem& item, const SDL_Rect& clip);

    void SetGeometryClip(const SDL_Rect& clip);
    void ResetGeometryState();
    // Draws the meshes queued so far; anything drawn another way must call this first to keep the order.
    void FlushMesh();
    // Counts a draw going to SDL with `texture` (null: plain colour) and `blend` under the current clip: a
    // texture bind when the texture is another than the last draw's, and a batch when SDL cannot merge it
    // with the draw before (another texture, blending or clip). Only backends that draw through a batching
    // SDL_Renderer count (`_countsDraws`).
    void NoteDraw(const void* texture, SDL_BlendMode blend);

    RendererOptions _options;
    RenderStats _stats;
    long _frame = 0;
    TextRasteriser _text;
    Pixels _scratch;

    // The last Render found nothing changed and drew nothing; Present has nothing new to show.
    bool _unchanged = false;
    bool _countsDraws = false;

  private:
    // One visible item of a frame, in drawing order: what it draws (hashed) and the pixels it may touch.
    struct ItemRecord {
        uint64_t hash = 0;
        SDL_Rect bounds{};
        SDL_Rect opaque{};                // pixels it covers fully opaque (w = 0: none known)
        std::weak_ptr<const void> watch;  // a picture's: its identity may be reused once it is gone
        bool watched = false;
        uint32_t order = 0;  // where it stands in _order
    };
    void SortItems(const DrawList& list);
    // Draws the items of _order from `from` up to (not including) `to`, each cut to `part` when given.
    bool DrawItems(const DrawList& list, int width, int height, const SDL_Rect* part = nullptr,
                   size_t from = 0, size_t to = SIZE_MAX);
    // The number of leading records this frame shares with the last one.
    size_t SharedPrefix() const;
    // Whether the layer holds exactly this frame's first items; where drawing goes on after them.
    bool LayerFits(int width, int height, Color clear, size_t* from) const;
    void MakeLayer(const DrawList& list, int width, int height, Color clear, size_t items);
    void RecordItems(const DrawList& list, int width, int height, std::vector<ItemRecord>& out);
    // The disjoint rects where this frame differs from the last; false when the whole frame must be drawn.
    bool ChangedParts(int width, int height, std::vector<SDL_Rect>& parts);
    // Where drawing a redrawn part may start: after the last of this frame's items whose opaque pixels cover
    // the part wholly (that item itself is drawn first); `from` when none does.
    size_t CoveredFrom(const SDL_Rect& part, size_t from, bool* covered) const;

    // Every picture rasterised so far, while it lives (for counting the ones rasterised again).
    std::unordered_map<const void*, std::weak_ptr<const void>> _rasterised;
    std::vector<ItemRecord> _previous, _current;
    bool _havePrevious = false;
    int _previousWidth = 0, _previousHeight = 0;
    Color _previousClear;
    std::vector<ItemRecord> _layer;  // the records of the items the layer holds
    int _layerWidth = 0, _layerHeight = 0;
    Color _layerClear;
    size_t _lastShared = 0;

    Mesh _mesh;
    SDL_Rect _meshClip{};
    SDL_Rect _geometryClip{};
    bool _geometryClipSet = false;
    const void* _notedTexture = nullptr;
    SDL_BlendMode _notedBlend = SDL_BLENDMODE_BLEND;
    SDL_Rect _notedClip{};
    bool _noted = false;  // a draw has been counted since the geometry state was reset
    std::vector<uint32_t> _order;
    std::vector<Vec2> _simplified;
};

bool ValidFrameSize(int width, int height, std::string* error);
void SetError(std::string* error, const std::string& text);

}  // namespace snoot::internal
