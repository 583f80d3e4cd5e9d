// The render system: each frame it turns the scene into a draw list — world sprites, lines, particles and
// characters as the main camera sees them, then every canvas's UI on top — and hands it to the renderer.
//
// Frames are laid out for the 1080x1920 reference: the frame is `frameWidth` x `frameHeight` pixels of that
// ratio and the window letterboxes it. Character art is drawn by CharacterArt (procedural vector shapes).
#pragma once

#include <memory>
#include <string>

#include <snoot/draw_list.h>
#include <snoot/image.h>
#include <snoot/renderer.h>
#include <snoot/system.h>

namespace snoot {

class Camera;
class DrawnPoses;
class Scene;
namespace internal {
class CharacterArt;
}

class RenderSystem final : public System {
  public:
    RenderSystem(std::unique_ptr<Renderer> renderer, int frameWidth, int frameHeight);
    ~RenderSystem() override;

    static RenderSystem* Current();

    void Render(Engine& engine) override;
    void SetFrameSize(int width, int height);
    int FrameWidth() const { return _width; }
    int FrameHeight() const { return _height; }
    // Present after every Render (the window); headless frames stay in memory.
    bool present = false;
    // Headless runs draw only when a picture of the frame is asked for (screenshots), to run fast.
    bool drawEveryFrame = true;

    Renderer& GetRenderer() { return *_renderer; }
    // The last frame drawn (draws one now if none was).
    Image Screenshot(Engine& engine, std::string* error);
    // What `camera` sees, drawn offscreen at its texture size (render textures, model captures).
    Image RenderCamera(Scene& scene, const Camera& camera, std::string* error);

    // Fills `list` with what `camera` (null: none, UI only) sees in a frame of w x h pixels, moving bodies
    // where `poses` draws them (null: where they are).
    void BuildDrawList(Scene& scene, const Camera* camera, int w, int h, bool withUi, DrawList& list,
                       const DrawnPoses* poses = nullptr);

  private:
    std::unique_ptr<Renderer> _renderer;
    std::unique_ptr<internal::CharacterArt> _art;
    DrawList _list;
    int _width, _height;
    long _drawnFrame = -1;
};

}  // namespace snoot
