// The shipped game drawn by one renderer, each seventh frame drawn again from the same draw list by a
// reference renderer and compared with it: how the tests check that a faster way of drawing (redrawing only
// what changed, the atlas) leaves the pictures as they were.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include <snoot/render_system.h>
#include <snoot/renderer.h>
#include <snoot/script.h>

#include "game/shipped_game.h"

struct ComparedFrames : ShippedGame {
    static constexpr int kWidth = 540, kHeight = 960;

    // `drawn` draws the game's frames; `reference` draws them again for the comparison.
    ComparedFrames(std::unique_ptr<snoot::Renderer> drawn, std::unique_ptr<snoot::Renderer> reference);

    // Runs `frames` frames, comparing every seventh.
    void Run(int frames, std::optional<snoot::ScriptPlayer>* player = nullptr);
    void Compare();
    // The main menu with its pulsing button, the skins shop over it, and a busy level played by its winning
    // script, compared all along.
    void PlayShippedScreens();

    snoot::RenderSystem* rs = nullptr;
    std::unique_ptr<snoot::Renderer> reference;
    std::string screen;
    int compared = 0;
    int allowedWrong = 4;  // pixels of a frame that may differ by more than 8 levels
};
