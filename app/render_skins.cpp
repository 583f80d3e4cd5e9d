// `snoot render-skins --out DIR [--content DIR]`: one picture of the dog per skin of the skins catalogue,
// written as DIR/<skin>.png (the folder is made when missing), for the shop's art and a store listing.
// `snoot render-icons --out DIR [--content DIR]`: the application icon, the dog in its first skin on a clear
// background, at the desktop's standard sizes as DIR/<N>x<N>/apps/<icon>.png (the build installs these).
#include "app/render_skins.h"

#include <array>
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

namespace {

namespace fs = std::filesystem;

bool MakeFolder(const char* command, const fs::path& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder)) {
        std::fprintf(stderr, "snoot %s: cannot make the folder %s: %s\n", command, folder.c_str(),
                     ec ? ec.message().c_str() : "a file of that name is in the way");
        return false;
    }
    return true;
}

// Draws the named skins of the catalogue's character into `folder` with a fresh engine (the render rig is one
// per scene), and reports the files or the error under `command`'s name.
Render::CaptureReport DrawSkins(const char* command, const Options& o, const fs::path& folder,
                                const Render::SkinRenderOptions& options, bool firstSkinOnly,
                                std::string* catalogueLine) {
    Render::CaptureReport report;
    snoot::TypeRegistry registry;
    Game::RegisterTypes(registry);
    snoot::ContentLibrary library(o.content, registry);
    snoot::RegisterStandardAssetKinds(library, nullptr);

    Render::SkinCatalogue catalogue;
    if (!Render::FindSkinCatalogue(library, catalogue, &report.error)) return report;
    if (catalogue.skinNames.empty()) {
        report.error = catalogue.catalogueFile + " lists no skin";
        return report;
    }
    if (!MakeFolder(command, folder)) {
        report.error = "no folder for the pictures";
        return report;
    }
    snoot::Engine engine;
    std::unique_ptr<snoot::Renderer> renderer = snoot::Renderer::CreateHeadless(&report.error);
    if (!renderer) return report;
    auto* rs = engine.AddSystem(std::make_unique<snoot::RenderSystem>(std::move(renderer), 540, 960));
    rs->drawEveryFrame = false;

    std::vector<std::string> skins = catalogue.skinNames;
    if (firstSkinOnly) skins.resize(1);
    report = Render::RenderSkins(engine, *catalogue.character, skins, folder.string(), options);
    if (catalogueLine)
        *catalogueLine = catalogue.catalogueFile + " drawn as " + catalogue.skeletonFile + " wears them";
    return report;
}

}  // namespace

int RenderSkinsCommand(const Options& o) {
    if (o.out.empty()) {
        std::fputs("snoot render-skins: --out DIR names the folder for the pictures\n", stderr);
        return 2;
    }
    std::string line;
    Render::CaptureReport report = DrawSkins("render-skins", o, o.out, {}, false, &line);
    for (const std::string& file : report.files) std::printf("wrote %s\n", file.c_str());
    if (!report.Ok()) {
        std::fprintf(stderr, "snoot render-skins: %s\n", report.error.c_str());
        return 1;
    }
    std::printf("render-skins: %zu skins of %s\n", report.files.size(), line.c_str());
    return 0;
}

int RenderIconsCommand(const Options& o) {
    if (o.out.empty()) {
        std::fputs("snoot render-icons: --out DIR names the icon theme folder\n", stderr);
        return 2;
    }
    // The sizes of the desktop icon theme's fixed-size folders.
    constexpr std::array<int, 8> kSizes{16, 24, 32, 48, 64, 128, 256, 512};
    for (int size : kSizes) {
        const std::string name = std::to_string(size) + "x" + std::to_string(size);
        const fs::path folder = fs::path(o.out) / name / "apps";
        Render::SkinRenderOptions options;
        options.size = {size, size};
        options.background = {0, 0, 0, 0};
        options.fill = 0.95f;
        Render::CaptureReport report = DrawSkins("render-icons", o, folder, options, true, nullptr);
        if (!report.Ok() || report.files.size() != 1) {
            std::fprintf(stderr, "snoot render-icons: %s\n",
                         report.Ok() ? "no picture was drawn" : report.error.c_str());
            return 1;
        }
        const fs::path icon = folder / (std::string(kIconName) + ".png");
        std::error_code ec;
        fs::rename(report.files.front(), icon, ec);
        if (ec) {
            std::fprintf(stderr, "snoot render-icons: cannot name the icon %s: %s\n", icon.c_str(),
                         ec.message().c_str());
            return 1;
        }
        std::printf("wrote %s\n", icon.c_str());
    }
    return 0;
}

}  // namespace App
