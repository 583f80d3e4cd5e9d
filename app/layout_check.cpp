#include "app/layout_check.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <snoot/engine.h>
#include <snoot/game_object.h>
#include <snoot/input_system.h>
#include <snoot/physics.h>
#include <snoot/picture.h>
#include <snoot/render.h>
#include <snoot/render_system.h>
#include <snoot/renderer.h>
#include <snoot/scene.h>
#include <snoot/screen_fit.h>
#include <snoot/ui.h>

#include "app/screen_tour.h"
#include "game/boot.h"
#include "game/level/levels_controller.h"
#include "game/mechanisms/goal_banner.h"
#include "game/mechanisms/screen_edge.h"
#include "game/mechanisms/stuck_watch.h"

namespace App {

namespace {

// Rectangles in reference pixels, (x0, y0) bottom-left.
struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float W() const { return x1 - x0; }
    float H() const { return y1 - y0; }
    bool Empty() const { return W() <= 0 || H() <= 0; }
    snoot::Vec2 Centre() const { return {(x0 + x1) / 2, (y0 + y1) / 2}; }
    bool Contains(snoot::Vec2 p) const { return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; }
};

Box Intersect(Box a, Box b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

// Half a pixel of rounding is no fault; more is.
constexpr float kSlack = 1.0f;
const Box kReference{0, 0, snoot::kReferenceWidth, snoot::kReferenceHeight};

// What the screen shows, in reference pixels: the reference screen and, on another shape, what lies round it.
Box ScreenBox() {
    const snoot::ScreenFit fit = snoot::CurrentScreen();
    return {fit.Min().x, fit.Min().y, fit.Max().x, fit.Max().y};
}

bool Inside(Box inner, Box outer) {
    return inner.x0 >= outer.x0 - kSlack && inner.y0 >= outer.y0 - kSlack && inner.x1 <= outer.x1 + kSlack &&
           inner.y1 <= outer.y1 + kSlack;
}

bool Overlap(Box a, Box b) {
    Box i = Intersect(a, b);
    return i.W() > kSlack && i.H() > kSlack;
}

Box BoxOf(const snoot::UiRect& r) {
    snoot::Vec2 lo = r.Min(), hi = r.Max();
    return {std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::max(lo.x, hi.x), std::max(lo.y, hi.y)};
}

std::string Fmt(Box b) {
    char s[96];
    std::snprintf(s, sizeof s, "(%.0f,%.0f)-(%.0f,%.0f)", b.x0, b.y0, b.x1, b.y1);
    return s;
}

std::string PointText(snoot::Vec2 p) {
    char s[48];
    std::snprintf(s, sizeof s, "(%.0f,%.0f)", p.x, p.y);
    return s;
}

// "UI/MainCanvas/LevelsMenu/Holder/LevelCell[11]": siblings of one name are told apart by their number.
std::string PathOf(const snoot::GameObject& o) {
    std::string path;
    for (const snoot::Transform* t = &o.GetTransform(); t; t = t->Parent()) {
        std::string part = t->GetGameObject().Name();
        if (const snoot::Transform* p = t->Parent()) {
            int same = 0, index = 0;
            for (const snoot::Transform* c : p->Children())
                if (c->GetGameObject().Name() == part) {
                    ++same;
                    if (c == t) index = same;
                }
            if (same > 1) {  // appended, not "[" + string: GCC 12 at -O3 warns falsely (-Wrestrict)
                part += '[';
                part += std::to_string(index);
                part += ']';
            }
        }
        path = path.empty() ? part : part + "/" + path;
    }
    return path;
}

// What a UI tree shows, in draw order.
struct Element {
    snoot::GameObject* object = nullptr;
    Box rect;     // its rect
    Box visible;  // the part of it a scroll area lets show
    int order = 0;
};

struct Screen {
    Box screen = ScreenBox();
    std::vector<Element> buttons;  // active and interactable
    std::vector<Element> panels;   // drawn pictures and plates that are not buttons, smaller than the screen
    std::vector<Element> texts;
    std::vector<Element> drawn;     // everything that draws (HUD candidates)
    std::vector<Element> blockers;  // plates that take presses and are no button (a modal panel, its dim)
    std::vector<Element> shortBackdrops;  // cover the reference screen but not all the screen shows
};

bool DrawsSomething(const snoot::UiImage& img) {
    return img.Enabled() && img.color.a > 0.01f;
}

// The part of the rect the image's picture covers (a picture keeping its aspect fills less of its rect).
Box PictureBox(const snoot::UiImage& img, Box r) {
    if (!img.sprite || img.sprite->IsEmpty() || !img.preserveAspect || img.IsSliced()) return r;
    snoot::Vec2 size = img.sprite->Size();
    if (size.x <= 0 || size.y <= 0) return r;
    float s = std::min(r.W() / size.x, r.H() / size.y);
    snoot::Vec2 c = r.Centre();
    return {c.x - size.x * s / 2, c.y - size.y * s / 2, c.x + size.x * s / 2, c.y + size.y * s / 2};
}

void Walk(snoot::GameObject& o, Box clip, bool inButton, Screen& s, int& order) {
    if (!o.ActiveInHierarchy()) return;
    auto* rect = o.GetComponent<snoot::UiRect>();
    auto* button = o.GetComponent<snoot::UiButton>();
    bool isButton = button && button->Enabled();
    if (rect) {
        Box r = BoxOf(*rect);
        Element e{&o, r, Intersect(r, clip), order++};
        if (isButton && button->interactable && !e.visible.Empty()) s.buttons.push_back(e);
        auto* img = o.GetComponent<snoot::UiImage>();
        if (img && img->Enabled() && img->raycastTarget && !isButton && !inButton) s.blockers.push_back(e);
        if (img && DrawsSomething(*img)) {
            Element pic = e;
            pic.rect = PictureBox(*img, r);
            pic.visible = Intersect(pic.rect, clip);
            bool fullScreen = Inside(s.screen, pic.rect);
            // A plate over the whole reference screen is a backdrop: on another shape it must still cover
            // everything, or the screen shows a band of what lies under it.
            if (!fullScreen && Inside(kReference, pic.rect)) s.shortBackdrops.push_back(pic);
            // A gauge filled part way is no panel: the plate behind it is. Nor is a picture that takes no
            // presses (falling confetti): it is decoration over the screen, not a plate holding anything.
            if (!isButton && !inButton && !fullScreen && img->fillAmount >= 1 && img->raycastTarget)
                s.panels.push_back(pic);
            if (!fullScreen) s.drawn.push_back(pic);
        }
        if (auto* txt = o.GetComponent<snoot::UiText>(); txt && txt->Enabled() && !txt->text.empty())
            s.texts.push_back(e);
        if (auto* sa = o.GetComponent<snoot::ScrollArea>(); sa && sa->Enabled()) clip = Intersect(clip, r);
    }
    for (snoot::Transform* t : o.GetTransform().Children())
        Walk(t->GetGameObject(), clip, inButton || isButton, s, order);
}

Screen Read(snoot::Scene& scene) {
    Screen s;
    std::vector<snoot::Canvas*> canvases = scene.FindObjectsOfType<snoot::Canvas>();
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](snoot::Canvas* a, snoot::Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    int order = 0;
    for (snoot::Canvas* c : canvases)
        if (c->Enabled()) Walk(c->GetGameObject(), {-1e9f, -1e9f, 1e9f, 1e9f}, false, s, order);
    return s;
}

bool Within(const snoot::GameObject* o, const snoot::GameObject* ancestor) {
    return o && ancestor && o->GetTransform().IsChildOf(ancestor->GetTransform());
}

// The panel an element sits on: the largest plate drawn before it beside it or beside one of its ancestors,
// nearest in the tree first. Peers (cells of one list share a name) are no panels of each other, and a plate
// must be larger than the element both ways and twice its size to be its panel (an icon beside a label is
// none).
const Element* PanelOf(const Screen& s, const Element& e) {
    float area = e.rect.W() * e.rect.H();
    for (const snoot::Transform* n = &e.object->GetTransform(); n->Parent(); n = n->Parent()) {
        const Element* best = nullptr;
        for (const snoot::Transform* sib : n->Parent()->Children()) {
            if (sib == n) break;
            if (sib->GetGameObject().Name() == n->GetGameObject().Name()) continue;
            for (const Element& p : s.panels)
                if (p.object == &sib->GetGameObject() && p.rect.W() * p.rect.H() >= 2 * area &&
                    p.rect.W() > e.rect.W() && p.rect.H() > e.rect.H() &&
                    (!best || p.rect.W() * p.rect.H() > best->rect.W() * best->rect.H()))
                    best = &p;
        }
        if (best) return best;
    }
    return nullptr;
}

// A button a player can reach: some part of it lies under no plate drawn after it that takes presses and is
// no button (a modal panel hides the menu under it; a button over it is a fault of its own).
bool Reachable(const Screen& s, const Element& b) {
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 5; ++j) {
            snoot::Vec2 p{b.visible.x0 + b.visible.W() * (i + 0.5f) / 5,
                          b.visible.y0 + b.visible.H() * (j + 0.5f) / 5};
            bool hidden = false;
            for (const Element& k : s.blockers)
                hidden |= k.order > b.order && !Within(k.object, b.object) && k.visible.Contains(p);
            if (!hidden) return true;
        }
    return false;
}

// Whether a plate that takes presses, drawn after the element and not holding it, lies over its centre: a
// modal panel's dim or plate over the screen under it.
bool UnderAPanel(const Screen& s, const Element& e) {
    snoot::Vec2 c = e.visible.Centre();
    for (const Element& k : s.blockers)
        if (k.order > e.order && !Within(e.object, k.object) && !Within(k.object, e.object) &&
            k.visible.Contains(c))
            return true;
    return false;
}

Box TextExtent(snoot::Renderer& renderer, const snoot::UiText& txt, Box r) {
    // As the renderer draws it: wrapped and sized to its box where it had to be.
    snoot::UiText::Fit fit = txt.Fitted();
    snoot::TextItem item;
    item.text = fit.text;
    item.sizePx = fit.fontSize;
    item.bold = txt.bold;
    snoot::Vec2 size = renderer.MeasureText(item);
    float x0 = txt.align == snoot::TextAlign::Left    ? r.x0
               : txt.align == snoot::TextAlign::Right ? r.x1 - size.x
                                                      : r.Centre().x - size.x / 2;
    float cy = r.Centre().y;
    return {x0, cy - size.y / 2, x0 + size.x, cy + size.y / 2};
}

// Level objects the nose can touch, as screen boxes: every collider of the level being played outside the
// player's own objects (the dog and its nose).
std::vector<std::pair<snoot::GameObject*, Box>> TouchableObjects() {
    std::vector<std::pair<snoot::GameObject*, Box>> out;
    auto* levels =
        Level::LevelsController::InstanceIsNotNull() ? Level::LevelsController::Instance().Get() : nullptr;
    snoot::GameObject* level = levels ? levels->ActiveLevel() : nullptr;
    snoot::Camera* cam = snoot::Camera::Main();
    if (!level || !cam) return out;
    for (snoot::BoxCollider* c : level->GetComponentsInChildren<snoot::BoxCollider>()) {
        // The fence along the playfield's edges is nothing a player sees or aims at; on a screen of another
        // shape than the reference it lies in view, under the HUD in the corners beyond it.
        if (!c->Enabled() || c->GetGameObject().GetComponent<Level::ScreenEdge>()) continue;
        bool player = false;
        for (const snoot::Transform* t = &c->GetTransform(); t; t = t->Parent())
            player |= t->GetGameObject().Tag() == "Player";
        if (player) continue;
        snoot::Vec3 half = c->Size() * 0.5f, mid = c->Center();
        Box b{1e9f, 1e9f, -1e9f, -1e9f};
        for (float sx : {-1.0f, 1.0f})
            for (float sy : {-1.0f, 1.0f}) {
                snoot::Vec3 w =
                    c->GetTransform().TransformPoint({mid.x + sx * half.x, mid.y + sy * half.y, mid.z});
                snoot::Vec3 p = cam->WorldToScreenPoint(w);
                b = {std::min(b.x0, p.x), std::min(b.y0, p.y), std::max(b.x1, p.x), std::max(b.y1, p.y)};
            }
        out.emplace_back(&c->GetGameObject(), b);
    }
    return out;
}

}  // namespace

std::vector<std::string> CheckLayout(const std::string& state, snoot::Engine& engine) {
    std::vector<std::string> faults;
    auto fault = [&](const std::string& what) { faults.push_back(state + ": " + what); };
    snoot::Scene& scene = engine.GetScene();
    Screen s = Read(scene);

    std::vector<const Element*> live;
    for (const Element& b : s.buttons)
        if (Reachable(s, b)) live.push_back(&b);
    for (const Element* b : live) {
        std::string name = "button " + PathOf(*b->object);
        if (!Inside(b->visible, s.screen)) fault(name + " " + Fmt(b->visible) + " leaves the screen");
        if (const Element* p = PanelOf(s, *b); p && !Inside(b->visible, p->visible))
            fault(name + " " + Fmt(b->visible) + " leaves its panel " + PathOf(*p->object) + " " +
                  Fmt(p->visible));
        snoot::Vec2 c = b->visible.Centre();
        snoot::GameObject* hit = snoot::InputSystem::ElementAt(scene, c);
        bool own = hit && Within(hit, b->object) &&
                   hit->GetComponentInParent<snoot::UiButton>() == b->object->GetComponent<snoot::UiButton>();
        if (!own)
            fault(name + ": its centre " + PointText(c) + " is taken by " + (hit ? PathOf(*hit) : "nothing"));
    }
    for (size_t i = 0; i < live.size(); ++i)
        for (size_t j = i + 1; j < live.size(); ++j)
            if (Overlap(live[i]->visible, live[j]->visible))
                fault("button " + PathOf(*live[i]->object) + " overlaps button " + PathOf(*live[j]->object));

    for (const Element& b : s.shortBackdrops)
        fault("backdrop " + PathOf(*b.object) + " " + Fmt(b.rect) + " does not cover the screen " +
              Fmt(s.screen));

    for (const Element& p : s.panels)
        if (const Element* under = PanelOf(s, p); under && !Inside(p.visible, under->visible))
            fault("panel " + PathOf(*p.object) + " " + Fmt(p.visible) + " leaves its panel " +
                  PathOf(*under->object) + " " + Fmt(under->visible));

    auto* rs = engine.GetSystem<snoot::RenderSystem>();
    std::vector<std::pair<const Element*, Box>> extents;
    for (const Element& t : s.texts) {
        if (!rs || t.visible.Empty()) continue;
        auto* txt = t.object->GetComponent<snoot::UiText>();
        Box extent = TextExtent(rs->GetRenderer(), *txt, t.rect);
        std::string name = "text \"" + txt->Shown() + "\" of " + PathOf(*t.object);
        // (a text on a button goes where its button goes: the button's own check covers its panel)
        if (!Inside(extent, t.rect))
            fault(name + " is drawn over " + Fmt(extent) + ", past its box " + Fmt(t.rect));
        else if (const Element* p =
                     t.object->GetComponentInParent<snoot::UiButton>() ? nullptr : PanelOf(s, t);
                 p && !Inside(extent, p->visible))
            fault(name + " is drawn over " + Fmt(extent) + ", past its panel " + PathOf(*p->object));
        // A picture of the same element (an icon beside the digits) must not lie over the text.
        for (const Element& d : s.drawn)
            if (d.order > t.order && Within(d.object, t.object) && Overlap(d.visible, extent))
                fault(name + " is covered by " + PathOf(*d.object));
        // Nor may a longer text (a translation, a larger text size) run into a picture beside it, such as a
        // badge on its button; what lies behind the whole box (its button, its plate) is no fault.
        // A text drawn over a picture that holds its centre (a gauge, a plate) is meant to lie there. Only
        // what shows on top is compared: a panel that takes presses hides what is under it.
        Box shown = Intersect(extent, t.visible);
        if (UnderAPanel(s, t)) continue;
        for (const Element& d : s.drawn)
            if (!Within(t.object, d.object) && !Within(d.object, t.object) && !Inside(t.rect, d.visible) &&
                !(d.order < t.order && d.visible.Contains(t.rect.Centre())) && !UnderAPanel(s, d) &&
                Overlap(d.visible, shown))
                fault(name + " " + Fmt(shown) + " runs into " + PathOf(*d.object) + " " + Fmt(d.visible));
        extents.push_back({&t, shown});
    }
    // Two texts drawn over each other.
    for (size_t i = 0; i < extents.size(); ++i)
        for (size_t j = i + 1; j < extents.size(); ++j)
            if (Overlap(extents[i].second, extents[j].second))
                fault("text \"" + extents[i].first->object->GetComponent<snoot::UiText>()->Shown() +
                      "\" of " + PathOf(*extents[i].first->object) + " overlaps text \"" +
                      extents[j].first->object->GetComponent<snoot::UiText>()->Shown() + "\" of " +
                      PathOf(*extents[j].first->object));

    // While the game is paused a panel over the level is meant to hide it.
    auto* gameplay = scene.FindFirstObjectOfType<snoot::Joystick>();
    if (gameplay && gameplay->IsActiveAndEnabled() && !engine.IsPaused()) {
        std::vector<Element> hud = s.drawn;
        for (const Element& t : s.texts)
            if (rs) {
                Element e = t;
                e.visible =
                    Intersect(TextExtent(rs->GetRenderer(), *t.object->GetComponent<snoot::UiText>(), t.rect),
                              t.visible);
                hud.push_back(e);
            }
        // Two words may lie over the level: the goal banner, which takes no presses and goes by itself a
        // moment after the level starts (or the "?" is pressed), and the stuck prompt, which comes only
        // once the level can no longer be won.
        std::erase_if(hud, [](const Element& h) {
            for (snoot::Transform* t = &h.object->GetTransform(); t; t = t->Parent()) {
                const snoot::GameObject& o = t->GetGameObject();
                if (o.GetComponent<Level::GoalBanner>() || o.GetComponent<Level::StuckWatch>()) return true;
            }
            return false;
        });
        for (auto& [object, box] : TouchableObjects()) {
            Box shown = Intersect(box, s.screen);
            if (shown.Empty()) continue;
            for (const Element& h : hud)
                if (Overlap(h.visible, shown)) {
                    fault("HUD element " + PathOf(*h.object) + " covers level object " + PathOf(*object));
                    break;
                }
        }
    }
    return faults;
}

int RunCheckLayout(const Options& o) {
    size_t total = 0;
    int states = 0;
    std::vector<std::string> missed = TourScreens(o, [&](TourStop& stop) {
        ++states;
        for (const std::string& line : CheckLayout(stop.name, stop.engine)) {
            std::printf("%s\n", line.c_str());
            ++total;
        }
    });
    for (const std::string& m : missed) std::printf("%s\n", m.c_str());
    std::printf("check-layout: %d screen states, %zu faults%s\n", states, total,
                missed.empty() ? "" : (", " + std::to_string(missed.size()) + " states not reached").c_str());
    return total == 0 && missed.empty() ? 0 : 1;
}

}  // namespace App
