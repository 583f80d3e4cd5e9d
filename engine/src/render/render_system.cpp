#include <snoot/render_system.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include <snoot/drawn_poses.h>
#include <snoot/engine.h>
#include <snoot/game_object.h>
#include <snoot/input.h>
#include <snoot/input_system.h>
#include <snoot/physics_system.h>
#include <snoot/picture.h>
#include <snoot/render.h>
#include <snoot/screen_fit.h>
#include <snoot/skeleton.h>
#include <snoot/ui.h>

#include "render/character_art.h"

namespace snoot {

namespace {

// A canvas's sortingOrder is added to this. Floats hold whole numbers of this size exactly, so
// neighbouring orders stay distinct.
constexpr float kUiKey = 100000;  // UI draws over every world item

struct Frame {
    ScreenFit fit;
    float sy;  // frame pixels per reference pixel
    // Any ratio shows the reference whole and undistorted, with more of the world round it the longer way.
    Vec2 ToFrame(Vec2 ref) const { return fit.ToFrame(ref); }
};

Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// The item added (its picture null when the picture is empty and nothing was).
PictureItem AddPictureAt(DrawList& list, const Picture& pic, Vec2 at, float rotationDeg, Vec2 scale,
                         bool flipX, bool flipY, Color tint, float key,
                         DrawList::ClipId clip = DrawList::kNoClip, float fill = 1,
                         FillMethod method = FillMethod::Horizontal) {
    PictureItem item;
    if (pic.IsEmpty()) return item;
    item.picture = &pic;
    item.transform = Affine2::Placement(at, rotationDeg, scale, pic.Pivot(), flipX, flipY);
    item.tint = tint;
    item.fill = fill;
    item.fillMethod = method;
    list.AddPicture(item, key, clip);
    return item;
}

// A backdrop repeated across the frame: copies side by side (and one above another), every other one
// mirrored so that each seam meets its own edge. The placed copy stays where it is; the others line up on it.
void AddRepeated(DrawList& list, const Picture& pic, Vec2 at, Vec2 scale, const SpriteRenderer& sr,
                 const Frame& f, float key) {
    const Vec2 size = pic.Size(), pivot = pic.Pivot();
    const float w = std::fabs(size.x * scale.x), h = std::fabs(size.y * scale.y);
    if (pic.IsEmpty() || w < 1 || h < 1) return;
    // The placed copy's box in frame pixels (a flipped picture turns about its pivot).
    const float left = at.x - (sr.flipX ? size.x - pivot.x : pivot.x) * scale.x;
    const float top = at.y - (sr.flipY ? size.y - pivot.y : pivot.y) * scale.y;
    constexpr int kMostCopies = 64;  // a tiny picture is not worth thousands of draws
    auto span = [&](bool repeat, float start, float length, float frame, int* lo, int* hi) {
        *lo = *hi = 0;
        if (!repeat) return;
        *lo = std::max(-kMostCopies, static_cast<int>(std::floor(-start / length)));
        *hi = std::min(kMostCopies, static_cast<int>(std::ceil((frame - start) / length)) - 1);
    };
    int i0, i1, j0, j1;
    span(sr.repeatX, left, w, static_cast<float>(f.fit.width), &i0, &i1);
    span(sr.repeatY, top, h, static_cast<float>(f.fit.height), &j0, &j1);
    for (int j = j0; j <= j1; ++j)
        for (int i = i0; i <= i1; ++i) {
            const bool fx = sr.flipX != ((i & 1) != 0), fy = sr.flipY != ((j & 1) != 0);
            const Vec2 copy{left + static_cast<float>(i) * w + (fx ? size.x - pivot.x : pivot.x) * scale.x,
                            top + static_cast<float>(j) * h + (fy ? size.y - pivot.y : pivot.y) * scale.y};
            AddPictureAt(list, pic, copy, 0, scale, fx, fy, sr.color, key);
        }
}

// How far ahead a character's poses are looked for, in steps of a frame at 60 Hz: half a second holds a
// whole bob cycle.
constexpr int kPoseLookAheadSteps = 30;
constexpr float kPoseLookAheadStep = 1.0f / 60;

// The poses `character` will show over the coming half second if its animation plays on, each placed as
// `shown` is (the art keeps its size and pivot from pose to pose). Added to `ahead` with how many steps away
// each first shows.
void AddComingPoses(SkeletonBase& character, const PictureItem& shown, internal::CharacterArt& art,
                    const CharacterArtists& artists, std::vector<std::pair<int, PictureItem>>& ahead) {
    TrackEntry* track = character.Current();
    if (!track || !shown.picture) return;
    const float now = track->time;
    const Picture* last = shown.picture;
    for (int k = 1; k <= kPoseLookAheadSteps; ++k) {
        track->time = now + static_cast<float>(k) * kPoseLookAheadStep * track->timeScale;
        const Picture* pose = art.PictureOf(character, artists);
        if (!pose || pose == last || pose->IsEmpty()) continue;
        last = pose;
        PictureItem item = shown;
        item.picture = pose;
        ahead.emplace_back(k, item);
    }
    track->time = now;  // exactly as it was: the look-ahead changes nothing the game sees
}

void BuildWorld(Scene& scene, const Camera& cam, const Frame& f, DrawList& list, internal::CharacterArt& art,
                const CharacterArtists& artists, const DrawnPoses* poses,
                std::vector<std::pair<int, PictureItem>>& ahead) {
    // Moving bodies, and what they carry, are drawn on their way between the last two physics steps.
    auto at = [&](const Transform& t) { return poses ? poses->Position(t) : t.Position(); };
    auto angle = [&](const Transform& t) { return t.EulerAngles().z + (poses ? poses->Turn(t) : 0.0f); };
    auto project = [&](Vec3 world, float* ppu) {
        Vec3 s = cam.WorldToScreenPoint(world);
        if (ppu) *ppu = cam.PixelsPerUnitAt(s.z) * f.sy;
        return f.ToFrame(s.xy() + cam.drawShift);
    };
    auto culled = [&](const Component& c) {
        return (static_cast<unsigned>(cam.cullingMask) >> c.GetGameObject().Layer() & 1u) == 0;
    };
    for (SpriteRenderer* sr : scene.FindObjectsOfType<SpriteRenderer>()) {
        if (!sr->Enabled() || !sr->sprite || culled(*sr)) continue;
        Transform& t = sr->GetTransform();
        float ppu = 0;
        Vec2 where = project(at(t), &ppu);
        Vec3 scale = t.LossyScale();
        const Vec2 s{ppu * scale.x, ppu * scale.y};
        if (sr->repeatX || sr->repeatY)
            AddRepeated(list, *sr->sprite, where, s, *sr, f, static_cast<float>(sr->sortingOrder));
        else
            AddPictureAt(list, *sr->sprite, where, angle(t), s, sr->flipX, sr->flipY, sr->color,
                         static_cast<float>(sr->sortingOrder));
    }
    for (SkeletonAnimation* sk : scene.FindObjectsOfType<SkeletonAnimation>()) {
        if (!sk->Enabled() || culled(*sk)) continue;
        const Picture* pic = art.PictureOf(*sk, artists);
        if (!pic) continue;
        Transform& t = sk->GetTransform();
        float ppu = 0;
        Vec2 where = project(at(t), &ppu);
        Vec3 scale = t.LossyScale();
        float k = sk->skeletonData ? sk->skeletonData->scale : 1.0f;
        PictureItem shown =
            AddPictureAt(list, *pic, where, angle(t), {ppu * scale.x * k, ppu * std::fabs(scale.y) * k},
                         scale.x < 0, false, sk->tint, static_cast<float>(sk->sortingOrder));
        AddComingPoses(*sk, shown, art, artists, ahead);
    }
    std::vector<Vec2> points;
    for (LineRenderer* lr : scene.FindObjectsOfType<LineRenderer>()) {
        if (!lr->Enabled() || lr->PositionCount() < 2 || culled(*lr)) continue;
        points.clear();
        points.reserve(lr->Points().size());
        float ppu = 0;
        for (const Vec3& p : lr->Points()) points.push_back(project(p, &ppu));
        // A trail whose newest point is its own object (the nose's) keeps ending there as it is drawn.
        const Transform& lt = lr->GetTransform();
        if (poses && !poses->Empty() && (lr->Points().back() - lt.Position()).Length() < 1e-3f)
            points.back() = project(poses->Position(lt), &ppu);
        list.AddPolyline(points, lr->width * ppu, lr->color, static_cast<float>(lr->sortingOrder));
    }
    for (ParticleEffect* pe : scene.FindObjectsOfType<ParticleEffect>()) {
        if (!pe->Enabled() || culled(*pe)) continue;
        for (auto& p : pe->Particles()) {
            float ppu = 0;
            Vec2 at = project(p.position, &ppu);
            Color c = pe->color;
            c.a *= 1.0f - p.age / (pe->lifetime > 0 ? pe->lifetime : 1);
            list.AddCircle(at, pe->size * ppu * 0.5f, c, static_cast<float>(pe->sortingOrder));
        }
    }
}

struct UiPass {
    const Frame& f;
    DrawList& list;
    float key;
    internal::CharacterArt& art;
    const CharacterArtists& artists;
    std::vector<std::pair<int, PictureItem>>& ahead;

    RectPx RectOf(const UiRect& r) const {
        Vec2 lo = f.ToFrame(r.Min()), hi = f.ToFrame(r.Max());
        // ToFrame flips y, so the rectangle's Min corner becomes the bottom one; taking the
        // smaller coordinates restores a top-left origin.
        return {std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::fabs(hi.x - lo.x), std::fabs(hi.y - lo.y)};
    }

    void Visit(GameObject& o, DrawList::ClipId clip, Color tint) {
        if (!o.ActiveInHierarchy()) return;
        if (auto* b = o.GetComponent<UiButton>(); b && b->Enabled()) {
            if (!b->interactable)
                tint = Multiply(tint, b->disabledTint);
            else if (b->IsPressed())
                tint = Multiply(tint, b->pressedTint);
        }
        auto* rect = o.GetComponent<UiRect>();
        if (rect) {
            RectPx r = RectOf(*rect);
            if (auto* img = o.GetComponent<UiImage>(); img && img->Enabled()) DrawImage(*img, r, clip, tint);
            if (auto* sk = o.GetComponent<SkeletonGraphic>(); sk && sk->Enabled())
                DrawCharacter(*sk, r, clip, tint);
            if (auto* txt = o.GetComponent<UiText>(); txt && txt->Enabled() && !txt->text.empty())
                DrawText(*txt, r, clip, tint);
            if (auto* sa = o.GetComponent<ScrollArea>(); sa && sa->Enabled()) clip = list.AddClip(r);
        }
        if (auto* j = o.GetComponent<Joystick>(); j && j->Enabled() && j->IsHeldByPointer()) {
            Vec2 c = f.ToFrame(j->Centre());
            float rad = j->radius * f.sy;
            list.AddCircle(c, rad, j->baseColor, key, clip);
            Vec2 knob = c + Vec2{j->Horizontal() * rad, -j->Vertical() * rad};
            list.AddCircle(knob, rad * 0.45f, j->knobColor, key, clip);
        }
        const DrawList::ClipId outer = clip;
        for (Transform* t : o.GetTransform().Children()) Visit(t->GetGameObject(), clip, tint);
        if (auto* b = o.GetComponent<UiButton>(); b && b->ShowsFocus() && rect) {
            // A button wholly in view has its ring drawn over the edge of the list it lies in.
            Vec2 lo, hi;
            const bool whole =
                InputSystem::VisibleRect(*rect, &lo, &hi) && lo == rect->Min() && hi == rect->Max();
            DrawFocusRing(RectOf(*rect), whole ? DrawList::kNoClip : outer);
        }
    }

    // The keyboard focus: a rounded ring a little outside the button, light on a dark rim so it shows on
    // any art, drawn over the button and its children.
    void DrawFocusRing(RectPx r, DrawList::ClipId clip) {
        const float k = f.sy;
        const float gap = 14 * k, radius = 34 * k;
        const float x0 = r.x - gap, y0 = r.y - gap, x1 = r.x + r.w + gap, y1 = r.y + r.h + gap;
        const float rad = std::min({radius, (x1 - x0) / 2, (y1 - y0) / 2});
        std::vector<Vec2> ring;
        const Vec2 corners[] = {
            {x1 - rad, y0 + rad}, {x1 - rad, y1 - rad}, {x0 + rad, y1 - rad}, {x0 + rad, y0 + rad}};
        constexpr int kSteps = 8;
        for (int c = 0; c < 4; ++c)
            for (int i = 0; i <= kSteps; ++i) {
                float a = (static_cast<float>(c) - 1 + static_cast<float>(i) / kSteps) * 1.5707963f;
                ring.push_back(corners[c] + Vec2{std::cos(a) * rad, std::sin(a) * rad});
            }
        ring.push_back(ring.front());
        list.AddPolyline(ring, 16 * k, Color{0.1f, 0.08f, 0.2f, 0.75f}, key, clip);
        list.AddPolyline(ring, 8 * k, Color{1.0f, 0.93f, 0.35f, 1}, key, clip);
    }

    void DrawImage(const UiImage& img, RectPx r, DrawList::ClipId clip, Color tint) {
        Color c = Multiply(img.color, tint);
        if (c.a <= 0) return;
        if (!img.sprite || img.sprite->IsEmpty()) {
            RectPx shown = r;
            if (img.fillAmount < 1) {
                if (img.fillMethod == FillMethod::Horizontal) shown.w *= Clamp01(img.fillAmount);
            }
            list.AddRect(shown, c, key, clip);
            return;
        }
        const Picture& pic = *img.sprite;
        Vec2 size = pic.Size();
        if (size.x <= 0 || size.y <= 0) return;
        if (img.IsSliced()) {
            DrawSliced(pic, img.slice, r, clip, c);
            return;
        }
        Vec2 scale{r.w / size.x, r.h / size.y};
        if (img.preserveAspect) scale.x = scale.y = std::min(scale.x, scale.y);
        Vec2 centre{r.x + r.w / 2, r.y + r.h / 2};
        Vec2 pivotOffset{(pic.Pivot().x - size.x / 2) * scale.x, (pic.Pivot().y - size.y / 2) * scale.y};
        AddPictureAt(list, pic, centre + pivotOffset, 0, scale, false, false, c, key, clip,
                     Clamp01(img.fillAmount), img.fillMethod);
    }

    // Nine parts: the corners at the picture's own proportions, the edges stretched along, the middle both
    // ways. Each part is the whole picture placed so its band lands in place, clipped to that band.
    void DrawSliced(const Picture& pic, Vec2 slice, RectPx r, DrawList::ClipId clip, Color c) {
        const Vec2 size = pic.Size(), pivot = pic.Pivot();
        const float k = std::min(r.w / size.x, r.h / size.y);
        if (std::fabs(r.w - size.x * k) < 0.5f && std::fabs(r.h - size.y * k) < 0.5f) {
            // At the picture's own proportions the parts would line up as the whole does: one draw.
            AddPictureAt(list, pic, {r.x + pivot.x * k, r.y + pivot.y * k}, 0, {k, k}, false, false, c, key,
                         clip);
            return;
        }
        struct Band {
            float from, to, at, length;  // picture units from..to drawn at frame pixels at..at+length
        };
        auto bands = [k](float picture, float border, float start, float length, Band out[3]) {
            border = std::clamp(border, 0.0f, picture / 2);
            const float edge = std::min(border * k, length / 2);
            out[0] = {0, border, start, edge};
            out[1] = {border, picture - border, start + edge, length - 2 * edge};
            out[2] = {picture - border, picture, start + length - edge, edge};
        };
        Band xs[3], ys[3];
        bands(size.x, slice.x, r.x, r.w, xs);
        bands(size.y, slice.y, r.y, r.h, ys);
        const RectPx* outer = clip == DrawList::kNoClip ? nullptr : &list.Clips()[static_cast<size_t>(clip)];
        for (const Band& by : ys)
            for (const Band& bx : xs) {
                if (bx.to - bx.from <= 0 || by.to - by.from <= 0 || bx.length <= 0 || by.length <= 0)
                    continue;
                const Vec2 scale{bx.length / (bx.to - bx.from), by.length / (by.to - by.from)};
                RectPx part{bx.at, by.at, bx.length, by.length};
                if (outer) {
                    const float x0 = std::max(part.x, outer->x), y0 = std::max(part.y, outer->y);
                    const float x1 = std::min(part.x + part.w, outer->x + outer->w),
                                y1 = std::min(part.y + part.h, outer->y + outer->h);
                    if (x1 <= x0 || y1 <= y0) continue;
                    part = {x0, y0, x1 - x0, y1 - y0};
                }
                const Vec2 at{bx.at + (pivot.x - bx.from) * scale.x, by.at + (pivot.y - by.from) * scale.y};
                AddPictureAt(list, pic, at, 0, scale, false, false, c, key, list.AddClip(part));
            }
    }

    void DrawCharacter(SkeletonGraphic& sk, RectPx r, DrawList::ClipId clip, Color tint) {
        const Picture* pic = art.PictureOf(sk, artists);
        if (!pic || pic->IsEmpty()) return;
        Vec2 size = pic->Size();
        float s = std::min(r.w / size.x, r.h / size.y);
        Vec2 centre{r.x + r.w / 2, r.y + r.h / 2};
        Vec2 pivotOffset{(pic->Pivot().x - size.x / 2) * s, (pic->Pivot().y - size.y / 2) * s};
        PictureItem shown = AddPictureAt(list, *pic, centre + pivotOffset, 0, {s, s}, false, false,
                                         Multiply(sk.tint, tint), key, clip);
        AddComingPoses(sk, shown, art, artists, ahead);
    }

    void DrawText(const UiText& txt, RectPx r, DrawList::ClipId clip, Color tint) {
        UiText::Fit fit = txt.Fitted();
        TextItem item;
        item.text = std::move(fit.text);
        item.sizePx = fit.fontSize * f.sy;
        item.bold = txt.bold;
        item.valign = TextVAlign::Middle;
        item.align = txt.align;
        float x = txt.align == TextAlign::Left    ? r.x
                  : txt.align == TextAlign::Right ? r.x + r.w
                                                  : r.x + r.w / 2;
        item.position = {x, r.y + r.h / 2};
        if (txt.outline.a > 0) {
            // A dark rim: the same text four times, offset, under the face.
            TextItem rim = item;
            rim.color = Multiply(txt.outline, tint);
            float d = std::max(1.0f, item.sizePx * 0.06f);
            for (Vec2 o : {Vec2{-d, 0}, Vec2{d, 0}, Vec2{0, -d}, Vec2{0, d}}) {
                rim.position = item.position + o;
                list.AddText(rim, key, clip);
            }
        }
        item.color = Multiply(txt.color, tint);
        list.AddText(item, key, clip);
    }
};

}  // namespace

RenderSystem::RenderSystem(std::unique_ptr<Renderer> renderer, int w, int h)
    : _renderer(std::move(renderer)),
      _art(std::make_unique<internal::CharacterArt>()),
      _width(w),
      _height(h) {}
// Defined here, where CharacterArt is a complete type, so that _art can delete it.
RenderSystem::~RenderSystem() = default;

RenderSystem* RenderSystem::Current() {
    return Engine::HasCurrent() ? Engine::Current().GetSystem<RenderSystem>() : nullptr;
}

void RenderSystem::SetFrameSize(int w, int h) {
    _width = w;
    _height = h;
}

void RenderSystem::BuildDrawList(Scene& scene, const Camera* camera, int w, int h, bool withUi,
                                 DrawList& list, const DrawnPoses* poses) {
    internal::CharacterArt& art = *_art;
    // The artists the game registered with the running engine (none without one: characters are not drawn).
    static const CharacterArtists kNone;
    const CharacterArtists& artists = Engine::HasCurrent() ? Engine::Current().Characters() : kNone;
    list.Clear();
    _ahead.clear();
    const ScreenFit fit{w, h};
    Frame f{fit, fit.Scale()};
    if (camera) BuildWorld(scene, *camera, f, list, art, artists, poses, _ahead);
    if (!withUi) return;
    std::vector<Canvas*> canvases = scene.FindObjectsOfType<Canvas>();
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    for (Canvas* c : canvases) {
        if (!c->Enabled()) continue;
        UiPass pass{f, list, kUiKey + static_cast<float>(c->sortingOrder), art, artists, _ahead};
        pass.Visit(c->GetGameObject(), DrawList::kNoClip, Color::White());
    }
}

void RenderSystem::Render(Engine& engine) {
    if (!drawEveryFrame) return;
    Camera* cam = Camera::Main();
    DrawnPoses poses;
    if (auto* physics = engine.GetSystem<PhysicsSystem>())
        physics->GetDrawnPoses(engine.StepFraction(), poses);
    BuildDrawList(engine.GetScene(), cam, _width, _height, true, _list, &poses);
    std::string err;
    Color clear = cam ? cam->background : Color{0.1f, 0.1f, 0.12f, 1};
    if (_renderer->Render(_list, _width, _height, clear, &err)) _drawnFrame = engine.GetTime().frameCount;
    if (!_capturing) PrepareComingPoses();
    if (present) _renderer->Present();
}

void RenderSystem::PrepareComingPoses() {
    // Nearest first across characters: several characters changing mood together get each next pose in time.
    std::stable_sort(_ahead.begin(), _ahead.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    _aheadItems.clear();
    for (auto& [steps, item] : _ahead) _aheadItems.push_back(item);
    _renderer->Prepare(_aheadItems, posesAheadPerFrame);
}

Image RenderSystem::Screenshot(Engine& engine, std::string* error) {
    // A window's drawing buffer is not kept once shown: the frame is drawn whole again to be read.
    if (present) _renderer->Invalidate();
    if (_drawnFrame != engine.GetTime().frameCount || present) {
        bool every = drawEveryFrame;
        drawEveryFrame = true;
        bool wasPresent = present;
        present = false;
        _capturing = !every;  // a run drawn only for its pictures shows no coming poses
        Render(engine);
        _capturing = false;
        present = wasPresent;
        drawEveryFrame = every;
    }
    return _renderer->ReadPixels(error);
}

Image RenderSystem::RenderCamera(Scene& scene, const Camera& camera, std::string* error) {
    // The fraction of a texture size is cut off: 255.9 becomes 255.
    int w = static_cast<int>(camera.textureSize.x), h = static_cast<int>(camera.textureSize.y);
    DrawList list;
    // A capture camera frames its own square: lay the world out as a reference frame of that size.
    BuildDrawList(scene, &camera, w, h, false, list);
    return _renderer->RenderOffscreen(list, w, h, camera.background, error);
}

}  // namespace snoot

namespace snoot {

Image Camera::RenderToImage() const {
    RenderSystem* rs = RenderSystem::Current();
    // Without a current render system the result is an empty image. The error text is dropped, so
    // a caller has only the returned image to judge by.
    if (!rs) return {};
    std::string err;
    return rs->RenderCamera(GetGameObject().GetScene(), *this, &err);
}

}  // namespace snoot
