/*
 * Composites a frame on the processor into an ARGB surface and, when there is a window, copies it
 * to the window's own surface. BeginFrame, BeginLayer and BeginOffscreen choose the surface that
 * _target points to, and the drawing methods write there until the matching end call. Pictures,
 * text and discs are rasterised once into _scratch, kept in caches under quantised keys and
 * blitted from then on, with _frame telling the caches how old an entry is. Meshes and SDL
 * renderer commands are queued while blits and direct pixel writes happen at once, so the direct
 * paths flush the queues first to keep the drawing order.
 */
#include "render/surface_compositor.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <snoot/picture.h>

#include "render/picture_quantise.h"
#include "render/pixels.h"

namespace snoot::internal {

namespace {

constexpr float kMaxCachedDiscRadius = 256;

bool IsWhite(SDL_Color c) {
    return c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255;
}

}  // namespace

std::unique_ptr<SurfaceCompositor> SurfaceCompositor::Create(RendererOptions options, std::string* error,
                                                             SDL_Window* window) {
    std::unique_ptr<SurfaceCompositor> c(new SurfaceCompositor(options));
    c->_window = window;
    // The surface is asked for here just to learn whether the window can be drawn into. The
    // pointer is not kept, because EndFrame and EndPartialFrame ask for it again.
    if (window && !SDL_GetWindowSurface(window)) {
        SetError(error, std::string("renderer: cannot draw into the window: ") + SDL_GetError());
        return nullptr;
    }
    // Headless, the first frame asked for makes its target (most headless runs ask for none, and then never
    // load SDL). For a window, a first small target proves the software renderer works before anyone relies
    // on it.
    if (!window) return c;
    // BeginFrame replaces this 1x1 target as soon as a frame of another size is asked for.
    if (!MakeTarget(1, 1, &c->_frameSurface, &c->_frameRenderer, error)) return nullptr;
    c->_target = {c->_frameSurface.get(), c->_frameRenderer.get()};
    return c;
}

// Makes a surface and a software renderer that draws into it, replacing what the two pointers
// held. On failure both are left empty, so a later BeginFrame or BeginLayer finds no surface and
// tries again instead of drawing into half a target.
bool SurfaceCompositor::MakeTarget(int width, int height, SurfacePtr* surface, RendererPtr* renderer,
                                   std::string* error) {
    // The renderer draws into the surface without owning it, so it goes before the surface it
    // refers to is replaced.
    renderer->reset();
    surface->reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!*surface) {
        SetError(error, std::string("renderer: cannot make a ") + std::to_string(width) + "x" +
                            std::to_string(height) + " frame: " + SDL_GetError());
        return false;
    }
    SDL_SetSurfaceBlendMode(surface->get(), SDL_BLENDMODE_NONE);  // copied as it is onto a window
    renderer->reset(SDL_CreateSoftwareRenderer(surface->get()));
    if (!*renderer) {
        SetError(error, std::string("renderer: cannot make SDL's software renderer: ") + SDL_GetError());
        surface->reset();
        return false;
    }
    return true;
}

// Fills the whole target and notes whether the colour was fully opaque, which DrawPolyline later
// reads to pick its way of drawing. The clip must be lifted first: SDL_FillRect obeys it, and the
// last Blit leaves its item's clip set on the surface.
bool SurfaceCompositor::Clear(Target& target, Color clear) {
    SDL_Color c = ToSdlColor(clear);
    target.opaque = c.a == 255;
    SDL_SetClipRect(target.surface, nullptr);
    return SDL_FillRect(target.surface, nullptr, SDL_MapRGBA(target.surface->format, c.r, c.g, c.b, c.a)) ==
           0;
}

bool SurfaceCompositor::BeginFrame(int width, int height, Color clear, std::string* error) {
    // A surface of the right size is kept from frame to frame. A new size loses the old pixels, so
    // _haveFrame drops to false and ReadPixels refuses until a frame has been finished.
    if (!_frameSurface || _frameSurface->w != width || _frameSurface->h != height) {
        _haveFrame = false;
        if (!MakeTarget(width, height, &_frameSurface, &_frameRenderer, error)) return false;
    }
    _target = {_frameSurface.get(), _frameRenderer.get()};
    return Clear(_target, clear);
}

// Finishes a frame in which only the given parts were redrawn. It needs a window surface of
// exactly the frame's size, since a scaled frame has no pixel for pixel match between its parts
// and the window; otherwise EndFrame does the whole job. An empty list leaves _shownParts empty,
// which Present takes to mean the whole window.
void SurfaceCompositor::EndPartialFrame(const std::vector<SDL_Rect>& parts) {
    SDL_Surface* screen = _window ? SDL_GetWindowSurface(_window) : nullptr;
    SDL_Surface* frame = _frameSurface.get();
    if (!screen || screen->w != frame->w || screen->h != frame->h) return EndFrame();
    // The window shows the frame pixel for pixel: only the redrawn parts are copied and sent to it.
    SDL_RenderFlush(_target.renderer);
    _haveFrame = true;
    SDL_SetClipRect(frame, nullptr);
    for (SDL_Rect part : parts) {
        // SDL writes the clipped result back into the destination rectangle, so it gets a copy and
        // the source part stays as it was.
        SDL_Rect to = part;
        SDL_BlitSurface(frame, &part, screen, &to);
    }
    _shownParts = parts;
}

// Finishes a whole frame and copies it to the window, if there is one. When the sizes differ, the
// frame is scaled evenly and centred, with black bars around it. Nothing is shown on the screen
// until Present.
void SurfaceCompositor::EndFrame() {
    SDL_RenderFlush(_target.renderer);
    _haveFrame = true;
    _shownParts.clear();
    if (!_window) return;
    SDL_Surface* screen = SDL_GetWindowSurface(_window);  // asked each frame: it changes when the window does
    if (!screen) return;
    SDL_Surface* frame = _frameSurface.get();
    SDL_SetClipRect(frame, nullptr);
    if (screen->w == frame->w && screen->h == frame->h) {
        SDL_BlitSurface(frame, nullptr, screen, nullptr);
        return;
    }
    SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0, 0, 0));
    // The smaller ratio makes the whole frame fit. An 800x600 frame in a 1920x1080 window has
    // ratios 2.4 and 1.8, so it is drawn 1440x1080 at x 240, y 0.
    double scale = std::min(double(screen->w) / frame->w, double(screen->h) / frame->h);
    int w = static_cast<int>(std::lround(frame->w * scale)),
        h = static_cast<int>(std::lround(frame->h * scale));
    SDL_Rect dst{(screen->w - w) / 2, (screen->h - h) / 2, w, h};
    SDL_BlitScaled(frame, nullptr, screen, &dst);
}

// Sends the window surface to the screen: the listed parts after EndPartialFrame, everything after
// EndFrame, which clears the list. An unchanged frame or a headless compositor sends nothing.
void SurfaceCompositor::Present() {
    if (!_window || _unchanged) return;
    if (_shownParts.empty())
        SDL_UpdateWindowSurface(_window);
    else
        SDL_UpdateWindowSurfaceRects(_window, _shownParts.data(), static_cast<int>(_shownParts.size()));
}

void SurfaceCompositor::ClearPart(const SDL_Rect& rect, Color clear) {
    // The fill happens at once, so commands still queued in the SDL renderer must run first or
    // they would be drawn on top of the cleared part. The target's opaque flag stays as Clear set
    // it, so the colour here should be as opaque as the one the target began with.
    SDL_RenderFlush(_target.renderer);
    SDL_SetClipRect(_target.surface, nullptr);
    SDL_Color c = ToSdlColor(clear);
    SDL_FillRect(_target.surface, &rect, SDL_MapRGBA(_target.surface->format, c.r, c.g, c.b, c.a));
}

// Redirects drawing into a separate surface that is kept after EndLayer, so RestoreLayer can copy
// from it many times. The former target is remembered in a single place, so layers cannot be
// nested. If the layer's surface cannot be made, the target stays as it was.
bool SurfaceCompositor::BeginLayer(int width, int height, Color clear) {
    if (!_layerSurface || _layerSurface->w != width || _layerSurface->h != height)
        if (!MakeTarget(width, height, &_layerSurface, &_layerRenderer, nullptr)) return false;
    _beforeLayer = _target;
    _target = {_layerSurface.get(), _layerRenderer.get()};
    return Clear(_target, clear);
}

void SurfaceCompositor::EndLayer() {
    // Queued commands belong to the layer's renderer. They must reach its surface before the
    // target is switched back, or RestoreLayer would copy a layer that lacks them.
    SDL_RenderFlush(_target.renderer);
    _target = _beforeLayer;
}

// Copies a part of the layer, or the whole of it when rect is null, to the same place in the
// current target, replacing the pixels there, alpha included. Without a layer it does nothing.
void SurfaceCompositor::RestoreLayer(const SDL_Rect* rect) {
    if (!_layerSurface) return;
    SDL_RenderFlush(_target.renderer);
    SDL_SetClipRect(_target.surface, nullptr);
    SDL_SetClipRect(_layerSurface.get(), nullptr);
    SDL_Rect at = rect ? *rect : SDL_Rect{0, 0, _layerSurface->w, _layerSurface->h};
    SDL_Rect to = at;
    SDL_BlitSurface(_layerSurface.get(), &at, _target.surface,
                    &to);  // a plain copy: the layer blends as none
}

bool SurfaceCompositor::BeginOffscreen(int width, int height, Color clear, std::string* error) {
    if (!MakeTarget(width, height, &_offscreenSurface, &_offscreenRenderer, error)) return false;
    // Kept apart from _beforeLayer. The switch comes after MakeTarget has succeeded, so a failure
    // leaves the current target in use.
    _saved = _target;
    _target = {_offscreenSurface.get(), _offscreenRenderer.get()};
    return Clear(_target, clear);
}

// Reads the offscreen pixels into an image and goes back to the saved target. The pixels are
// copied and _target is pointed away before the surface is released, so _target is not left on
// freed memory. The frame surface is not touched, so ReadPixels still gives the last frame.
Image SurfaceCompositor::EndOffscreen(std::string*) {
    SDL_RenderFlush(_target.renderer);
    SDL_Surface* s = _target.surface;
    Image image(s->w, s->h);
    StraightArgbToRgba(static_cast<const uint8_t*>(s->pixels), s->pitch, s->w, s->h, image.pixels.data());
    _target = _saved;
    _offscreenRenderer.reset();
    _offscreenSurface.reset();
    return image;
}

// Reads the compositor's own frame surface and not the window's, so the image has the frame's size
// and alpha even where the window shows it scaled with bars.
Image SurfaceCompositor::ReadPixels(std::string* error) {
    if (!_haveFrame) {
        SetError(error, "renderer: no frame has been rendered yet");
        return {};
    }
    SDL_Surface* s = _frameSurface.get();
    Image image(s->w, s->h);
    StraightArgbToRgba(static_cast<const uint8_t*>(s->pixels), s->pitch, s->w, s->h, image.pixels.data());
    return image;
}

// Copies the raster last drawn into _scratch to a surface of its own, set to blend by alpha.
// _scratch is reused for the next raster, so this must be called before anything else resets it.
// Returns null if SDL cannot make the surface.
SurfacePtr SurfaceCompositor::SurfaceFromScratch() const {
    SurfacePtr s(
        SDL_CreateRGBSurfaceWithFormat(0, _scratch.width, _scratch.height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!s) return s;
    // Copied row by row, because SDL may pad its rows: the surface steps by pitch bytes, the
    // scratch by width pixels.
    for (int y = 0; y < _scratch.height; ++y)
        std::memcpy(static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch,
                    _scratch.argb.data() + static_cast<size_t>(y) * _scratch.width,
                    size_t(_scratch.width) * 4);
    SDL_SetSurfaceBlendMode(s.get(), SDL_BLENDMODE_BLEND);
    return s;
}

void SurfaceCompositor::EncodeWhenReused(SDL_Surface* surface, long firstUsed, bool modulated) const {
    // RLE skips transparent runs and copies opaque ones, which makes blits of typical art several times
    // faster. SDL cannot combine it with colour or alpha modulation, so tinted rasters stay plain.
    if (!modulated && firstUsed != _frame && !SDL_HasSurfaceRLE(surface)) SDL_SetSurfaceRLE(surface, 1);
}

void SurfaceCompositor::Blit(SDL_Surface* source, SDL_Rect destination, const SDL_Rect& clip, bool scaled) {
    FlushMesh();  // meshes queued before this item must land first
    // The blit below writes into the pixels at once. Commands left in the SDL renderer's queue
    // would run later and cover this item, although they were issued before it.
    SDL_RenderFlush(_target.renderer);
    SDL_SetClipRect(_target.surface, &clip);
    if (scaled)
        SDL_BlitScaled(source, nullptr, _target.surface, &destination);
    else
        SDL_BlitSurface(source, nullptr, _target.surface, &destination);
}

namespace {
// The place of the angle among a picture key's quantised values.
constexpr int kAngleAt = 2;
// A picture whose angle changed within this many frames is turning.
constexpr long kTurnFrames = 30;
// An angle a turning picture is drawn at in more frames than this gets a raster of its own.
constexpr int kSettleFrames = 30;
// Turn records this long unused are forgotten.
constexpr long kForgetTurnsAfter = 600;

// The pixels a raster made with `linear` covers: the picture box's bounds with a pixel of room around the
// ink for the anti-aliased edge; `side` is the longer side with that room and two more.
struct RasterBox {
    int x = 0, y = 0, w = 0, h = 0;
    float side = 0;
};
// Takes the smallest and largest coordinates of the four turned corners, since a turn or a mirror
// can make any of them the extreme one. The result is relative to the picture's position, so x and
// y are often negative. A 10x4 picture drawn unscaled gives x -1, y -1, w 12, h 6 and side 14.
RasterBox BoxOf(const Affine2& linear, Vec2 size) {
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (Vec2 p : {Vec2{0, 0}, Vec2{size.x, 0}, Vec2{size.x, size.y}, Vec2{0, size.y}}) {
        Vec2 s = linear.ApplyLinear(p);
        x0 = std::min(x0, s.x), y0 = std::min(y0, s.y);
        x1 = std::max(x1, s.x), y1 = std::max(y1, s.y);
    }
    RasterBox b;
    b.x = static_cast<int>(std::floor(x0)) - 1;
    b.y = static_cast<int>(std::floor(y0)) - 1;
    b.w = static_cast<int>(std::ceil(x1)) + 1 - b.x;
    b.h = static_cast<int>(std::ceil(y1)) + 1 - b.y;
    b.side = std::max(x1 - x0, y1 - y0) + 4;
    return b;
}
}  // namespace

// Builds the cache key of a picture and its quantised map. False means there is nothing to draw:
// an empty fill, a fully transparent tint or a map that is not valid. A fill that is not a number
// counts as full. Position and tint colour are not in the key, so copies at other places or in
// other tints share a raster.
bool SurfaceCompositor::KeyOf(const PictureItem& item, PictureKey* key, QuantisedMap* map, bool* tinted) {
    const Picture& picture = *item.picture;
    float fill = Clamp01(std::isnan(item.fill) ? 1.0f : item.fill);
    auto fillQ = static_cast<int32_t>(std::lround(fill * 1024));
    SDL_Color tint = ToSdlColor(item.tint);
    if (fillQ <= 0 || tint.a == 0) return false;
    *map = QuantiseMap(item.transform, picture.Size());
    if (!map->valid) return false;
    *tinted = !IsWhite(tint);
    key->identity = picture.Identity();
    // The fill is kept in steps of 1/1024, with 2048 added for a radial one: half filled is 512,
    // or 2560 when radial. A full fill looks the same either way, so it drops the method and both
    // share key 1024.
    int32_t fillKey = fillQ >= 1024 ? 1024 : fillQ | (item.fillMethod == FillMethod::Radial ? 2048 : 0);
    // The order matters: kAngleAt points at the angle and FindPicture reads the fill from place 5.
    // The last value keeps tinted rasters apart from plain ones, because colour modulation and RLE
    // cannot share a surface.
    int32_t q[7] = {map->widthQ, map->heightQ, map->angleQ,    map->mirrored,
                    map->shearQ, fillKey,      *tinted ? 1 : 0};
    std::copy(std::begin(q), std::end(q), key->q);
    return true;
}

// Finds the raster of a picture or, when make is set, creates it. With ahead set, a raster that
// exists already gives null, so PreparePicture returns true just when it made a new one. Null also
// means there is nothing to draw, the raster is not there and was not to be made, or SDL could not
// make its surface.
SurfaceCompositor::PictureEntry* SurfaceCompositor::FindPicture(const PictureItem& item, bool make,
                                                                bool* tinted, bool ahead) {
    const Picture& picture = *item.picture;
    float fill = Clamp01(std::isnan(item.fill) ? 1.0f : item.fill);
    PictureKey key;
    QuantisedMap map;
    if (!KeyOf(item, &key, &map, tinted)) return nullptr;
    const int32_t fillKey = key.q[5];

    if (ahead && _pictures.Contains(key)) return nullptr;
    auto* entry = ahead ? nullptr : _pictures.Find(key, _frame);
    if (entry || !make) return entry;
    Vec2 size = picture.Size();
    // The raster is made with the quantised map and not the item's own, so it suits whichever item
    // with this key comes next.
    Affine2 linear = map.linear;
    RasterBox box = BoxOf(linear, size);
    float shrink = 1;
    if (box.side > kMaxRasterSide) {
        // Side includes four pixels of room, so after this scaling the picture itself spans less
        // than kMaxRasterSide - 4, and the room added again by BoxOf still fits within the limit.
        // DrawPicture undoes the shrinking when it blits.
        shrink = (kMaxRasterSide - 4) / box.side;
        linear = Affine2::Scale({shrink, shrink}) * linear;
        box = BoxOf(linear, size);
    }
    int ox = box.x, oy = box.y, rw = box.w, rh = box.h;
    _scratch.Reset(rw, rh);
    // Moves the box's top left corner to pixel 0,0 of the raster. The offset is stored with it as
    // the origin, which the drawing code adds back to the picture's position.
    RasterisePicture(picture, Affine2::Translation({float(-ox), float(-oy)}) * linear, fill, item.fillMethod,
                     _scratch);
    CountPictureRaster(picture);
    SurfacePtr surface = SurfaceFromScratch();
    if (!surface) return nullptr;
    // Only a raster drawn pixel for pixel, whole and without translucency can hide what lies beneath it.
    PixelRect opaque;
    if (shrink == 1 && fillKey == 1024) opaque = OpaqueInterior(_scratch.argb.data(), rw, rh);
    auto& made = _pictures.Insert(key, Raster{std::move(surface), ox, oy, shrink, opaque},
                                  size_t(rw) * rh * 4, _frame, picture.Watch(), true);
    made.ahead = ahead;
    return &made;
}

bool SurfaceCompositor::PreparePicture(const PictureItem& item) {
    bool tinted = false;
    return FindPicture(item, true, &tinted, true) != nullptr;
}

// Tells which pixels within clip the picture is sure to hide. An existing raster under this key
// also makes DrawTurning step aside, so the picture is drawn from that very raster.
bool SurfaceCompositor::OpaqueBounds(const PictureItem& item, const SDL_Rect& clip, SDL_Rect* bounds) {
    // Only a raster made already is asked: a picture under a cover must not be rasterised to learn it.
    bool tinted = false;
    const PictureEntry* entry = FindPicture(item, false, &tinted);
    // The key does not hold the tint's alpha, so it has to be checked for each item: a translucent
    // tint hides nothing, even with an opaque raster.
    if (!entry || entry->value.opaque.w <= 0 || ToSdlColor(item.tint).a != 255) return false;
    const Raster& raster = entry->value;
    // The position must be rounded just as DrawPicture rounds it, or the bounds would be a pixel
    // off from what is drawn.
    SDL_Rect r{static_cast<int>(std::lround(item.transform.tx)) + raster.originX + raster.opaque.x,
               static_cast<int>(std::lround(item.transform.ty)) + raster.originY + raster.opaque.y,
               raster.opaque.w, raster.opaque.h};
    return SDL_IntersectRect(&r, &clip, bounds) == SDL_TRUE;
}

// Draws a picture whose angle keeps changing from one upright raster that is turned while drawing,
// instead of making a new raster for each angle. True means the item is dealt with, even if it
// lies wholly outside the clip; false sends DrawPicture to the ordinary raster. Turning is noticed
// by comparing the angles used in this frame with those of the frame before.
bool SurfaceCompositor::DrawTurning(const PictureItem& item, const SDL_Rect& clip) {
    PictureKey key;
    QuantisedMap map;
    bool tinted = false;
    if (!KeyOf(item, &key, &map, &tinted)) return false;
    PictureKey still = key;
    // With the angle zeroed, this key stands for the picture at all its angles.
    still.q[kAngleAt] = 0;
    Turn& turn = _turns[still];
    // The first item with this picture in a new frame moves the angles of the last frame to
    // before. If the picture was not drawn in the frame just before, there is nothing to compare
    // with, so its first appearance does not count as turning.
    if (turn.lastFrame != _frame) {
        turn.before = turn.now;
        turn.beforeCount = turn.lastFrame == _frame - 1 ? turn.nowCount : 0;
        turn.nowCount = 0;
        turn.lastFrame = _frame;
    }
    auto holds = [&](const std::array<int32_t, Turn::kAngles>& angles, int count) {
        return std::find(angles.begin(), angles.begin() + count, map.angleQ) != angles.begin() + count;
    };
    if (!holds(turn.now, turn.nowCount) && turn.nowCount < Turn::kAngles)
        turn.now[turn.nowCount++] = map.angleQ;
    // Two copies resting at different angles both find theirs in the list, so neither counts as
    // turning. If one moves to an angle missing from the last frame, the picture counts as turning
    // from now on.
    if (turn.beforeCount > 0 && !holds(turn.before, turn.beforeCount)) turn.turnedAt = _frame;
    // A picture that turned in frame 100 is treated as turning up to frame 130. If a raster for
    // this exact angle exists already, a plain blit of it is used instead.
    if (turn.turnedAt < 0 || _frame - turn.turnedAt > kTurnFrames || _pictures.Contains(key)) return false;
    AngleUse& use = _angleUses[key];
    // Several items with the same key in one frame count as one use. After kSettleFrames such
    // frames the angle is worth a raster, which FindPicture then makes, and the Contains test
    // above sends later frames straight to it.
    if (use.lastFrame != _frame) {
        use.lastFrame = _frame;
        ++use.frames;
    }
    if (use.frames > kSettleFrames) return false;

    // The picture's map split into a turn and the rest, which the raster is made with.
    const Affine2& m = item.transform;
    // Turning the map back by the angle of its x axis leaves scale, mirroring and shear for the
    // raster. With a 0, b 2, c -3, d 0 the angle is a quarter turn and the rest is an upright
    // scale of 2 by 3. The angle is not quantised, so the motion stays smooth.
    float angle = std::atan2(m.b, m.a), cs = std::cos(angle), sn = std::sin(angle);
    auto* entry = _turnables.Find(still, _frame);
    if (!entry) {
        Affine2 unturned = Affine2{cs, -sn, sn, cs, 0, 0} * Affine2{m.a, m.b, m.c, m.d, 0, 0};
        QuantisedMap upright = QuantiseMap(unturned, item.picture->Size());
        if (!upright.valid) return false;
        RasterBox box = BoxOf(upright.linear, item.picture->Size());
        if (box.side > kMaxRasterSide) return false;  // outsized: drawn shrunk, as before
        int ox = box.x, oy = box.y, rw = box.w, rh = box.h;
        float fill = Clamp01(std::isnan(item.fill) ? 1.0f : item.fill);
        _scratch.Reset(rw, rh);
        RasterisePicture(*item.picture, Affine2::Translation({float(-ox), float(-oy)}) * upright.linear, fill,
                         item.fillMethod, _scratch);
        CountPictureRaster(*item.picture);
        Turnable made{MakeTurnable(_scratch.argb.data(), rw, rh), ox, oy};
        size_t bytes = made.raster.argb.size() * 4;
        entry = &_turnables.Insert(still, std::move(made), bytes, _frame, item.picture->Watch(), true);
    }
    const Turnable& t = entry->value;
    // A frame point s lands on raster point r where s = position + turn * (r + origin).
    Affine2 toRaster = Affine2::Translation({float(-t.originX), float(-t.originY)}) *
                       Affine2{cs, -sn, sn, cs, 0, 0} * Affine2::Translation({-m.tx, -m.ty});
    Affine2 toFrame = Affine2::Translation({m.tx, m.ty}) * Affine2{cs, sn, -sn, cs, 0, 0} *
                      Affine2::Translation({float(t.originX), float(t.originY)});
    float bx0 = INFINITY, by0 = INFINITY, bx1 = -INFINITY, by1 = -INFINITY;
    auto w = float(t.raster.width), h = float(t.raster.height);
    for (Vec2 p : {Vec2{0, 0}, Vec2{w, 0}, Vec2{w, h}, Vec2{0, h}}) {
        Vec2 s = toFrame.Apply(p);
        bx0 = std::min(bx0, s.x), by0 = std::min(by0, s.y);
        bx1 = std::max(bx1, s.x), by1 = std::max(by1, s.y);
    }
    // Leaves at least a pixel of room on both sides. A span from 10.6 to 20.2 starts at 9 and is
    // 13 wide, so it ends at 22.
    SDL_Rect bounds{static_cast<int>(std::floor(bx0)) - 1, static_cast<int>(std::floor(by0)) - 1,
                    static_cast<int>(std::ceil(bx1 - bx0)) + 3, static_cast<int>(std::ceil(by1 - by0)) + 3};
    SDL_Rect frame{0, 0, _target.surface->w, _target.surface->h}, cut;
    // DrawTurned writes straight into the surface's memory, so the area must be cut to the surface
    // as well as to the clip.
    if (!SDL_IntersectRect(&bounds, &clip, &cut) || !SDL_IntersectRect(&cut, &frame, &cut)) return true;
    FlushMesh();  // meshes queued before this item must land first
    SDL_RenderFlush(_target.renderer);
    SDL_Color tint = ToSdlColor(item.tint);
    const uint8_t tints[4] = {tint.r, tint.g, tint.b, tint.a};
    DrawTurned(t.raster, toRaster, {cut.x, cut.y, cut.w, cut.h},
               static_cast<uint8_t*>(_target.surface->pixels), _target.surface->pitch, tints);
    return true;
}

bool SurfaceCompositor::DrawPicture(const PictureItem& item, const SDL_Rect& clip) {
    if (DrawTurning(item, clip)) return true;
    bool tinted = false;
    PictureEntry* entry = FindPicture(item, true, &tinted);
    if (!entry) return false;
    const Raster& raster = entry->value;
    SDL_Surface* s = raster.surface.get();
    EncodeWhenReused(s, entry->firstUsed, tinted);
    // The modulation stays on the surface after the blit. That does no harm, because tinted
    // rasters have keys of their own and set it anew for each item.
    if (tinted) {
        SDL_Color tint = ToSdlColor(item.tint);
        SDL_SetSurfaceColorMod(s, tint.r, tint.g, tint.b);
        SDL_SetSurfaceAlphaMod(s, tint.a);
    }
    const Affine2& m = item.transform;
    if (raster.shrink == 1) {
        SDL_Rect dst{static_cast<int>(std::lround(m.tx)) + raster.originX,
                     static_cast<int>(std::lround(m.ty)) + raster.originY, s->w, s->h};
        Blit(s, dst, clip, false);
    } else {
        // A shrunk raster is blown up again, and its origin with it. With shrink 0.5, origin -20,
        // width 100 and tx 300, the picture lands at x 260 and is 200 wide.
        float inv = 1 / raster.shrink;
        SDL_Rect dst{static_cast<int>(std::lround(m.tx + raster.originX * inv)),
                     static_cast<int>(std::lround(m.ty + raster.originY * inv)),
                     static_cast<int>(std::lround(s->w * inv)), static_cast<int>(std::lround(s->h * inv))};
        Blit(s, dst, clip, true);
    }
    return true;
}

// Rasterises the text on a miss, so merely asking for TextBounds can fill the cache; the raster is
// then there for DrawTextBlock. Null means that SDL could not make the surface.
SurfaceCompositor::TextEntry* SurfaceCompositor::FindText(const TextKey& key) {
    auto* entry = _texts.Find(key, _frame);
    if (entry) return entry;
    TextPlacement placement = RasteriseText(key);
    SurfacePtr surface = SurfaceFromScratch();
    if (!surface) return nullptr;
    size_t bytes = size_t(_scratch.width) * _scratch.height * 4 + key.text.size();
    return &_texts.Insert(key, TextRaster{std::move(surface), placement, {}, 0, 0, -1}, bytes, _frame);
}

bool SurfaceCompositor::TextBounds(const TextItem& item, SDL_Rect* bounds) {
    auto* entry = FindText(MakeTextKey(item));
    if (!entry) return false;
    SDL_Point at = TextRasterOrigin(item, entry->value.placement);
    *bounds = {at.x, at.y, entry->value.surface->w, entry->value.surface->h};
    return true;
}

bool SurfaceCompositor::DrawTextBlock(const TextItem& item, const SDL_Rect& clip) {
    TextKey key = MakeTextKey(item);
    auto* entry = FindText(key);
    if (!entry) return false;
    SDL_Surface* s = entry->value.surface.get();
    SDL_Point at = TextRasterOrigin(item, entry->value.placement);
    SDL_Rect dst{at.x, at.y, s->w, s->h};
    SDL_Rect meet;
    // Unlike DrawTurning, text wholly outside the clip gives false.
    if (!SDL_IntersectRect(&dst, &clip, &meet)) return false;
    if (key.modulated)
        s = TextWithAlpha(*entry, ToSdlColor(item.color).a);
    else
        EncodeWhenReused(s, entry->firstUsed, false);
    Blit(s, dst, clip, false);
    return true;
}

// Gives the text's raster at the wanted alpha. A modulated surface cannot use RLE, so once the
// same alpha returns in a later frame it is baked into an encoded copy. Text that is fading has a
// new alpha each frame and goes on using modulation, which spares it a copy per frame. If the copy
// cannot be made, modulation is used too.
SDL_Surface* SurfaceCompositor::TextWithAlpha(TextEntry& entry, uint8_t a) {
    TextRaster& r = entry.value;
    if (!(r.baked && r.bakedAlpha == a) && r.lastAlpha == a && r.lastAlphaFrame < _frame) {
        SDL_Surface* from = r.surface.get();
        SurfacePtr copy(SDL_CreateRGBSurfaceWithFormat(0, from->w, from->h, 32, SDL_PIXELFORMAT_ARGB8888));
        if (copy) {
            for (int y = 0; y < from->h; ++y) {
                auto* src = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(from->pixels) +
                                                              static_cast<size_t>(y) * from->pitch);
                auto* dst = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(copy->pixels) +
                                                        static_cast<size_t>(y) * copy->pitch);
                // As SDL scales a pixel's alpha by the surface's: truncated.
                for (int x = 0; x < from->w; ++x)
                    dst[x] = (src[x] & 0xffffffu) | ((src[x] >> 24) * a / 255) << 24;
            }
            SDL_SetSurfaceBlendMode(copy.get(), SDL_BLENDMODE_BLEND);
            SDL_SetSurfaceRLE(copy.get(), 1);
            // A later bake at another alpha replaces a copy of the same size, so the bytes are
            // counted once.
            if (!r.baked) _texts.AddBytes(entry, size_t(from->w) * from->h * 4);
            r.baked = std::move(copy);
            r.bakedAlpha = a;
        }
    }
    r.lastAlpha = a;
    r.lastAlphaFrame = _frame;
    if (r.baked && r.bakedAlpha == a) return r.baked.get();
    SDL_SetSurfaceAlphaMod(r.surface.get(), a);
    return r.surface.get();
}

void SurfaceCompositor::DrawPixels(const Pixels& pixels, int x, int y, const SDL_Rect& clip) {
    // The surface borrows the caller's pixels without copying them. They need to last just for
    // this call, since Blit reads them at once and the surface goes away at the end.
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(pixels.argb.data()), pixels.width,
                                                    pixels.height, 32, pixels.width * 4,
                                                    SDL_PIXELFORMAT_ARGB8888));
    if (!s) return;
    SDL_SetSurfaceBlendMode(s.get(), SDL_BLENDMODE_BLEND);
    Blit(s.get(), {x, y, pixels.width, pixels.height}, clip, false);
}

void SurfaceCompositor::DrawPolyline(std::span<const Vec2> points, float width, Color color,
                                     const SDL_Rect& bounds, const SDL_Rect& clip) {
    if (!_target.opaque) {  // premultiplied drawing would be wrong over translucent pixels
        Compositor::DrawPolyline(points, width, color, bounds, clip);
        FlushMesh();
        return;
    }
    // The stroke is written straight into the pixels, so whatever was queued before it has to be
    // drawn first.
    FlushMesh();
    SDL_RenderFlush(_target.renderer);
    SDL_Surface* s = _target.surface;
    StrokePolylineOntoOpaque(points, width, color, static_cast<uint8_t*>(s->pixels), s->w, s->h, s->pitch,
                             clip.x, clip.y, clip.w, clip.h);
}

// Draws a disc from a cached raster. The colour is set as modulation and is not in the key, so one
// raster serves discs of all colours.
void SurfaceCompositor::DrawCircle(Vec2 center, float radius, Color color, const SDL_Rect& clip) {
    if (radius > kMaxCachedDiscRadius) {  // rare and large: not worth a raster of its own
        Compositor::DrawCircle(center, radius, color, clip);
        return;
    }
    // Quarter-pixel radius and centre offset: a moving particle reuses at most 25 rasters per size.
    auto radiusQ = static_cast<int32_t>(std::lround(radius * 4));
    // A radius that rounds to zero quarters, such as 0.1, draws nothing.
    if (radiusQ <= 0) return;
    double fx = std::floor(center.x), fy = std::floor(center.y);
    // A centre at 10.3 becomes pixel 10 with offset 1, thus 10.25. At 10.9 the offset rounds to 4,
    // a whole pixel, so offsets run from 0 to 4 and not to 3.
    auto offX = static_cast<int32_t>(std::lround((center.x - fx) * 4)),
         offY = static_cast<int32_t>(std::lround((center.y - fy) * 4));
    PictureKey key;
    key.q[0] = radiusQ;
    key.q[1] = offX;
    key.q[2] = offY;
    // Room for the radius, an offset of up to one pixel and the soft edge. A radius of 3.5 gives
    // half 6 and a 12x12 raster, where the disc reaches 10.5 at the largest offset.
    int half = static_cast<int>(std::ceil(radiusQ / 4.0)) + 2;
    auto* entry = _discs.Find(key, _frame);
    if (!entry) {
        _scratch.Reset(2 * half, 2 * half);
        RasteriseDisc(radiusQ / 4.0f, {half + offX / 4.0f, half + offY / 4.0f}, _scratch);
        SurfacePtr surface = SurfaceFromScratch();
        if (!surface) return;
        entry = &_discs.Insert(key, Raster{std::move(surface), -half, -half, 1, {}},
                               size_t(4) * half * half * 4, _frame);
    }
    SDL_Surface* s = entry->value.surface.get();
    SDL_Color c = ToSdlColor(color);
    SDL_SetSurfaceColorMod(s, c.r, c.g, c.b);
    SDL_SetSurfaceAlphaMod(s, c.a);
    Blit(s, {static_cast<int>(fx) - half, static_cast<int>(fy) - half, s->w, s->h}, clip, false);
}

void SurfaceCompositor::DrawRect(const SDL_FRect& rect, SDL_Color color, const SDL_Rect& clip) {
    // Placed as SDL's software renderer places a fill: each value truncated, at least a pixel wide and high
    // (clamped first, so no far-off value overflows).
    auto whole = [](float v) { return static_cast<int>(std::clamp(v, -1e9f, 1e9f)); };
    // The size is truncated on its own, not the far edge: x 3.7 with width 2.6 covers pixels 3 and
    // 4, and a width of 0.4 still covers one.
    SDL_Rect at{whole(rect.x), whole(rect.y), std::max(whole(rect.w), 1), std::max(whole(rect.h), 1)};
    SDL_Rect cut;
    if (!SDL_IntersectRect(&at, &clip, &cut)) return;
    SDL_Rect frame{0, 0, _target.surface->w, _target.surface->h};
    // BlendFillRect gets a bare pointer to the pixels, so nothing outside the surface may reach
    // it, whatever the clip allows.
    if (!SDL_IntersectRect(&cut, &frame, &cut)) return;
    FlushMesh();  // meshes queued before this item must land first
    SDL_RenderFlush(_target.renderer);
    BlendFillRect(static_cast<uint8_t*>(_target.surface->pixels), _target.surface->pitch,
                  {cut.x, cut.y, cut.w, cut.h}, color.r, color.g, color.b, color.a);
}

// Without a layer, RestoreLayer does nothing until BeginLayer makes one again. The angle records
// go as well, so the watch for turning pictures starts afresh.
void SurfaceCompositor::ClearCaches() {
    _layerSurface.reset();  // it is made of the rasters
    _layerRenderer.reset();
    Invalidate();
    _pictures.Clear();
    _texts.Clear();
    _discs.Clear();
    _turnables.Clear();
    _turns.clear();
    _angleUses.clear();
}

// Shares the byte budget out in order: up to a quarter for text, an eighth for discs, then a
// quarter of what text leaves for turnables, and the remainder for pictures. With a budget of 64
// MB and 16 MB of text, 48 MB are left; turnables may have 12 MB, and if they fill it, pictures
// get 36 MB.
void SurfaceCompositor::SweepCaches() {
    _texts.Sweep(_frame, _options.dropUnusedAfterFrames, _options.cacheBudgetBytes / 4);
    _discs.Sweep(_frame, _options.dropUnusedAfterFrames, _options.cacheBudgetBytes / 8);
    // Text is swept before its bytes are read. The comparison guards the unsigned subtraction,
    // which would wrap round to a huge budget if text held more than the whole.
    size_t left = _options.cacheBudgetBytes > _texts.Bytes() ? _options.cacheBudgetBytes - _texts.Bytes() : 0;
    _turnables.Sweep(_frame, _options.dropUnusedAfterFrames, left / 4);
    left = left > _turnables.Bytes() ? left - _turnables.Bytes() : 0;
    _pictures.Sweep(_frame, _options.dropUnusedAfterFrames, left);
    auto forget = [this](auto& records) {
        // Erasing gives the iterator that follows, so the loop has no step of its own. Once an
        // angle's record is forgotten, its count towards a raster starts again from zero.
        for (auto it = records.begin(); it != records.end();)
            it = _frame - it->second.lastFrame > kForgetTurnsAfter ? records.erase(it) : std::next(it);
    };
    forget(_turns);
    forget(_angleUses);
}

}  // namespace snoot::internal
