// The pictures of `snoot render-skins` (run by the render_skins checks): one readable PNG per skin of the
// content's catalogue, and nothing else in the folder. Skipped unless the checks name the folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include <snoot/assets.h>
#include <snoot/content.h>
#include <snoot/image.h>

#include "game/boot.h"
#include "game/skins/skins_so_holder.h"

namespace {

namespace fs = std::filesystem;

// The catalogue's skin names, read on their own here (not through the command's lookup).
std::vector<std::string> CatalogueSkins(const fs::path& content) {
    snoot::TypeRegistry registry;
    Game::RegisterTypes(registry);
    snoot::ContentLibrary library(content, registry);
    snoot::RegisterStandardAssetKinds(library, nullptr);
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(content)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        auto header = nlohmann::json::parse(in, nullptr, false);
        if (!header.is_object() || header.value("type", "") != Skins::SkinsSoHolder::kTypeName) continue;
        std::string error;
        const auto* holder = library.LoadData<Skins::SkinsSoHolder>(
            entry.path().lexically_relative(content).generic_string(), &error);
        EXPECT_NE(holder, nullptr) << error;
        if (!holder) continue;
        for (const auto& skin : holder->skinsSo)
            if (skin) names.push_back(skin->SkinName);
    }
    return names;
}

TEST(RenderSkinsCheck, OnePicturePerSkin) {
    const char* folder = std::getenv("SNOOT_CHECK_RENDER_SKINS");
    const char* content = std::getenv("SNOOT_CHECK_CONTENT");
    if (!folder || !content) GTEST_SKIP() << "run by the render_skins checks";

    const std::vector<std::string> skins = CatalogueSkins(content);
    ASSERT_FALSE(skins.empty()) << "the content holds no skins catalogue";
    std::set<std::string> expected, written;
    for (const std::string& s : skins) expected.insert(s + ".png");
    for (const auto& entry : fs::directory_iterator(folder)) written.insert(entry.path().filename().string());
    EXPECT_EQ(written, expected);

    for (const std::string& name : expected) {
        SCOPED_TRACE(name);
        const fs::path file = fs::path(folder) / name;
        ASSERT_TRUE(fs::exists(file));
        EXPECT_GT(fs::file_size(file), 0u);
        std::string error;
        snoot::Image picture = snoot::ReadPng(file.string(), &error);
        ASSERT_FALSE(picture.Empty()) << error;
        // The dog is there: a good share of the picture is not the background (its corner pixel).
        const auto corner = picture.At(0, 0);
        size_t drawn = 0;
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x) drawn += picture.At(x, y) != corner ? 1 : 0;
        EXPECT_GT(drawn, picture.pixels.size() / 4 / 10) << "less than a tenth of the picture shows the dog";
    }
}

}  // namespace
