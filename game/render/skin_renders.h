// Skin renders: one still picture of a character per skin, made through the model render manager — the
// pictures for the shop's art and a store listing, made by the game itself (`snoot render-skins`).
//
// RenderSkins builds a small rig in the engine's scene (a manager, a units parent far below the world, one
// render unit per skin, keyed by the skin's name, the character wearing that skin and framed to fill most of
// the picture), runs one frame and captures every unit into `folder` as <skin>.png. The engine needs a
// render system. A skin the character's data does not have, a skin listed twice or a skin name that cannot be
// a file name is refused before anything is drawn. The rig stays in the scene afterwards.
#pragma once

#include <string>
#include <vector>

#include <snoot/math.h>

#include "game/render/model_render_manager.h"
#include "game/render/render_texture.h"

namespace snoot {
class Engine;
struct SkeletonData;
}  // namespace snoot

namespace Render {

struct SkinRenderOptions {
    PixelSize size{512, 512};
    snoot::Color background{0.93f, 0.95f, 0.98f, 1};
    float fill = 0.8f;  // the share of the picture's height the character takes
};

CaptureReport RenderSkins(snoot::Engine& engine, const snoot::SkeletonData& character,
                          const std::vector<std::string>& skinNames, const std::string& folder,
                          const SkinRenderOptions& options = {});

}  // namespace Render
