// The shipped sounds: every file the sounds README lists exists, loads, is as short as the game expects, is
// wired into the game's content, and the effects are balanced in loudness.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <vector>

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
    for (const char* name :
         {"music",       "click",     "win",          "lose",         "nose_move",  "nose_first_move",
          "nose_return", "nose_die",  "monster_roar", "monster_kill", "pizza_take", "coin",
          "rod_pull",    "box_break", "bomb",         "chain_loop",   "chest_open", "rope_cut",
          "stone",       "dog_fall",  "enemy_cry",    "purchase"}) {
        EXPECT_TRUE(files.count(std::string(name) + ".wav")) << name;
    }
}

// Every sound is referenced by some scene, template or level: a sound no content names is never heard.
TEST(SoundsContent, EverySoundIsWiredIntoTheGame) {
    std::string all;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(SNOOT_SOURCE_DIR) / "content")) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        all.append(std::istreambuf_iterator<char>(in), {});
    }
    for (const auto& name : WavFiles()) EXPECT_NE(all.find("sounds/" + name), std::string::npos) << name;
}

// The 16-bit mono samples of a shipped WAV (the format make_sounds writes), as -1..1.
std::vector<double> Samples(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes(std::istreambuf_iterator<char>(in), {});
    const size_t data = bytes.find("data");
    EXPECT_NE(data, std::string::npos) << path;
    std::vector<double> out;
    for (size_t i = data + 8; data != std::string::npos && i + 1 < bytes.size(); i += 2) {
        int16_t v;
        std::memcpy(&v, bytes.data() + i, 2);
        out.push_back(v / 32768.0);
    }
    return out;
}

// How loud a short effect is heard: the RMS of its loudest 100 ms, in dBFS.
double LoudnessDb(const std::vector<double>& x) {
    const size_t window = std::min<size_t>(x.size(), 2205);
    double acc = 0, best = 0;
    for (size_t i = 0; i < x.size(); ++i) {
        acc += x[i] * x[i];
        if (i >= window) acc -= x[i - window] * x[i - window];
        best = std::max(best, acc);
    }
    return 10 * std::log10(std::max(best / static_cast<double>(window), 1e-12));
}

TEST(SoundsContent, EffectsAreEquallyLoudAndNoneClips) {
    // These sit lower on purpose: they sound often (click, coin, nose stretch) or for long (music, chain).
    const std::set<std::string> quieter = {"music.wav", "click.wav", "coin.wav", "nose_move.wav",
                                           "chain_loop.wav"};
    std::map<std::string, double> effects;
    for (const auto& name : WavFiles()) {
        const auto x = Samples(kSounds / name);
        double peak = 0;
        for (double v : x) peak = std::max(peak, std::fabs(v));
        EXPECT_LE(peak, 0.9) << name << " peaks too close to full scale";
        const double loudness = LoudnessDb(x);
        if (quieter.count(name)) {
            EXPECT_LT(loudness, -15.0) << name;
        } else {
            effects[name] = loudness;
        }
    }
    ASSERT_GE(effects.size(), 15u);
    for (const auto& [name, loudness] : effects) EXPECT_NEAR(loudness, -14.0, 1.0) << name;
}

}  // namespace
