// The sound switch: stored as 1/0 under "Sound", on by default, applied at start, muting through the master
// volume; the shared sources; the sound button; the frame-rate setting.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

#include <snoot/audio_device.h>
#include <snoot/audio_system.h>
#include <snoot/engine.h>
#include <snoot/game_object.h>
#include <snoot/picture.h>
#include <snoot/prefs_store.h>
#include <snoot/scene.h>
#include <snoot/services.h>
#include <snoot/ui.h>

#include "game/level/game_settings.h"
#include "game/level/global_sound_manager.h"
#include "game/level/sound_button.h"

using Level::GlobalSoundManager;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Builds a small scene with the sound manager, its audio sources and a sound button on a virtual
// audio device, then checks the switch from several sides: the stored value, the manager's state,
// the master volume and the clips that were started. A stored value has to be given to the
// constructor, because the manager reads it when Load brings up the scene. Started clips arrive as
// "sound" events and are collected by name in order, so the tests compare that list instead of
// listening to anything.
class SoundWorld {
  public:
    // A negative value stores nothing, which stands for a first start; 0 and above are written as
    // they are, even values the game itself would not write.
    explicit SoundWorld(int storedSound = -1) {
        stream = engine.AddSystem(std::make_unique<snoot::EventStream>());
        audio = engine.AddSystem(std::make_unique<snoot::AudioSystem>(snoot::MakeVirtualAudioDevice()));
        // The listener keeps a pointer to this object, so the world must stay where it was built.
        stream->AddListener([this](const nlohmann::ordered_json& e) {
            if (e["event"] == "sound") sounds.push_back(e["clip"].get<std::string>());
        });
        if (storedSound >= 0) engine.Prefs().SetInt("Sound", storedSound);
    }

    // The sound manager with its sources, and a sound button showing the switch.
    void Load() {
        // The order matters: each call appends to clips, and the nose sound test takes its clip
        // from index 2.
        auto music = Clip("music"), click = Clip("click"), nose = Clip("nose_move"), win = Clip("win"),
             lose = Clip("lose"), box = Clip("box_break");
        boxClip = box.get();
        // Runs while the scene is loaded and captures Load's locals by reference, so the template
        // must not be used after Load returns. It also fills bg, icon and button, which are null
        // until then.
        snoot::CodeTemplate scene("Game", [&](snoot::GameObject& root) {
            auto* m = root.AddComponent<GlobalSoundManager>();
            auto source = [&](const char* name, const std::shared_ptr<snoot::AudioClip>& clip, bool loop) {
                auto* s = root.GetScene().CreateObject(name, &root)->AddComponent<snoot::AudioSource>();
                s->clip.asset = clip.get();
                s->loop = loop;
                return s;
            };
            m->bgMusic = source("Music", music, true);
            m->buttonSound = source("Click", click, false);
            m->noseMove = source("Nose", nose, false);
            // The end and box sources start without a clip, since theirs is chosen at play time:
            // win or lose by the result, and the box sound from the list passed in.
            m->endGame = source("End", nullptr, false);
            m->destroyBox = source("Box", nullptr, false);
            m->winSound.asset = win.get();
            m->loseSound.asset = lose.get();
            snoot::GameObject* b = root.GetScene().CreateObject("SoundButton", &root);
            b->AddComponent<snoot::UiButton>();
            auto* sb = b->AddComponent<Level::SoundButton>();
            sb->onSpriteBg.asset = &onBg;
            sb->offSpriteBg.asset = &offBg;
            sb->onSpriteIcon.asset = &onIcon;
            sb->offSpriteIcon.asset = &offIcon;
            sb->bgImage = b->AddComponent<snoot::UiImage>();
            sb->iconImage = root.GetScene().CreateObject("Icon", b)->AddComponent<snoot::UiImage>();
            bg = sb->bgImage.Get();
            icon = sb->iconImage.Get();
            button = b->GetComponent<snoot::UiButton>();
        });
        engine.GetScene().Load(scene);
        engine.Frame(1.0 / 60);
    }

    // Throws when a file cannot be loaded, as a fatal assertion cannot be used in a function that
    // returns a value; the exception fails the test. The clip is also kept in clips, because the
    // scene only gets raw pointers.
    std::shared_ptr<snoot::AudioClip> Clip(const std::string& name) {
        std::string error;
        auto clip =
            audio->LoadClip(std::string(SNOOT_SOURCE_DIR) + "/content/sounds/" + name + ".wav", &error);
        if (!clip) throw std::runtime_error(error);
        clips.push_back(clip);
        return clip;
    }
    GlobalSoundManager& Manager() { return *GlobalSoundManager::Instance(); }
    // Gives -1 when nothing is stored, which differs from both values of the switch.
    int Stored() { return engine.Prefs().GetInt("Sound", -1); }
    long Count(const std::string& clip) const { return std::count(sounds.begin(), sounds.end(), clip); }
    void Run(double seconds) {
        for (long i = 0; i < std::lround(seconds * 60); ++i) engine.Frame(1.0 / 60);
    }

    snoot::Engine engine;
    snoot::EventStream* stream = nullptr;
    snoot::AudioSystem* audio = nullptr;
    // In load order: music, click, nose_move, win, lose, box_break.
    std::vector<std::shared_ptr<snoot::AudioClip>> clips;
    std::vector<std::string> sounds;
    snoot::Picture onBg, offBg, onIcon, offIcon;
    snoot::UiImage* bg = nullptr;
    snoot::UiImage* icon = nullptr;
    snoot::UiButton* button = nullptr;
    const snoot::AudioClip* boxClip = nullptr;
};

TEST(Sound, FirstStartStoresTheSwitchOnAndPlaysTheMusicAtFullVolume) {
    SoundWorld w;
    w.Load();
    EXPECT_EQ(w.Stored(), 1);
    EXPECT_TRUE(w.Manager().IsSoundOn());
    EXPECT_TRUE(w.Manager().bgMusic->IsPlaying());
    EXPECT_FLOAT_EQ(snoot::MasterVolume(), 1);
    EXPECT_THAT(w.sounds, ElementsAre("music"));
}

struct StoredCase {
    int stored;
    bool on;
};
class StoredSwitch : public ::testing::TestWithParam<StoredCase> {};

// A switch that is off at start leaves the music unstarted, unlike one turned off later, which
// lets it run on at volume 0.
TEST_P(StoredSwitch, OnlyAStoredOneIsOnAndTheStoredValueIsWrittenBackAsOneOrZero) {
    SoundWorld w(GetParam().stored);
    w.Load();
    EXPECT_EQ(w.Manager().IsSoundOn(), GetParam().on);
    EXPECT_EQ(w.Stored(), GetParam().on ? 1 : 0);
    EXPECT_EQ(w.Manager().bgMusic->IsPlaying(), GetParam().on);
    EXPECT_FLOAT_EQ(snoot::MasterVolume(), GetParam().on ? 1.0f : 0.0f);
}

// The values 2 and 3 show that only exactly 1 means on, not just any value other than zero; both
// are written back as 0.
INSTANTIATE_TEST_SUITE_P(Values, StoredSwitch,
                         ::testing::Values(StoredCase{1, true}, StoredCase{0, false}, StoredCase{2, false},
                                           StoredCase{3, false}));

TEST(Sound, WithTheSwitchOffNoClickOrEndOrBoxSoundPlaysUntilItIsTurnedOn) {
    SoundWorld w(0);
    w.Load();
    w.Manager().PlayClickSound();
    w.Manager().PlayEndSound(true);
    w.Manager().PlayNoseMove();
    w.Manager().PlayDestroyBoxSound({w.boxClip});
    EXPECT_THAT(w.sounds, IsEmpty());
    // Turning the switch on starts the music that was held back at load. The four sounds asked for
    // before are dropped, not queued, so "music" stands alone in the list.
    w.Manager().SetSoundState(true);
    EXPECT_THAT(w.sounds, ElementsAre("music"));
    EXPECT_FLOAT_EQ(snoot::MasterVolume(), 1);
    w.Manager().PlayClickSound();
    w.Manager().PlayEndSound(false);
    w.Manager().PlayDestroyBoxSound({w.boxClip});
    EXPECT_THAT(w.sounds, ElementsAre("music", "click", "lose", "box_break"));
}

TEST(Sound, SwitchingOffKeepsTheMusicRunningSilentlyAndOnAgainDoesNotRestartIt) {
    SoundWorld w;
    w.Load();
    w.Run(0.5);
    w.Manager().SetSoundState(false);
    EXPECT_TRUE(w.Manager().bgMusic->IsPlaying());
    EXPECT_FLOAT_EQ(snoot::MasterVolume(), 0);
    EXPECT_EQ(w.Stored(), 0);
    w.Run(0.5);
    w.Manager().SetSoundState(true);
    EXPECT_FLOAT_EQ(snoot::MasterVolume(), 1);
    // One start in all, the one at load: the switch changed only the volume, so the music was
    // never started a second time.
    EXPECT_EQ(w.Count("music"), 1);
}

TEST(Sound, TheNoseSoundCalledEveryStepPlaysOnceThroughThenAgain) {
    SoundWorld w;
    w.Load();
    double length = w.clips[2]->seconds;
    ASSERT_GT(length, 0.05);
    // The method is called on every frame, but a call during playback must not start the clip
    // again. Over 2.5 lengths the clip starts near 0, 1 and 2 lengths, which makes 3; a clip of
    // 0.2 s would give 30 frames.
    long frames = std::lround(length * 2.5 * 60);
    for (long i = 0; i < frames; ++i) {
        w.Manager().PlayNoseMove();
        w.engine.Frame(1.0 / 60);
    }
    EXPECT_EQ(w.Count("nose_move"), 3);
}

TEST(Sound, TheTemporaryMuteStoresOffAndTheUnmuteRestoresTheSwitchAsItWas) {
    // The mute writes 0 over the stored value, so the earlier state has to be remembered apart
    // from it. Starting with the switch off shows that the unmute restores that state and does not
    // simply turn the sound on.
    for (bool before : {true, false}) {
        SoundWorld w(before ? 1 : 0);
        w.Load();
        w.Manager().MuteForAD();
        EXPECT_FALSE(w.Manager().IsSoundOn());
        EXPECT_EQ(w.Stored(), 0);
        w.Manager().UnmuteAD();
        EXPECT_EQ(w.Manager().IsSoundOn(), before);
        EXPECT_EQ(w.Stored(), before ? 1 : 0);
    }
}

// Nothing is stored here, so the switch begins on and the first press turns it off. The click
// count is taken at the end and covers both directions.
TEST(Sound, EachPressOfTheSoundButtonFlipsTheSwitchAndSwapsBothPicturesWithoutAClick) {
    SoundWorld w;
    w.Load();
    EXPECT_EQ(w.bg->sprite.asset, &w.onBg);
    EXPECT_EQ(w.icon->sprite.asset, &w.onIcon);
    ASSERT_TRUE(w.button->Click());
    EXPECT_FALSE(w.Manager().IsSoundOn());
    EXPECT_EQ(w.Stored(), 0);
    EXPECT_EQ(w.bg->sprite.asset, &w.offBg);
    EXPECT_EQ(w.icon->sprite.asset, &w.offIcon);
    EXPECT_FLOAT_EQ(snoot::MasterVolume(), 0);
    ASSERT_TRUE(w.button->Click());
    EXPECT_TRUE(w.Manager().IsSoundOn());
    EXPECT_EQ(w.Stored(), 1);
    EXPECT_EQ(w.bg->sprite.asset, &w.onBg);
    EXPECT_EQ(w.icon->sprite.asset, &w.onIcon);
    EXPECT_EQ(w.Count("click"), 0);
}

TEST(GameSettings, TheTargetFrameRateIsAskedForOnlyWhenTheSceneSaysSo) {
    for (bool on : {true, false}) {
        snoot::Engine engine;
        // Read before the scene loads, as the value that must survive when the setting is off.
        int before = engine.TargetFrameRate();
        snoot::CodeTemplate scene("Settings", [on](snoot::GameObject& root) {
            auto* s = root.AddComponent<Level::GameSettings>();
            s->onTargetFrameRate = on;
            s->frameRate = 30;
        });
        engine.GetScene().Load(scene);
        engine.Frame(1.0 / 60);
        EXPECT_EQ(engine.TargetFrameRate(), on ? 30 : before);
        // If the default were already 30, the check above could not tell a request from no
        // request.
        EXPECT_NE(before, 30);
    }
}

}  // namespace
