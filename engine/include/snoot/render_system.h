// The render system: each frame it turns the scene into a draw list — world sprites, lines, particles and
// characters as the main camera sees them, then every canvas's UI on top — and hands it to the renderer.
//
// A frame may have any shape: it shows the 1080x1920 reference whole, centred, with more of the world and
// of the screen round it the longer way (snoot/screen_fit.h). Characters are drawn by the artists registered
// for their kinds (snoot/character_art.h).
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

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

    // How many of the characters' coming poses are rasterised after each drawn frame, so that a bob cycle
    // in a new mood is ready before it shows instead of costing a raster in the frames that show it.
    int posesAheadPerFrame = 8;
    // The share of each particle burst that is shown (0..1; 1 = all): a calmer picture for players who ask
    // for less motion. A burst still draws all its random numbers, so the random source moves as before.
    float particleShare = 1;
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
    void PrepareComingPoses();

    std::unique_ptr<Renderer> _renderer;
    std::unique_ptr<internal::CharacterArt> _art;
    DrawList _list;
    std::vector<std::pair<int, PictureItem>> _ahead;  // coming poses, with the steps until each shows
    std::vector<PictureItem> _aheadItems;
    bool _capturing = false;
    int _width, _height;
    long _drawnFrame = -1;
};

}  // namespace snoot
