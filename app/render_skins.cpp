// `snoot render-skins --out DIR [--content DIR]`: one picture of the dog per skin of the skins catalogue,
// written as DIR/<skin>.png (the folder is made when missing), for the shop's art and a store listing.
#include "app/render_skins.h"

#include <cstdio>
#include <filesystem>
#include <memory>

#include <snoot/assets.h>
#include <snoot/content.h>
#include <snoot/engine.h>
#include <snoot/render_system.h>
#include <snoot/renderer.h>

#include "game/boot.h"
#include "game/render/skin_catalogue.h"
#include "game/render/skin_renders.h"

namespace App {

int RenderSkinsCommand(const Options& o) {
    if (o.out.empty()) {
        std::fputs("snoot render-skins: --out DIR names the folder for the pictures\n", stderr);
        return 2;
    }
    snoot::TypeRegistry registry;
    Game::RegisterTypes(registry);
    snoot::ContentLibrary library(o.content, registry);
    snoot::RegisterStandardAssetKinds(library, nullptr);

    std::string error;
    Render::SkinCatalogue catalogue;
    if (!Render::FindSkinCatalogue(library, catalogue, &error)) {
        std::fprintf(stderr, "snoot render-skins: %s\n", error.c_str());
        return 1;
    }
    std::error_code ec;
    std::filesystem::create_directories(o.out, ec);
    if (ec || !std::filesystem::is_directory(o.out)) {
        std::fprintf(stderr, "snoot render-skins: cannot make the folder %s: %s\n", o.out.c_str(),
                     ec ? ec.message().c_str() : "a file of that name is in the way");
        return 1;
    }

    snoot::Engine engine;
    Game::RegisterArt(engine);
    std::unique_ptr<snoot::Renderer> renderer = snoot::Renderer::CreateHeadless(&error);
    if (!renderer) {
        std::fprintf(stderr, "snoot render-skins: %s\n", error.c_str());
        return 1;
    }
    auto* rs = engine.AddSystem(std::make_unique<snoot::RenderSystem>(std::move(renderer), 540, 960));
    rs->drawEveryFrame = false;

    Render::CaptureReport report =
        Render::RenderSkins(engine, *catalogue.character, catalogue.skinNames, o.out);
    for (const std::string& file : report.files) std::printf("wrote %s\n", file.c_str());
    if (!report.Ok()) {
        std::fprintf(stderr, "snoot render-skins: %s\n", report.error.c_str());
        return 1;
    }
    std::printf("render-skins: %zu skins of %s drawn as %s wears them\n", report.files.size(),
                catalogue.catalogueFile.c_str(), catalogue.skeletonFile.c_str());
    return 0;
}

}  // namespace App
