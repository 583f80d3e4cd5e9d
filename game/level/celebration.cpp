#include "game/level/celebration.h"

#include <cmath>
#include <string>

#include <snoot/content_limits.h>
#include <snoot/engine.h>
#include <snoot/game_object.h>
#include <snoot/scene.h>
#include <snoot/screen_fit.h>

#include "game/level/global_sound_manager.h"
#include "game/level/player_settings.h"

namespace Level {
namespace {

// Evenly spread, never-repeating fractions (the golden ratio's multiples): a random look with no random draw.
float Spread(int i, float salt) {
    const float v = (static_cast<float>(i) + salt) * 0.6180339887f;
    return v - std::floor(v);
}

// Warm shades only: a tint multiplies the coin's gold, and a cold one would turn it green.
const snoot::Color kTints[] = {{1, 1, 1, 1}, {1, 0.85f, 0.7f, 1}, {1, 0.92f, 0.85f, 1}, {1, 0.75f, 0.6f, 1}};

}  // namespace

void Celebration::Describe(snoot::Fields<Celebration>& f) {
    f.Field("piece", &Celebration::piece, snoot::Required)
        .Field("cheer", &Celebration::cheer)
        .Field("count", &Celebration::count, snoot::kSpawnCount)
        .Field("size", &Celebration::size)
        .Field("fallSpeed", &Celebration::fallSpeed);
}

void Celebration::OnEnable() {
    PlayEffectSound(cheer);
    if (_pieces.empty()) MakePieces();
    _time = 0;
    const bool fewer = ReducedMotionOn();
    for (size_t i = 0; i < _pieces.size(); ++i) {
        // Less motion: one piece in four falls.
        if (snoot::GameObject* o = _pieces[i].object.Get()) o->SetActive(!fewer || i % 4 == 0);
        // Every showing starts with the shower just above the screen, a piece at a time.
        _pieces[i].y =
            snoot::kReferenceHeight + size + Spread(static_cast<int>(i), 0.3f) * snoot::kReferenceHeight;
    }
}

void Celebration::MakePieces() {
    snoot::Scene& scene = GetGameObject().GetScene();
    for (int i = 0; i < count; ++i) {
        snoot::GameObject* o = scene.CreateObject("Confetti" + std::to_string(i + 1), &GetGameObject());
        auto* rect = o->AddComponent<snoot::UiRect>();
        const float scale = 0.6f + 0.6f * Spread(i, 0.7f);
        rect->size = {size * scale, size * scale};
        auto* image = o->AddComponent<snoot::UiImage>();
        image->sprite = piece;
        image->color = kTints[i % std::size(kTints)];
        image->raycastTarget = false;
        _pieces.push_back(Piece{snoot::Ref<snoot::GameObject>(o), Spread(i, 0.0f) * snoot::kReferenceWidth, 0,
                                fallSpeed * (0.7f + 0.6f * Spread(i, 0.5f)), 20 + 40 * Spread(i, 0.9f),
                                6.2831853f * Spread(i, 0.2f)});
    }
}

void Celebration::Update() {
    const float dt = GetEngine().GetTime().deltaTime;
    _time += dt;
    // The shower falls over all the screen shows: on a wider or taller screen than the reference, its
    // places across and its fall stretch to the screen's edges.
    const snoot::ScreenFit screen = snoot::CurrentScreen();
    const float across = (screen.Max().x - screen.Min().x) / snoot::kReferenceWidth;
    const float down = (screen.Max().y - screen.Min().y) / snoot::kReferenceHeight;
    const float top = snoot::kReferenceHeight + size;
    for (Piece& p : _pieces) {
        p.y -= p.speed * dt;
        if (p.y < -size) p.y += top + size;  // round again from the top while the screen shows
        const float x = screen.Min().x + p.x * across, y = screen.Min().y + p.y * down;
        if (snoot::GameObject* o = p.object.Get())
            o->GetTransform().SetLocalPosition({x + p.sway * std::sin(2.2f * _time + p.phase), y, 0});
    }
}

}  // namespace Level
