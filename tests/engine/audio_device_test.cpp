#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include <snoot/audio_device.h>

using namespace snoot;
using ::testing::HasSubstr;
namespace fs = std::filesystem;

namespace {

// A folder of throw-away WAV files, removed with the fixture.
struct AudioFiles {
    fs::path dir =
        fs::temp_directory_path() / ("snoot_audio_" + std::to_string(::getpid()) + "_" +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());

    AudioFiles() { fs::create_directories(dir); }
    ~AudioFiles() { fs::remove_all(dir); }

    // A PCM WAV of `frames` frames of a quiet sine (so the mixer has something real to play).
    std::string Wav(const std::string& name, int rate, int channels, int bits, int frames) const {
        const int frameBytes = channels * bits / 8;
        const auto dataBytes = static_cast<uint32_t>(frames * frameBytes);
        std::string bytes = "RIFF";
        Put32(bytes, 36 + dataBytes);
        bytes += "WAVEfmt ";
        Put32(bytes, 16);
        Put16(bytes, 1);
        Put16(bytes, static_cast<uint16_t>(channels));
        Put32(bytes, static_cast<uint32_t>(rate));
        Put32(bytes, static_cast<uint32_t>(rate * frameBytes));
        Put16(bytes, static_cast<uint16_t>(frameBytes));
        Put16(bytes, static_cast<uint16_t>(bits));
        bytes += "data";
        Put32(bytes, dataBytes);
        for (int i = 0; i < frames; ++i) {
            const double s = 0.2 * std::sin(i * 0.05);
            for (int c = 0; c < channels; ++c) {
                if (bits == 8) {
                    bytes += static_cast<char>(static_cast<uint8_t>(128 + std::lround(s * 127)));
                } else {
                    Put16(bytes, static_cast<uint16_t>(static_cast<int16_t>(std::lround(s * 32767))));
                }
            }
        }
        return Raw(name, bytes);
    }

    std::string Raw(const std::string& name, const std::string& bytes) const {
        const fs::path path = dir / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }

  private:
    static void Put16(std::string& s, uint16_t v) {
        s += static_cast<char>(v & 0xff);
        s += static_cast<char>(v >> 8);
    }
    static void Put32(std::string& s, uint32_t v) {
        Put16(s, static_cast<uint16_t>(v & 0xffff));
        Put16(s, static_cast<uint16_t>(v >> 16));
    }
};

struct VirtualAudioTest : ::testing::Test {
    AudioFiles files;
    std::unique_ptr<AudioDevice> audio = MakeVirtualAudioDevice();
    // Half a second, exactly.
    ClipId Clip() {
        std::string error;
        const ClipId clip = audio->LoadClip(files.Wav("half.wav", 22050, 1, 16, 11025), &error);
        EXPECT_GE(clip, 0) << error;
        return clip;
    }
};

// Runs that share one loaded content library share its clips: a clip loaded through one device plays in
// another made over the same table, while each keeps its own voices and volume.
TEST_F(VirtualAudioTest, DevicesOverOneClipTableShareClipsButNotVoices) {
    auto clips = MakeVirtualClips();
    auto loader = MakeVirtualAudioDevice(clips);
    std::string error;
    const ClipId clip = loader->LoadClip(files.Wav("shared.wav", 22050, 1, 16, 11025), &error);
    ASSERT_GE(clip, 0) << error;
    auto first = MakeVirtualAudioDevice(clips), second = MakeVirtualAudioDevice(clips);
    EXPECT_NEAR(second->ClipSeconds(clip), 0.5, 1e-9);
    const VoiceId voice = first->Play(clip, false, 0.0, 1.0f);
    ASSERT_NE(voice, 0);
    EXPECT_TRUE(first->IsPlaying(voice, 0.4));
    EXPECT_FALSE(second->IsPlaying(voice, 0.4)) << "a voice of one run sounds in another";
    EXPECT_NE(second->Play(clip, false, 0.0, 1.0f), 0);
    first->SetMasterVolume(0);
    EXPECT_EQ(second->MasterVolume(), 1.0f);
    EXPECT_EQ(audio->ClipSeconds(clip), 0.0) << "a device with a table of its own knows the shared clip";
}

struct LengthCase {
    int rate, channels, bits, frames;
    double seconds;
};

TEST_F(VirtualAudioTest, ClipLengthComesFromTheFile) {
    const LengthCase cases[] = {
        {22050, 1, 16, 11025, 0.5},
        {44100, 2, 16, 44100, 1.0},
        {8000, 1, 8, 2000, 0.25},
        {48000, 2, 16, 1, 1.0 / 48000},
    };
    for (const auto& c : cases) {
        std::string name =
            std::to_string(c.rate) + "_" + std::to_string(c.channels) + "_" + std::to_string(c.bits);
        std::string error;
        const ClipId clip =
            audio->LoadClip(files.Wav(name + ".wav", c.rate, c.channels, c.bits, c.frames), &error);
        ASSERT_GE(clip, 0) << name << ": " << error;
        EXPECT_NEAR(audio->ClipSeconds(clip), c.seconds, 1e-9) << name;
    }
    EXPECT_EQ(audio->ClipSeconds(-1), 0.0);
    EXPECT_EQ(audio->ClipSeconds(99), 0.0);
}

TEST_F(VirtualAudioTest, OneShotPlaysForItsLengthOnTheGameClock) {
    const ClipId clip = Clip();
    const VoiceId voice = audio->Play(clip, false, 10.0, 1.0f);
    ASSERT_NE(voice, 0);
    EXPECT_TRUE(audio->IsPlaying(voice, 10.0));
    EXPECT_TRUE(audio->IsPlaying(voice, 10.499));
    EXPECT_FALSE(audio->IsPlaying(voice, 10.501));
    EXPECT_FALSE(audio->IsPlaying(voice, 100.0));
}

TEST_F(VirtualAudioTest, LoopingVoicePlaysUntilStopped) {
    const ClipId clip = Clip();
    const VoiceId music = audio->Play(clip, true, 0.0, 1.0f);
    const VoiceId shot = audio->Play(clip, false, 0.0, 1.0f);
    EXPECT_TRUE(audio->IsPlaying(music, 3600.0));
    // Starting and ending other voices leaves it alone.
    audio->Play(clip, false, 3600.0, 1.0f);
    EXPECT_FALSE(audio->IsPlaying(shot, 3600.0));
    EXPECT_TRUE(audio->IsPlaying(music, 3600.0));
    audio->Stop(music);
    EXPECT_FALSE(audio->IsPlaying(music, 3600.0));
}

TEST_F(VirtualAudioTest, StopEndsOnlyThatVoice) {
    const ClipId clip = Clip();
    const VoiceId a = audio->Play(clip, false, 1.0, 1.0f);
    const VoiceId b = audio->Play(clip, false, 1.0, 1.0f);
    EXPECT_NE(a, b);
    audio->Stop(a);
    EXPECT_FALSE(audio->IsPlaying(a, 1.1));
    EXPECT_TRUE(audio->IsPlaying(b, 1.1));
    audio->Stop(a);  // twice, and ids that never were: ignored
    audio->Stop(0);
    audio->Stop(12345);
    EXPECT_TRUE(audio->IsPlaying(b, 1.1));
}

TEST_F(VirtualAudioTest, PlayingAgainStartsFromTheBeginning) {
    const ClipId clip = Clip();
    const VoiceId first = audio->Play(clip, false, 0.0, 1.0f);
    const VoiceId again = audio->Play(clip, false, 0.4, 1.0f);
    EXPECT_NE(first, again);
    EXPECT_FALSE(audio->IsPlaying(first, 0.6));
    EXPECT_TRUE(audio->IsPlaying(again, 0.6));
    EXPECT_TRUE(audio->IsPlaying(again, 0.899));
    EXPECT_FALSE(audio->IsPlaying(again, 0.901));
    // After it has ended, a replay is heard for the full length again.
    const VoiceId late = audio->Play(clip, false, 5.0, 1.0f);
    EXPECT_TRUE(audio->IsPlaying(late, 5.499));
    EXPECT_FALSE(audio->IsPlaying(late, 5.501));
}

TEST_F(VirtualAudioTest, UnknownClipGivesNoVoice) {
    EXPECT_EQ(audio->Play(-1, false, 0.0, 1.0f), 0);
    EXPECT_EQ(audio->Play(0, true, 0.0, 1.0f), 0);
    EXPECT_FALSE(audio->IsPlaying(0, 0.0));
}

struct BadFileCase {
    const char* name;
    std::string bytes;  // empty: the file is not written at all
    const char* why;
};

TEST_F(VirtualAudioTest, UnreadableFilesAreRefusedWithTheirNameAndWhy) {
    const BadFileCase cases[] = {
        {"missing.wav", "", "open"},
        {"garbage.wav", std::string("this is not a sound at all, just text that goes on long enough"),
         "RIFF"},
        {"truncated.wav", std::string("RIFF\x10\x00", 6), "RIFF"},
    };
    for (const auto& c : cases) {
        const std::string path = c.bytes.empty() ? (files.dir / c.name).string() : files.Raw(c.name, c.bytes);
        std::string error;
        EXPECT_EQ(audio->LoadClip(path, &error), -1) << c.name;
        EXPECT_THAT(error, HasSubstr(path)) << c.name;
        EXPECT_THAT(error, HasSubstr(c.why)) << c.name;
    }
    // A bad file takes no clip id: the next good one is the first.
    EXPECT_EQ(Clip(), 0);
}

TEST_F(VirtualAudioTest, FileWithoutSamplesIsRefused) {
    const std::string path = files.Wav("empty.wav", 22050, 1, 16, 0);
    std::string error;
    EXPECT_EQ(audio->LoadClip(path, &error), -1);
    EXPECT_THAT(error, HasSubstr(path));
    EXPECT_THAT(error, HasSubstr("no samples"));
    EXPECT_EQ(audio->LoadClip(path, nullptr), -1);  // no error text wanted: still refused, no crash
}

TEST_F(VirtualAudioTest, MasterVolumeIsKeptWithinZeroToOne) {
    EXPECT_EQ(audio->MasterVolume(), 1.0f);
    const std::pair<float, float> cases[] = {{0.0f, 0.0f},  {0.25f, 0.25f}, {1.0f, 1.0f},
                                             {-3.0f, 0.0f}, {7.0f, 1.0f},   {std::nanf(""), 0.0f}};
    for (const auto& [set, kept] : cases) {
        audio->SetMasterVolume(set);
        EXPECT_EQ(audio->MasterVolume(), kept) << set;
    }
}

TEST_F(VirtualAudioTest, MutedVoicesPlayOn) {
    const ClipId clip = Clip();
    audio->SetMasterVolume(0.0f);
    const VoiceId voice = audio->Play(clip, true, 0.0, 1.0f);
    EXPECT_TRUE(audio->IsPlaying(voice, 2.0));
    audio->SetMasterVolume(1.0f);
    EXPECT_TRUE(audio->IsPlaying(voice, 2.0));
}

// The test clip peaks at 0.2 of full scale: four at full volume fit under the ceiling, five would not.
void ExpectACrowdNeverClips(AudioDevice& audio, ClipId clip) {
    const VoiceId quiet = audio.Play(clip, true, 0.0, 0.5f);
    EXPECT_FLOAT_EQ(audio.VoiceGain(quiet, 0.0), 0.5f);  // a voice's own volume is kept
    std::vector<VoiceId> crowd;
    for (int i = 0; i < 12; ++i) crowd.push_back(audio.Play(clip, true, 0.0, 1.0f));
    double loudest = 0.2 * audio.VoiceGain(quiet, 0.0);
    for (VoiceId v : crowd) loudest += 0.2 * audio.VoiceGain(v, 0.0);
    // The sum the mixer can reach stays under full scale (the clip's peak is 0.2 give or take the
    // resampling).
    EXPECT_LE(loudest, 0.9 * 1.01);
    EXPECT_GT(loudest, 0.85);  // and the crowd is turned down no more than it must be
    // Every voice is turned down by the same share: the mix keeps its balance.
    EXPECT_NEAR(audio.VoiceGain(quiet, 0.0) * 2, audio.VoiceGain(crowd[0], 0.0), 1e-6);
    for (VoiceId v : crowd) audio.Stop(v);
    audio.Update(0.0);
    EXPECT_FLOAT_EQ(audio.VoiceGain(quiet, 0.0), 0.5f);  // the crowd gone, the quiet voice is back
    EXPECT_EQ(audio.VoiceGain(crowd[0], 0.0), 0.0f);
}

// Each group's gain scales its own voices, at once for those already playing, and leaves the other group's
// voices alone; a group turned down leaves more headroom to the rest.
void ExpectGroupGainsScaleTheirVoices(AudioDevice& audio, ClipId clip) {
    EXPECT_EQ(audio.GroupGain(AudioGroup::Music), 1.0f);
    EXPECT_EQ(audio.GroupGain(AudioGroup::Effects), 1.0f);
    const VoiceId music = audio.Play(clip, true, 0.0, 0.5f, AudioGroup::Music);
    const VoiceId effect = audio.Play(clip, true, 0.0, 1.0f, AudioGroup::Effects);
    const VoiceId plain = audio.Play(clip, true, 0.0, 1.0f);  // an effect unless told otherwise
    struct Case {
        float music, effects;
        float musicGain, effectGain;
    };
    const Case cases[] = {{1, 1, 0.5f, 1},         {0.4f, 1, 0.2f, 1}, {0, 1, 0, 1},
                          {1, 0.25f, 0.5f, 0.25f}, {-2, 9, 0, 1},      {1, std::nanf(""), 0.5f, 0}};
    for (const Case& c : cases) {
        audio.SetGroupGain(AudioGroup::Music, c.music);
        audio.SetGroupGain(AudioGroup::Effects, c.effects);
        EXPECT_FLOAT_EQ(audio.VoiceGain(music, 0.0), c.musicGain) << c.music << " " << c.effects;
        EXPECT_FLOAT_EQ(audio.VoiceGain(effect, 0.0), c.effectGain) << c.music << " " << c.effects;
        EXPECT_FLOAT_EQ(audio.VoiceGain(plain, 0.0), c.effectGain) << c.music << " " << c.effects;
    }
    // A voice started after the change plays at the group's gain too.
    audio.SetGroupGain(AudioGroup::Music, 0.5f);
    audio.SetGroupGain(AudioGroup::Effects, 1.0f);
    const VoiceId later = audio.Play(clip, true, 0.0, 1.0f, AudioGroup::Music);
    EXPECT_FLOAT_EQ(audio.VoiceGain(later, 0.0), 0.5f);
    // A crowd of effects would be turned down; with the effects' gain at 0.1 it fits and nothing ducks.
    audio.SetGroupGain(AudioGroup::Effects, 0.1f);
    std::vector<VoiceId> crowd;
    for (int i = 0; i < 12; ++i) crowd.push_back(audio.Play(clip, true, 0.0, 1.0f));
    EXPECT_FLOAT_EQ(audio.VoiceGain(later, 0.0), 0.5f);
    audio.SetGroupGain(AudioGroup::Effects, 1.0f);
    EXPECT_LT(audio.VoiceGain(later, 0.0), 0.5f);  // turned back up, the crowd ducks everyone again
    for (VoiceId v : crowd) audio.Stop(v);
    for (VoiceId v : {music, effect, plain, later}) audio.Stop(v);
    EXPECT_EQ(audio.Play(clip, false, 0.0, 1.0f, AudioGroup::Count), 0);
}

TEST_F(VirtualAudioTest, GroupGainsScaleTheirVoices) {
    ExpectGroupGainsScaleTheirVoices(*audio, Clip());
}

TEST_F(VirtualAudioTest, ACrowdOfVoicesIsTurnedDownUntilItFits) {
    ExpectACrowdNeverClips(*audio, Clip());
    // One-shots leave the crowd when their time is up.
    const ClipId clip = Clip();
    std::vector<VoiceId> shots;
    for (int i = 0; i < 9; ++i) shots.push_back(audio->Play(clip, false, 100.0, 1.0f));
    EXPECT_LT(audio->VoiceGain(shots[0], 100.0), 1.0f);
    audio->Update(200.0);
    const VoiceId later = audio->Play(clip, false, 200.0, 1.0f);
    EXPECT_FLOAT_EQ(audio->VoiceGain(later, 200.0), 1.0f);
}

TEST(MixerAudioOpenTest, NoDeviceGivesNothingAndSaysWhy) {
    ::setenv("SDL_AUDIODRIVER", "no_such_sound_driver", 1);
    std::string error;
    EXPECT_EQ(OpenMixerAudioDevice(&error), nullptr);
    EXPECT_THAT(error, HasSubstr("cannot open the audio device"));
    EXPECT_EQ(OpenMixerAudioDevice(nullptr), nullptr);
    // A failed open leaves nothing held: a working driver opens afterwards.
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto audio = OpenMixerAudioDevice(&error);
    if (!audio) GTEST_SKIP() << "no audio device: " << error;
    EXPECT_EQ(audio->MasterVolume(), 1.0f);
}

// The real device under SDL's dummy driver: opens without a sound card, mixes in real time into nothing.
struct MixerAudioTest : ::testing::Test {
    AudioFiles files;
    std::unique_ptr<AudioDevice> audio;
    void SetUp() override {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string error;
        audio = OpenMixerAudioDevice(&error);
        if (!audio) GTEST_SKIP() << "no audio device: " << error;
    }
};

TEST_F(MixerAudioTest, LoadsAndKnowsTheLength) {
    std::string error;
    const ClipId clip = audio->LoadClip(files.Wav("fifth.wav", 22050, 1, 16, 4410), &error);
    ASSERT_GE(clip, 0) << error;
    EXPECT_NEAR(audio->ClipSeconds(clip), 0.2, 0.005);  // resampled to the device's rate
    const std::string missing = (files.dir / "missing.wav").string();
    EXPECT_EQ(audio->LoadClip(missing, &error), -1);
    EXPECT_THAT(error, HasSubstr(missing));
    EXPECT_EQ(audio->LoadClip(files.Wav("empty.wav", 22050, 1, 16, 0), &error), -1);
    EXPECT_THAT(error, HasSubstr("empty.wav"));
}

TEST_F(MixerAudioTest, ManyVoicesPlayTogetherWithoutStealing) {
    std::string error;
    const ClipId clip = audio->LoadClip(files.Wav("loop.wav", 22050, 1, 16, 2205), &error);
    ASSERT_GE(clip, 0) << error;
    std::vector<VoiceId> voices;
    for (int i = 0; i < 80; ++i)
        voices.push_back(audio->Play(clip, true, 0.0, 1.0f));  // beyond the first channels
    for (size_t i = 0; i < voices.size(); ++i) {
        ASSERT_NE(voices[i], 0) << i;
        EXPECT_TRUE(audio->IsPlaying(voices[i], 0.0)) << i;
    }
    audio->Stop(voices[3]);
    EXPECT_FALSE(audio->IsPlaying(voices[3], 0.0));
    EXPECT_TRUE(audio->IsPlaying(voices[4], 0.0));
    // The freed channel serves a new voice; the stopped id stays stopped.
    const VoiceId reuse = audio->Play(clip, true, 0.0, 1.0f);
    EXPECT_TRUE(audio->IsPlaying(reuse, 0.0));
    EXPECT_FALSE(audio->IsPlaying(voices[3], 0.0));
    audio->Stop(voices[3]);  // must not halt the voice now on that channel
    EXPECT_TRUE(audio->IsPlaying(reuse, 0.0));
}

TEST_F(MixerAudioTest, ACrowdOfVoicesIsTurnedDownUntilItFits) {
    std::string error;
    const ClipId clip = audio->LoadClip(files.Wav("crowd.wav", 22050, 1, 16, 22050), &error);
    ASSERT_GE(clip, 0) << error;
    ExpectACrowdNeverClips(*audio, clip);
}

TEST_F(MixerAudioTest, GroupGainsScaleTheirVoices) {
    std::string error;
    const ClipId clip = audio->LoadClip(files.Wav("groups.wav", 22050, 1, 16, 22050), &error);
    ASSERT_GE(clip, 0) << error;
    ExpectGroupGainsScaleTheirVoices(*audio, clip);
}

TEST_F(MixerAudioTest, OneShotEndsByItself) {
    std::string error;
    const ClipId clip = audio->LoadClip(files.Wav("blip.wav", 22050, 1, 16, 441), &error);
    ASSERT_GE(clip, 0) << error;
    const VoiceId voice = audio->Play(clip, false, 0.0, 1.0f);
    ASSERT_NE(voice, 0);
    // Generous: the dummy driver consumes sound in real time, and CI machines are busy.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (audio->IsPlaying(voice, 0.0) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_FALSE(audio->IsPlaying(voice, 0.0));
}

TEST_F(MixerAudioTest, MasterVolumeAndASecondDevice) {
    audio->SetMasterVolume(0.5f);
    EXPECT_EQ(audio->MasterVolume(), 0.5f);
    audio->SetMasterVolume(2.0f);
    EXPECT_EQ(audio->MasterVolume(), 1.0f);
    std::string error;
    EXPECT_EQ(OpenMixerAudioDevice(&error), nullptr);
    EXPECT_THAT(error, HasSubstr("open already"));
    audio.reset();
    auto reopened = OpenMixerAudioDevice(&error);
    EXPECT_NE(reopened, nullptr) << error;
}

}  // namespace
