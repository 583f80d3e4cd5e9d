// The shipped sounds: every file the sounds README lists exists, loads, and is as short as the game expects.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

#include <snoot/audio_device.h>

namespace fs = std::filesystem;

namespace {

const fs::path kSounds = fs::path(SNOOT_SOURCE_DIR) / "content" / "sounds";

std::set<std::string> ListedInReadme() {
    std::ifstream readme(kSounds / "README.md");
    EXPECT_TRUE(readme) << "cannot read " << (kSounds / "README.md");
    std::set<std::string> names;
    const std::regex row(R"(^\| *([a-z0-9_]+\.wav) *\|)");
    std::smatch m;
    for (std::string line; std::getline(readme, line);) {
        if (std::regex_search(line, m, row)) names.insert(m[1]);
    }
    return names;
}

std::set<std::string> WavFiles() {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(kSounds)) {
        if (entry.path().extension() == ".wav") names.insert(entry.path().filename().string());
    }
    return names;
}

TEST(SoundsContent, ReadmeListsExactlyTheFilesThere) {
    const auto listed = ListedInReadme();
    EXPECT_GE(listed.size(), 20u);
    EXPECT_EQ(listed, WavFiles());
}

TEST(SoundsContent, EverySoundLoadsAndIsShort) {
    auto audio = snoot::MakeVirtualAudioDevice();
    for (const auto& name : WavFiles()) {
        std::string error;
        const snoot::ClipId clip = audio->LoadClip((kSounds / name).string(), &error);
        ASSERT_GE(clip, 0) << error;
        const double seconds = audio->ClipSeconds(clip);
        if (name == "music.wav") {
            EXPECT_GE(seconds, 8.0);
            EXPECT_LE(seconds, 16.0);
        } else {
            EXPECT_GT(seconds, 0.02) << name;
            EXPECT_LE(seconds, 1.5) << name;
        }
    }
}

TEST(SoundsContent, TheSoundsTheGameCodePlaysAreThere) {
    const auto files = WavFiles();
    for (const char* name : {"music", "click", "win", "lose", "nose_move", "nose_first_move", "nose_return",
                             "nose_die", "monster_roar", "monster_kill", "pizza_take", "coin", "rod_pull",
                             "box_break", "bomb", "chain_loop"}) {
        EXPECT_TRUE(files.count(std::string(name) + ".wav")) << name;
    }
}

}  // namespace
