// Drawing components: the camera, sprites, lines (the stretched nose is one) and particle bursts.
//
// World art lives in the XY plane and is seen by a perspective camera looking along +Z. Screen points are in
// UI reference pixels: the UI is laid out for a 1080x1920 portrait screen, origin bottom-left, y up; the
// frame fits that reference whole and shows more round it where its ratio differs (snoot/screen_fit.h).
// Pictures are rasterised once at the scale they are shown and composited every frame; lines, particles and
// text are drawn fresh.
#pragma once

#include <string>
#include <vector>

#include <snoot/component.h>
#include <snoot/math.h>
#include <snoot/picture_fwd.h>
#include <snoot/reflect.h>

namespace snoot {

struct Image;  // RGBA pixels, see renderer.h

inline constexpr float kReferenceWidth = 1080;
inline constexpr float kReferenceHeight = 1920;

class Camera final : public Component {
    SNOOT_COMPONENT("Engine.Camera")
  public:
    float fieldOfView = 60;  // vertical, degrees
    Color background{0.55f, 0.8f, 0.95f, 1};
    int depth = 0;                 // cameras draw in rising depth
    bool renderToTexture = false;  // drawn offscreen only (model captures); never to the screen
    Vec2 textureSize{512, 512};
    // Bit n set: objects on layer n are drawn by this camera (world items only; the UI ignores it).
    int cullingMask = -1;
    // Reference pixels the world is drawn shifted by (a screen shake). Drawing only: the conversions below
    // and everything placed from them ignore it, so a shake never moves what the player aims at.
    Vec2 drawShift{};

    // The main camera: the first active camera tagged "MainCamera" (or, failing that, the first active one).
    static Camera* Main();

    // World point → reference screen pixels (x, y) and distance in front of the camera (z).
    Vec3 WorldToScreenPoint(Vec3 world) const;
    // Reference screen pixels at a distance → world point.
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    // Pixels per world unit at distance `depth` in front of the camera.
    float PixelsPerUnitAt(float distance) const;

    // Draws what this camera sees into an offscreen image of textureSize (render textures).
    Image RenderToImage() const;

    static void Describe(Fields<Camera>& f);
};

class SpriteRenderer final : public Component {
    SNOOT_COMPONENT("Engine.SpriteRenderer")
  public:
    AssetRef<Picture> sprite;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;
    int sortingOrder = 0;
    // A backdrop: the picture is repeated side by side (repeatX) or one above another (repeatY) as far as
    // the main view reaches, every other copy mirrored so that each seam meets itself. A screen of another
    // shape than the reference sees sky and ground all the way across. Repeated pictures are drawn unturned.
    bool repeatX = false;
    bool repeatY = false;

    static void Describe(Fields<SpriteRenderer>& f);
};

class LineRenderer final : public Component {
    SNOOT_COMPONENT("Engine.LineRenderer")
  public:
    float width = 0.3f;  // world units
    Color color = Color::White();
    int sortingOrder = 0;

    int PositionCount() const { return static_cast<int>(_points.size()); }
    void SetPositionCount(int count) { _points.resize(count < 0 ? 0 : static_cast<size_t>(count)); }
    void SetPosition(int index, Vec3 world) {
        if (index >= 0 && index < PositionCount()) _points[static_cast<size_t>(index)] = world;
    }
    Vec3 GetPosition(int index) const {
        return index >= 0 && index < PositionCount() ? _points[static_cast<size_t>(index)] : Vec3{};
    }
    const std::vector<Vec3>& Points() const { return _points; }

    static void Describe(Fields<LineRenderer>& f);

  private:
    std::vector<Vec3> _points;
};

// A short burst of round particles from the object's position.
class ParticleEffect final : public Component {
    SNOOT_COMPONENT("Engine.ParticleEffect")
  public:
    int count = 16;
    float speed = 3;  // world units per second
    float lifetime = 0.6f;
    float size = 0.15f;  // world units
    Color color{1, 0.9f, 0.3f, 1};
    float gravity = -4;
    int sortingOrder = 50;

    void Play();
    void Stop() { _particles.clear(); }
    bool IsPlaying() const { return !_particles.empty(); }

    struct Particle {
        Vec3 position, velocity;
        float age = 0;
    };
    const std::vector<Particle>& Particles() const { return _particles; }

    static void Describe(Fields<ParticleEffect>& f);

  protected:
    void Update() override;

  private:
    std::vector<Particle> _particles;
};

}  // namespace snoot
