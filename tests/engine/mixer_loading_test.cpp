// The audio mixer library is loaded with the first real audio device, not at start-up: a headless process
// never maps it nor the codec libraries it pulls in.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <stdlib.h>

#include <string>

#include <snoot/audio_device.h>

namespace {

bool MixerLoaded() {
    void* handle = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_NOLOAD);
    if (handle) dlclose(handle);  // NOLOAD took a reference of its own
    return handle != nullptr;
}

TEST(MixerLoading, TheMixerIsLoadedByTheFirstRealDeviceOnly) {
    EXPECT_FALSE(MixerLoaded()) << "the mixer came with the process";
    auto virtualDevice = snoot::MakeVirtualAudioDevice();
    EXPECT_FALSE(MixerLoaded());
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    auto device = snoot::OpenMixerAudioDevice(&error);
    EXPECT_TRUE(MixerLoaded()) << error;
}

}  // namespace
