/*
 * Holds the camera's projection, the particle simulation and the field lists of the drawn
 * components. The projection works on the reference screen, from the camera's position and field
 * of view alone; its rotation plays no part. ParticleEffect::Play adds a burst to the list, and
 * Update moves it and removes what has outlived `lifetime`.
 */
#include <snoot/render.h>
#include <snoot/render_system.h>

#include <algorithm>
#include <cmath>

#include <snoot/content_limits.h>
#include <snoot/engine.h>
#include <snoot/game_object.h>

namespace snoot {

Camera* Camera::Main() {
    if (!Engine::HasCurrent()) return nullptr;
    Camera* first = nullptr;
    for (Camera* c : Engine::Current().GetScene().FindObjectsOfType<Camera>()) {
        // A camera that renders to a texture is never the main one, even when tagged.
        if (!c->Enabled() || c->renderToTexture) continue;
        if (c->GetGameObject().CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

float Camera::PixelsPerUnitAt(float distance) const {
    // The camera looks along +Z; the reference screen's height spans 2·d·tan(fov/2) world units at distance
    // d.
    float half = std::tan(fieldOfView * kDeg2Rad * 0.5f) * (distance > 1e-4f ? distance : 1e-4f);
    // With a field of view of 90 degrees and distance 10, `half` is 10, so the screen's height
    // covers 20 units. Points at or behind the camera count as 0.0001 away, which keeps the scale
    // finite and positive.
    return (kReferenceHeight * 0.5f) / half;
}

// The returned z is the depth from the camera, not a screen coordinate. ScreenToWorldPoint needs
// that depth to find the same point again.
Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    Vec3 eye = GetTransform().Position();
    float d = world.z - eye.z;
    float ppu = PixelsPerUnitAt(d);
    return {kReferenceWidth * 0.5f + (world.x - eye.x) * ppu,
            kReferenceHeight * 0.5f + (world.y - eye.y) * ppu, d};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    Vec3 eye = GetTransform().Position();
    float ppu = PixelsPerUnitAt(screen.z);
    return {eye.x + (screen.x - kReferenceWidth * 0.5f) / ppu,
            eye.y + (screen.y - kReferenceHeight * 0.5f) / ppu, eye.z + screen.z};
}

void Camera::Describe(Fields<Camera>& f) {
    f.Field("fieldOfView", &Camera::fieldOfView)
        .Field("background", &Camera::background)
        .Field("depth", &Camera::depth)
        .Field("renderToTexture", &Camera::renderToTexture)
        .Field("textureSize", &Camera::textureSize)
        .Field("cullingMask", &Camera::cullingMask);
}

void SpriteRenderer::Describe(Fields<SpriteRenderer>& f) {
    f.Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY)
        .Field("sortingOrder", &SpriteRenderer::sortingOrder)
        .Field("repeatX", &SpriteRenderer::repeatX)
        .Field("repeatY", &SpriteRenderer::repeatY);
}

void LineRenderer::Describe(Fields<LineRenderer>& f) {
    f.Field("width", &LineRenderer::width)
        .Field("color", &LineRenderer::color)
        .Field("sortingOrder", &LineRenderer::sortingOrder)
        .Field("positions", &LineRenderer::_points);
}

void ParticleEffect::Play() {
    // Directions come from the engine's random source so a headless replay is repeatable.
    Random& rng = GetEngine().GetRandom();
    Vec3 origin = GetTransform().Position();
    const RenderSystem* render = RenderSystem::Current();
    // Without a render system the full count is made.
    const float share = render ? Clamp(render->particleShare, 0, 1) : 1.0f;
    // Every particle's numbers are drawn; a share below 1 keeps an even spread of them (at least one).
    float kept = 0;
    for (int i = 0; i < count; ++i) {
        // Both numbers are drawn before the skip below, so the random sequence moves on equally at
        // any share and a replay does not depend on that setting.
        float a = rng.Range(0.0f, 2 * kPi);
        float s = speed * rng.Range(0.5f, 1.0f);
        kept += share;
        if (kept < 1.0f && !(i == 0 && share > 0)) continue;
        // With share 0.5, particle 0 is kept by the exception above and `kept` is held at 0
        // instead of -0.5. It then reaches 1 at particles 2, 4 and so on, so 10 particles become
        // 5.
        kept = std::max(0.0f, kept - 1.0f);
        _particles.push_back({origin, Vec3{std::cos(a) * s, std::sin(a) * s, 0}, 0});
    }
}

void ParticleEffect::Update() {
    float dt = GetEngine().GetTime().deltaTime;
    for (auto& p : _particles) {
        // Velocity changes before position, so a particle already feels gravity in its first step.
        // Negative gravity pulls down.
        p.velocity.y += gravity * dt;
        p.position += p.velocity * dt;
        p.age += dt;
    }
    // `lifetime` is read now, not stored at Play, so changing it also affects particles already in
    // flight.
    std::erase_if(_particles, [&](const Particle& p) { return p.age >= lifetime; });
}

void ParticleEffect::Describe(Fields<ParticleEffect>& f) {
    f.Field("count", &ParticleEffect::count, kSpawnCount)
        .Field("speed", &ParticleEffect::speed)
        .Field("lifetime", &ParticleEffect::lifetime)
        .Field("size", &ParticleEffect::size)
        .Field("color", &ParticleEffect::color)
        .Field("gravity", &ParticleEffect::gravity)
        .Field("sortingOrder", &ParticleEffect::sortingOrder);
}

}  // namespace snoot
