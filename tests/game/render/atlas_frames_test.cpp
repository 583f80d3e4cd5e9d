// The shipped screens drawn by the window's texture path with its atlas come out as the same frames drawn
// with every raster in a texture of its own (both by SDL's software renderer into memory), and bind far
// fewer textures doing so.
#include <gtest/gtest.h>

#include "game/render/compared_frames.h"

namespace {

TEST(AtlasFrames, ShippedScreensDrawnFromTheAtlasEqualThemDrawnFromTexturesOfTheirOwn) {
    constexpr int w = ComparedFrames::kWidth, h = ComparedFrames::kHeight;
    std::string error;
    snoot::RendererOptions own;
    own.atlas = false;
    ComparedFrames game(snoot::Renderer::CreateTexturedHeadless(w, h, &error),
                        snoot::Renderer::CreateTexturedHeadless(w, h, &error, own));
    // SDL's software triangles read one texel past a raster at its far edges (they do not clamp): in a
    // texture of its own that is the next row's first texel, in the atlas the raster's copied edge, which is
    // what a GPU's clamp to the edge gives. Pictures cut off at their box's edge (an arm at the frame's side)
    // differ there on a line of pixels; a raster read from the wrong place differs over whole areas.
    game.allowedWrong = 40;
    game.PlayShippedScreens();
    EXPECT_GT(game.compared, 80);
    const snoot::RenderStats& atlas = game.rs->GetRenderer().Stats();
    const snoot::RenderStats& reference = game.reference->Stats();
    const double drawn = double(atlas.frames - atlas.unchangedFrames);
    EXPECT_LT(double(atlas.textureBinds) / drawn,
              0.5 * double(reference.textureBinds) / double(reference.frames));
}

}  // namespace
