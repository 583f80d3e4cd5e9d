/*
 * Draws pictures, text blocks and pixel buffers as textures through an SDL renderer, and reads
 * frames back as images. BeginFrame picks the target, the draw calls fill it, EndFrame scales a
 * frame texture onto the output if one is in use, and Present shows it. Pictures and text are
 * looked up in caches; on a miss the raster is made in _scratch, and Store puts it in the atlas or
 * in a texture of its own. SweepCaches trims the caches and then lets the atlas compact. Cached
 * entries hold slots in the atlas, so the caches must be emptied before it goes.
 */
#include "render/texture_compositor.h"

#include <algorithm>
#include <cmath>

#include <snoot/picture.h>

namespace snoot::internal {

namespace {

constexpr int kScaleStepsPerOctave = 8;
constexpr int kLargestAtlasPage = 2048;

// The raster scale for a shown scale: the next eighth-octave step up, so textures are shrunk, never
// stretched.
int ScaleBucket(double scale) {
    // The scale must be above zero. A scale of 1.05 gives 0.56 and so step 1, a raster scale of
    // about 1.09. The small subtraction keeps a scale that sits on a step, but for rounding noise,
    // from going up to the next one.
    return std::clamp(static_cast<int>(std::ceil(std::log2(scale) * kScaleStepsPerOctave - 1e-4)), -200, 200);
}

// The outline of a radial fill in the box's unit square: from the top centre clockwise by fill * 360 degrees.
void RadialOutline(float fill, std::vector<Vec2>& out) {
    out.clear();
    // Kept inside the square: these are texture coordinates too, and SDL refuses a whole draw whose
    // coordinates pass 1 by a rounding error (how cos and sin round differs between compilers and flags).
    auto onBox = [](double angle) {
        // Stretches the direction until its larger part reaches half the side: at 45 degrees c and
        // s are both 0.707, so t is 0.707 and the point is the corner (1, 1).
        double c = std::cos(angle), s = std::sin(angle), t = 0.5 / std::max(std::fabs(c), std::fabs(s));
        return Vec2{static_cast<float>(std::clamp(0.5 + c * t, 0.0, 1.0)),
                    static_cast<float>(std::clamp(0.5 + s * t, 0.0, 1.0))};
    };
    // With y pointing down, -90 degrees is the top and growing angles run clockwise. A fill of 0.5
    // gives the centre, (0.5, 0), (1, 0), (1, 1) and (0.5, 1).
    const double start = -kPi / 2, sweep = 2 * kPi * fill;
    out.push_back({0.5f, 0.5f});
    out.push_back(onBox(start));
    for (int corner = 0; corner < 4; ++corner) {
        double offset = kPi / 4 + corner * kPi / 2;  // top-right, bottom-right, bottom-left, top-left
        // Strictly less, so a corner right at the end of the sweep is added once, by the last
        // push.
        if (offset < sweep) out.push_back(onBox(start + offset));
    }
    out.push_back(onBox(start + sweep));
}

SDL_Vertex Between(const SDL_Vertex& a, const SDL_Vertex& b, float t) {
    auto mix = [t](float x, float y) { return x + (y - x) * t; };
    // The colour is taken from `a` unmixed, which is right as long as both ends carry the same
    // tint.
    return {{mix(a.position.x, b.position.x), mix(a.position.y, b.position.y)},
            a.color,
            {mix(a.tex_coord.x, b.tex_coord.x), mix(a.tex_coord.y, b.tex_coord.y)}};
}

// Cuts a textured triangle to `clip` and appends the rest as a fan from its first corner with a vertex
// halfway along each outer edge. Cutting keeps triangles small: SDL's software renderer overflows on large
// ones. The extra vertices keep any two neighbouring triangles from forming an axis-aligned rectangle, which
// SDL's software renderer redraws as a plain copy and gets wrong when the picture is mirrored and turned.
void AddClippedTriangle(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, const SDL_Rect& clip,
                        std::vector<SDL_Vertex>& vertices, std::vector<int>& indices) {
    // Cutting a convex shape by one side adds at most one corner, so three corners grow to at most
    // seven. The two buffers swap roles after each side.
    SDL_Vertex buffers[2][12];
    int count = 3;
    buffers[0][0] = a, buffers[0][1] = b, buffers[0][2] = c;
    const float bounds[4] = {float(clip.x), float(clip.y), float(clip.x + clip.w), float(clip.y + clip.h)};
    int from = 0;
    for (int side = 0; side < 4 && count > 0; ++side) {  // left, top, right, bottom
        auto inside = [&](const SDL_Vertex& v) {
            float coord = side % 2 == 0 ? v.position.x : v.position.y;
            // The first two bounds are lower limits and the last two upper ones; even sides
            // compare x, odd sides y. Points on the bound count as inside.
            return side < 2 ? coord >= bounds[side] : coord <= bounds[side];
        };
        auto crossing = [&](const SDL_Vertex& p, const SDL_Vertex& q) {
            float pc = side % 2 == 0 ? p.position.x : p.position.y,
                  qc = side % 2 == 0 ? q.position.x : q.position.y;
            // Called just for ends on different sides of the bound, so the divisor is not zero.
            // With a bound of 10 and ends at 4 and 16, t is 0.5, and the texture coordinate is cut
            // at the same place.
            return Between(p, q, (bounds[side] - pc) / (qc - pc));
        };
        SDL_Vertex* in = buffers[from];
        SDL_Vertex* out = buffers[1 - from];
        int n = 0;
        for (int i = 0; i < count; ++i) {
            const SDL_Vertex& p = in[i];
            const SDL_Vertex& q = in[(i + 1) % count];
            bool pIn = inside(p), qIn = inside(q);
            // Keeps each inside corner and adds a crossing wherever an edge changes sides, which
            // preserves the order of the corners.
            if (pIn) out[n++] = p;
            if (pIn != qIn) out[n++] = crossing(p, q);
        }
        count = n;
        from = 1 - from;
    }
    if (count < 3) return;
    const SDL_Vertex* poly = buffers[from];
    int first = static_cast<int>(vertices.size());
    vertices.push_back(poly[0]);
    // Each outer edge adds three vertices and two triangles: a polygon of four corners gives 7
    // vertices and 12 indices.
    for (int i = 1; i + 1 < count; ++i) {
        int v = static_cast<int>(vertices.size());
        vertices.push_back(poly[i]);
        vertices.push_back(Between(poly[i], poly[i + 1], 0.5f));
        vertices.push_back(poly[i + 1]);
        indices.insert(indices.end(), {first, v, v + 1, first, v + 1, v + 2});
    }
}

}  // namespace

std::unique_ptr<TextureCompositor> TextureCompositor::Create(SDL_Renderer* renderer, RendererOptions options,
                                                             std::string* error) {
    if (!renderer) {
        SetError(error, "renderer: no SDL renderer");
        return nullptr;
    }
    // From here the compositor owns the renderer and destroys it in its destructor; on the null
    // path above there is nothing to own.
    std::unique_ptr<TextureCompositor> c(new TextureCompositor(renderer, options));
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) == 0) {
        // SDL reports 0 when a renderer states no limit, so kMaxRasterSide stands in for it.
        int limit = std::min(info.max_texture_width > 0 ? info.max_texture_width : kMaxRasterSide,
                             info.max_texture_height > 0 ? info.max_texture_height : kMaxRasterSide);
        c->_maxTextureSide = std::min(limit, kMaxRasterSide);
    }
    if (options.atlas) {
        // A limit of 1500 gives a page of 1024. When even 256 does not fit there is no atlas, and
        // each raster gets its own texture.
        int page = kLargestAtlasPage;
        while (page > c->_maxTextureSide) page /= 2;  // a power of two: texture coordinates stay exact
        if (page >= 256) c->_atlas = std::make_unique<TextureAtlas>(renderer, page);
    }
    return c;
}

std::unique_ptr<TextureCompositor> TextureCompositor::CreateInMemory(int width, int height,
                                                                     RendererOptions options,
                                                                     std::string* error) {
    if (!ValidFrameSize(width, height, error)) return nullptr;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) {
        SetError(error, std::string("renderer: cannot make a software renderer: ") + SDL_GetError());
        // The surface is not yet owned by a compositor here, so it must be freed by hand.
        if (surface) SDL_FreeSurface(surface);
        return nullptr;
    }
    auto c = Create(renderer, options, error);
    // The software renderer draws into this surface, so the compositor keeps it and frees it after
    // the renderer.
    c->_memory = surface;
    return c;
}

TextureCompositor::~TextureCompositor() {
    // The order matters: cached entries give their room back to the atlas, so they go first, and
    // all textures go before the renderer that made them.
    ClearCaches();
    _atlas.reset();
    _frameTexture.reset();
    _offscreen.reset();
    _transient.reset();
    SDL_DestroyRenderer(_renderer);
    if (_memory) SDL_FreeSurface(_memory);
}

bool TextureCompositor::BeginFrame(int width, int height, Color clear, std::string* error) {
    int outW = 0, outH = 0;
    if (SDL_GetRendererOutputSize(_renderer, &outW, &outH) != 0) {
        SetError(error, std::string("renderer: cannot read the window size: ") + SDL_GetError());
        return false;
    }
    // When the sizes match, the frame is drawn straight to the output. Dropping the frame texture
    // also tells EndFrame and ReadPixels which way was taken.
    if (outW == width && outH == height) {
        _frameTexture.reset();
        SDL_SetRenderTarget(_renderer, nullptr);
    } else {
        int tw = 0, th = 0;
        if (_frameTexture) SDL_QueryTexture(_frameTexture.get(), nullptr, nullptr, &tw, &th);
        // The texture is kept from frame to frame and made anew when the frame size changes.
        if (!_frameTexture || tw != width || th != height) {
            _frameTexture.reset(SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888,
                                                  SDL_TEXTUREACCESS_TARGET, width, height));
            if (!_frameTexture) {
                SetError(error, std::string("renderer: cannot make a frame texture: ") + SDL_GetError());
                return false;
            }
            SDL_SetTextureScaleMode(_frameTexture.get(), SDL_ScaleModeLinear);
        }
        SDL_SetRenderTarget(_renderer, _frameTexture.get());
    }
    _frameWidth = width;
    _frameHeight = height;
    SDL_Color c = ToSdlColor(clear);
    _frameOpaque = c.a == 255;  // every pixel drawn over an opaque clear stays opaque
    SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
    SDL_RenderClear(_renderer);
    return true;
}

void TextureCompositor::EndFrame() {
    _haveFrame = true;
    if (!_frameTexture) return;
    SDL_SetRenderTarget(_renderer, nullptr);
    // A clip left from drawing would otherwise cut the copy below.
    SDL_RenderSetClipRect(_renderer, nullptr);
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(_renderer, &outW, &outH);
    // Black fills the bars left around a frame whose shape differs from the output's.
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
    SDL_RenderClear(_renderer);
    // The smaller ratio makes the whole frame fit: 1280x720 in an output of 1920x1200 scales by
    // 1.5 to 1920x1080, with 60 rows free above and below.
    double scale = std::min(double(outW) / _frameWidth, double(outH) / _frameHeight);
    int w = static_cast<int>(std::lround(_frameWidth * scale)),
        h = static_cast<int>(std::lround(_frameHeight * scale));
    SDL_Rect dst{(outW - w) / 2, (outH - h) / 2, w, h};
    // An opaque frame can be copied as it is; a translucent one is blended over the black.
    SDL_SetTextureBlendMode(_frameTexture.get(), _frameOpaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderCopy(_renderer, _frameTexture.get(), nullptr, &dst);
}

void TextureCompositor::Present() {
    if (!_unchanged) SDL_RenderPresent(_renderer);  // the window still shows the frame that did not change
}

Image TextureCompositor::ReadTarget(int width, int height, std::string* error) {
    Image image(width, height);
    SDL_Rect rect{0, 0, width, height};
    // RGBA32 means the bytes lie in the order red, green, blue, alpha on any machine. The read
    // takes whatever target is set, so callers must set it first.
    if (SDL_RenderReadPixels(_renderer, &rect, SDL_PIXELFORMAT_RGBA32, image.pixels.data(), width * 4) != 0) {
        SetError(error, std::string("renderer: cannot read pixels: ") + SDL_GetError());
        return {};
    }
    return image;
}

Image TextureCompositor::ReadPixels(std::string* error) {
    if (!_haveFrame) {
        SetError(error, "renderer: no frame has been rendered yet");
        return {};
    }
    if (!_frameTexture) return ReadTarget(_frameWidth, _frameHeight, error);
    // Reads the frame at its own size, not the scaled copy that EndFrame put on the output.
    SDL_SetRenderTarget(_renderer, _frameTexture.get());
    Image image = ReadTarget(_frameWidth, _frameHeight, error);
    SDL_SetRenderTarget(_renderer, nullptr);
    return image;
}

bool TextureCompositor::BeginOffscreen(int width, int height, Color clear, std::string* error) {
    _offscreen.reset(
        SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height));
    if (!_offscreen) {
        SetError(error, std::string("renderer: cannot make an offscreen texture: ") + SDL_GetError());
        return false;
    }
    // Remembered so that EndOffscreen can put it back, which lets an offscreen pass run while
    // another target is set. EndOffscreen may follow a successful call alone.
    _savedTarget = SDL_GetRenderTarget(_renderer);
    if (SDL_SetRenderTarget(_renderer, _offscreen.get()) != 0) {
        SetError(error, std::string("renderer: cannot draw into a texture: ") + SDL_GetError());
        _offscreen.reset();
        return false;
    }
    SDL_Color c = ToSdlColor(clear);
    SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
    SDL_RenderClear(_renderer);
    return true;
}

Image TextureCompositor::EndOffscreen(std::string* error) {
    int w = 0, h = 0;
    SDL_QueryTexture(_offscreen.get(), nullptr, nullptr, &w, &h);
    // The pixels must be read while the offscreen texture is still the target. If that fails the
    // image is empty, but the old target still comes back.
    Image image = ReadTarget(w, h, error);
    SDL_SetRenderTarget(_renderer, _savedTarget);
    _offscreen.reset();
    return image;
}

TexturePtr TextureCompositor::TextureFromScratch() {
    // Static access suits rasters that are uploaded once and then drawn many times.
    TexturePtr t(SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                   _scratch.width, _scratch.height));
    if (!t) return t;
    SDL_UpdateTexture(t.get(), nullptr, _scratch.argb.data(), _scratch.width * 4);
    SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t.get(), SDL_ScaleModeLinear);
    return t;
}

SDL_FPoint TextureCompositor::Stored::Coord(float u, float v, int pageSide) const {
    // A texture of its own spans the whole unit square. In a page of 2048, a raster at x = 1 that
    // is 30 wide maps u = 0 to 1/2048 and u = 1 to 31/2048.
    if (own) return {u, v};
    const SDL_Rect& r = slot.Rect();
    const float side = static_cast<float>(pageSide);
    return {(static_cast<float>(r.x) + u * static_cast<float>(r.w)) / side,
            (static_cast<float>(r.y) + v * static_cast<float>(r.h)) / side};
}

bool TextureCompositor::Store(Stored& out, bool opaque) {
    out.width = _scratch.width;
    out.height = _scratch.height;
    // The flag asks for the check; when it is false, the scan over the pixels is skipped. One
    // pixel with alpha below 255 makes the raster translucent.
    out.opaque = opaque && std::all_of(_scratch.argb.begin(), _scratch.argb.end(),
                                       [](uint32_t p) { return (p >> 24) == 255; });
    // The slot is empty when the raster is too large or no page could be made, and the raster then
    // falls through to its own texture.
    if (_atlas) out.slot = _atlas->Add(_scratch);
    if (out.slot) return true;
    out.own = TextureFromScratch();
    return out.own != nullptr;
}

SDL_BlendMode TextureCompositor::BlendFor(Stored& s, uint8_t alpha) {
    if (!s.own) return SDL_BLENDMODE_BLEND;  // a page holds translucent rasters too
    // Blending can be skipped when neither the raster nor the tint lets anything show through. The
    // mode last set is remembered, so SDL is called on a change alone.
    SDL_BlendMode wanted = s.opaque && alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    if (wanted != s.ownBlend) {
        SDL_SetTextureBlendMode(s.own.get(), wanted);
        s.ownBlend = wanted;
    }
    return wanted;
}

bool TextureCompositor::DrawPicture(const PictureItem& item, const SDL_Rect& clip) {
    const Picture& picture = *item.picture;
    Vec2 size = picture.Size();
    const Affine2& m = item.transform;
    // A fill that is not a number counts as full.
    float fill = Clamp01(std::isnan(item.fill) ? 1.0f : item.fill);
    SDL_Color tint = ToSdlColor(item.tint);
    // Written as a negated comparison so that a size that is not a number is turned away too.
    if (!(size.x > 0) || !(size.y > 0) || fill <= 0 || tint.a == 0) return false;
    // The lengths of the transformed axes, so rotation does not count: a turn with scale 2 gives 2
    // on both.
    double sx = std::hypot(double(m.a), double(m.b)), sy = std::hypot(double(m.c), double(m.d));
    if (!(sx * size.x >= 1e-3) || !(sy * size.y >= 1e-3)) return false;

    int bx = ScaleBucket(sx), by = ScaleBucket(sy);
    auto side = [&](double units, int bucket) {
        // A width of 100 units at scale 1.05 is rasterised at 100 * 1.0905, rounded up to 110
        // pixels, and shown at 105.
        double px = std::ceil(units * std::exp2(double(bucket) / kScaleStepsPerOctave));
        return static_cast<int>(std::clamp(px, 1.0, double(_maxTextureSide)));
    };
    int rw = side(size.x, bx), rh = side(size.y, by);
    PictureKey key;
    key.identity = picture.Identity();
    // Keyed by the final pixel size, so scales that end in the same size share a raster. Rotation,
    // tint and fill are left out because they are applied when drawing.
    key.q[0] = rw;
    key.q[1] = rh;
    auto* entry = _pictures.Find(key, _frame);
    if (!entry) {
        _scratch.Reset(rw, rh);
        // Scales by the rounded size, so the picture reaches the raster's edges exactly. It is
        // rasterised whole, with a fill of 1, so that any partial fill can use it.
        RasterisePicture(picture, Affine2::Scale({rw / size.x, rh / size.y}), 1, FillMethod::Horizontal,
                         _scratch);
        ++_stats.pictureRasterisations;
        Raster raster;
        // Nothing is cached on failure, so a later draw tries again.
        if (!Store(raster.stored, true)) return false;
        entry = &_pictures.Insert(key, std::move(raster), size_t(rw) * rh * 4, _frame, picture.Watch(), true);
    }
    Stored& stored = entry->value.stored;
    const int pageSide = _atlas ? _atlas->PageSide() : 1;

    // The geometry, in the box's unit square: the whole box, its left part, or a radial sector, as a fan of
    // triangles about the centre, each cut to the clip rect before it goes to SDL.
    std::vector<Vec2>& outline = _outline;
    Vec2 centre;
    bool closed;
    if (fill < 1 && item.fillMethod == FillMethod::Radial) {
        RadialOutline(fill, outline);
        centre = outline.front();
        // The centre leaves the list, which then holds the rim alone. The rim stays open: its two
        // ends meet through the centre, not by an edge of their own.
        outline.erase(outline.begin());
        closed = false;
    } else {
        // A fill of 0.25 draws the left quarter. The same points serve as texture coordinates, so
        // the picture is cropped rather than squeezed.
        outline = {{0, 0}, {fill, 0}, {fill, 1}, {0, 1}};
        centre = {fill * 0.5f, 0.5f};
        closed = true;
    }
    _quad.clear();
    _quadIndices.clear();
    auto corner = [&](Vec2 u) {
        Vec2 p = m.Apply({u.x * size.x, u.y * size.y});
        return SDL_Vertex{{p.x, p.y}, tint, stored.Coord(u.x, u.y, pageSide)};
    };
    // Four edges for a box; for a half radial fill, a rim of four points has three. The wrap to
    // the first point below takes effect for the closed outline alone.
    size_t edges = closed ? outline.size() : outline.size() - 1;
    for (size_t i = 0; i < edges; ++i)
        AddClippedTriangle(corner(centre), corner(outline[i]), corner(outline[(i + 1) % outline.size()]),
                           clip, _quad, _quadIndices);
    // The clip cut everything away; the raster stays cached all the same.
    if (_quadIndices.empty()) return false;
    SetGeometryClip(clip);
    // BlendFor sets the texture's blend mode as well as returning it, so this must come before the
    // draw.
    NoteDraw(stored.Texture(), BlendFor(stored, tint.a));
    SDL_RenderGeometry(_renderer, stored.Texture(), _quad.data(), static_cast<int>(_quad.size()),
                       _quadIndices.data(), static_cast<int>(_quadIndices.size()));
    return true;
}

bool TextureCompositor::DrawTextBlock(const TextItem& item, const SDL_Rect& clip) {
    TextKey key = MakeTextKey(item);
    auto* entry = _texts.Find(key, _frame);
    if (!entry) {
        TextRaster raster;
        // RasteriseText leaves the pixels in _scratch, where Store picks them up, and returns what
        // is needed to place them.
        raster.placement = RasteriseText(key);
        if (!Store(raster.stored, false)) return false;
        // The key's text is counted with the pixels, so long strings weigh on the budget too.
        size_t bytes = size_t(_scratch.width) * _scratch.height * 4 + key.text.size();
        entry = &_texts.Insert(key, std::move(raster), bytes, _frame);
    }
    Stored& stored = entry->value.stored;
    SDL_Point at = TextRasterOrigin(item, entry->value.placement);
    SDL_Rect dst{at.x, at.y, stored.width, stored.height};
    SDL_Rect meet;
    // Tested after the lookup, because the raster's size and placement must be known first.
    if (!SDL_IntersectRect(&dst, &clip, &meet)) return false;
    // The item's alpha is applied here when the key is marked modulated; otherwise the raster is
    // drawn at full strength.
    const uint8_t alpha = key.modulated ? ToSdlColor(item.color).a : 255;
    SetGeometryClip(clip);
    NoteDraw(stored.Texture(), SDL_BLENDMODE_BLEND);
    if (stored.own) {
        // The alpha stays set on the texture between draws, so it is written each time, even when
        // it is 255.
        SDL_SetTextureAlphaMod(stored.own.get(), alpha);
        SDL_RenderCopy(_renderer, stored.own.get(), nullptr, &dst);
        return true;
    }
    // From the atlas as a quad of two triangles, so it joins the run of picture draws before it.
    const SDL_Color color{255, 255, 255, alpha};
    const float x0 = float(dst.x), y0 = float(dst.y), x1 = float(dst.x + dst.w), y1 = float(dst.y + dst.h);
    // A raster without its own texture must have a slot, so the atlas exists here.
    const int pageSide = _atlas->PageSide();
    // The quad is upright, so two opposite corners give the coordinates of all four.
    const SDL_FPoint t0 = stored.Coord(0, 0, pageSide), t1 = stored.Coord(1, 1, pageSide);
    const SDL_Vertex quad[4] = {{{x0, y0}, color, {t0.x, t0.y}},
                                {{x1, y0}, color, {t1.x, t0.y}},
                                {{x1, y1}, color, {t1.x, t1.y}},
                                {{x0, y1}, color, {t0.x, t1.y}}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(_renderer, stored.Texture(), quad, 4, indices, 6);
    return true;
}

void TextureCompositor::DrawPixels(const Pixels& pixels, int x, int y, const SDL_Rect& clip) {
    int tw = 0, th = 0;
    if (_transient) SDL_QueryTexture(_transient.get(), nullptr, nullptr, &tw, &th);
    // The texture grows and does not shrink: after a buffer of 100x80, one of 200x50 makes it
    // 200x80, and both then fit without a new texture.
    if (!_transient || tw < pixels.width || th < pixels.height) {
        _transient.reset(SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                           std::max(tw, pixels.width), std::max(th, pixels.height)));
        if (!_transient) return;
        SDL_SetTextureBlendMode(_transient.get(), SDL_BLENDMODE_BLEND);
    }
    // The buffer fills just the top left part of a larger texture, so upload and copy are both
    // limited to that part.
    SDL_Rect src{0, 0, pixels.width, pixels.height};
    SDL_UpdateTexture(_transient.get(), &src, pixels.argb.data(), pixels.width * 4);
    SDL_Rect dst{x, y, pixels.width, pixels.height};
    SetGeometryClip(clip);
    NoteDraw(_transient.get(), SDL_BLENDMODE_BLEND);
    SDL_RenderCopy(_renderer, _transient.get(), &src, &dst);
}

void TextureCompositor::ClearCaches() {
    _pictures.Clear();
    _texts.Clear();
}

void TextureCompositor::SweepCaches() {
    // Text goes first and may keep up to a quarter of the budget; pictures get what text really
    // left. With a budget of 64 MB and 10 MB of text, pictures have 54 MB.
    _texts.Sweep(_frame, _options.dropUnusedAfterFrames, _options.cacheBudgetBytes / 4);
    // The comparison keeps the unsigned subtraction from wrapping round when text holds more than
    // the whole budget.
    size_t left = _options.cacheBudgetBytes > _texts.Bytes() ? _options.cacheBudgetBytes - _texts.Bytes() : 0;
    _pictures.Sweep(_frame, _options.dropUnusedAfterFrames, left);
    // What the sweeps left on a sparse page moves to the others, now and then, so that page goes too.
    constexpr long kCompactEveryFrames = 60;
    // Runs after both sweeps, so that the room they freed can take the moved rasters.
    if (_atlas && _frame % kCompactEveryFrames == 0) _atlas->Compact();
}

}  // namespace snoot::internal
