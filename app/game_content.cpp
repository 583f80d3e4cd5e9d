/*
 * Prepares the registry, library and main scene that many runs can share. The order matters: types
 * are registered and asset kinds added before the first template is loaded.
 */
#include "app/game_content.h"

#include <filesystem>

#include <snoot/assets.h>

#include "app/demo_components.h"
#include "game/boot.h"

namespace App {

void RegisterAll(snoot::TypeRegistry& registry) {
    Game::RegisterTypes(registry);
    Demo::RegisterDemoTypes(registry);
}

std::string SceneFile(const std::string& contentDir, const std::string& scene) {
    // A content folder without the game's main scene (a test's) is played through its demo scene.
    if (scene == "scenes/main.json" && !std::filesystem::exists(std::filesystem::path(contentDir) / scene))
        return "scenes/demo.json";
    // Other scene names pass unchanged, even if the file is missing, so the error comes from
    // loading.
    return scene;
}

std::unique_ptr<GameContent> LoadGameContent(const std::string& contentDir, const std::string& scene,
                                             std::string* error) {
    auto content = std::make_unique<GameContent>();
    RegisterAll(content->registry);
    content->library = std::make_unique<snoot::ContentLibrary>(contentDir, content->registry);
    // Sounds go through the content's own clipLoader, so no engine is needed yet.
    snoot::RegisterStandardAssetKinds(*content->library, &content->clipLoader);
    content->scene = SceneFile(contentDir, scene);
    content->main = content->library->LoadTemplate(content->scene, error);
    // The half-built content is freed here; LoadTemplate was given `error` for the reason.
    if (!content->main) return nullptr;
    return content;
}

}  // namespace App
