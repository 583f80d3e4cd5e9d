/*
 * Plays one clip through an AudioSource on the virtual audio device and checks both the "sound"
 * event it announces and when it stops counting as playing.
 */
#include <gtest/gtest.h>

#include <snoot/audio_system.h>
#include <snoot/engine.h>
#include <snoot/services.h>

using namespace snoot;

namespace {

TEST(AudioSourceTest, PlayAnnouncesTheSoundAndIsPlayingFollowsTheGameClock) {
    Engine engine;
    auto* events = engine.AddSystem(std::make_unique<EventStream>());
    auto* audio = engine.AddSystem(std::make_unique<AudioSystem>(MakeVirtualAudioDevice()));
    std::vector<std::string> sounds;
    events->AddListener([&](const nlohmann::ordered_json& e) {
        if (e["event"] == "sound") sounds.push_back(e["clip"]);
    });
    std::string err;
    auto clip = audio->LoadClip(std::string(SNOOT_SOURCE_DIR) + "/content/sounds/click.wav", &err);
    ASSERT_TRUE(clip) << err;
    EXPECT_EQ(clip->name, "click");
    auto* src = engine.GetScene().CreateObject("S")->AddComponent<AudioSource>();
    // The source receives only the raw pointer, while the local handle keeps hold of the loaded
    // clip.
    src->clip.asset = clip.get();
    src->Play();
    EXPECT_TRUE(src->IsPlaying());
    // No frame has run since Play, so the event must have been sent during that call and not on a
    // later update.
    EXPECT_EQ(sounds, std::vector<std::string>{"click"});
    for (int i = 0; i < 30; ++i) engine.Frame(1.0 / 60);  // half a second: far past the click
    EXPECT_FALSE(src->IsPlaying());
    src->GetGameObject().SetActive(false);  // a disabled source is silent
    SetMasterVolume(0);
    EXPECT_EQ(MasterVolume(), 0);
}

}  // namespace
