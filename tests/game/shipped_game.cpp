#include "game/shipped_game.h"

#include <snoot/assets.h>
#include <snoot/audio_device.h>
#include <snoot/physics_system.h>

#include "game/boot.h"

ShippedGame::ShippedGame() {
    stream = engine.AddSystem(std::make_unique<snoot::EventStream>());
    audio = engine.AddSystem(std::make_unique<snoot::AudioSystem>(snoot::MakeVirtualAudioDevice()));
    input = engine.AddSystem(std::make_unique<snoot::InputSystem>());
    engine.AddSystem(std::make_unique<snoot::PhysicsSystem>());
    stream->AddListener([this](const nlohmann::ordered_json& e) { events.push_back(e); });
    Game::RegisterTypes(registry);
    Game::RegisterArt(engine);
    library = std::make_unique<snoot::ContentLibrary>(std::string(SNOOT_SOURCE_DIR) + "/content", registry);
    snoot::RegisterStandardAssetKinds(*library, audio);
}

const snoot::Template* ShippedGame::LoadMainScene(std::string* error) {
    return library->LoadTemplate("scenes/main.json", error);
}
