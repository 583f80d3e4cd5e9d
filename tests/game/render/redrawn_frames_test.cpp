// The shipped screens drawn frame after frame over the kept last frame (only what changed redrawn, covers
// skipping what lies beneath them) come out as the same frames drawn whole: the main menu with its pulsing
// button, the skins shop over it, and a busy level played by its winning script.
#include <gtest/gtest.h>

#include "game/render/compared_frames.h"

namespace {

TEST(RedrawnFrames, ShippedScreensDrawnInPartsEqualThemDrawnWhole) {
    std::string error;
    snoot::RendererOptions whole;
    whole.redrawOnlyChanges = false;
    ComparedFrames game(snoot::Renderer::CreateHeadless(&error),
                        snoot::Renderer::CreateHeadless(&error, whole));
    game.PlayShippedScreens();
    EXPECT_GT(game.rs->GetRenderer().Stats().partialFrames, 100u) << "the frames were not drawn in parts";
}

}  // namespace
