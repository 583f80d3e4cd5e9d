/*
 * Shows a recorded path as dots that appear at their recorded times and then fade together. Play
 * creates the dot objects on first use and restarts the clock; Update passes the elapsed time to
 * Show, which switches dots on and sets their alpha. _dots and _objects are filled in the same
 * order and share an index.
 */
#include "game/level/ghost_hint.h"

#include <algorithm>
#include <cmath>

#include <snoot/engine.h>
#include <snoot/render.h>
#include <snoot/scene.h>

namespace Level {

namespace {
float Distance(snoot::Vec2 a, snoot::Vec2 b) {
    float dx = a.x - b.x, dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}
}  // namespace

std::vector<GhostHint::Dot> GhostHint::LayDots(const GhostPath& path) {
    std::vector<Dot> dots;
    for (size_t i = 0; i < path.points.size(); ++i) {
        // With y at 0, points at x 0, 0.1 and 0.25 give dots at 0 and 0.25, because 0.1 is nearer
        // than kSpacing to the first.
        snoot::Vec2 p{path.points[i].x, path.points[i].y};
        // A dot where the tip passes the last one by a dot's gap; a return along the trail (or a second pass
        // over the same ground) lays none, so the line reads as one way.
        bool far = std::all_of(dots.begin(), dots.end(),
                               [&](const Dot& d) { return Distance(d.local, p) >= kSpacing; });
        if (dots.empty() || far) dots.push_back(Dot{path.points[i].z, p});
    }
    return dots;
}

float GhostHint::Duration() const {
    // The last dot's time is the length of the growing part: if it appears at 3 s, the hint lasts
    // 3 + 1 + 1 = 5 s.
    float grow = _dots.empty() ? 0 : _dots.back().at;
    return grow + kHoldSeconds + kFadeSeconds;
}

float GhostHint::Elapsed() const {
    return _playing ? static_cast<float>(GetEngine().GetTimers().Now() - _startedAt) : 0;
}

float GhostHint::Alpha() const {
    if (!_playing) return 0;
    float fadeFrom = Duration() - kFadeSeconds;
    // For a hint of 5 s the fade starts at 4 s, so 4.5 s gives 0.5. Earlier times come out above 1
    // and are clamped to 1.
    return std::clamp(1 - (Elapsed() - fadeFrom) / kFadeSeconds, 0.0f, 1.0f);
}

void GhostHint::Build() {
    // Set even when there is no path, so the path has to be assigned before the first Play.
    _built = true;
    if (!path) return;
    _dots = LayDots(*path);
    snoot::Scene& scene = GetEngine().GetScene();
    for (const Dot& d : _dots) {
        snoot::GameObject* o = scene.CreateObject("GhostDot", &GetGameObject());
        o->GetTransform().SetLocalPosition({d.local.x, d.local.y, 0});
        auto* sprite = o->AddComponent<snoot::SpriteRenderer>();
        sprite->sprite = path->dot;
        sprite->sortingOrder = sortingOrder;
        o->SetActive(false);
        _objects.emplace_back(o);
    }
}

void GhostHint::Play() {
    if (!_built) Build();
    _playing = !_dots.empty();
    _startedAt = GetEngine().GetTimers().Now();
    Show(0);
}

void GhostHint::Update() {
    if (!_playing) return;
    float t = Elapsed();
    // Cleared before Show, so that this last call hides every dot.
    if (t >= Duration()) _playing = false;
    Show(t);
}

void GhostHint::Show(float elapsed) {
    float alpha = Alpha();
    for (size_t i = 0; i < _objects.size(); ++i) {
        snoot::GameObject* o = _objects[i].Get();
        if (!o) continue;
        bool shown = _playing && _dots[i].at <= elapsed;
        o->SetActive(shown);
        if (shown)
            if (auto* sprite = o->GetComponent<snoot::SpriteRenderer>()) sprite->color.a = alpha;
    }
}

std::vector<snoot::Vec3> GhostHint::DrawnPoints() const {
    std::vector<snoot::Vec3> out;
    for (const auto& o : _objects)
        if (o && o->ActiveSelf()) out.push_back(o->GetTransform().Position());
    return out;
}

}  // namespace Level
