// SDL2_mixer opened when the first real audio device is: a process that never opens one (headless runs, the
// tools) does not load it and the codec libraries it pulls in at start-up.
#pragma once

#include <string>

#include <SDL.h>
#include <SDL_mixer.h>

namespace snoot::internal {

// The mixer's functions the audio device uses.
struct MixerLibrary {
    int (*OpenAudio)(int, Uint16, int, int) = nullptr;
    void (*CloseAudio)() = nullptr;
    int (*QuerySpec)(int*, Uint16*, int*) = nullptr;
    int (*AllocateChannels)(int) = nullptr;
    Mix_Chunk* (*LoadWAV)(const char*) = nullptr;
    void (*FreeChunk)(Mix_Chunk*) = nullptr;
    int (*PlayChannel)(int, Mix_Chunk*, int) = nullptr;
    int (*HaltChannel)(int) = nullptr;
    int (*Playing)(int) = nullptr;
    int (*Volume)(int, int) = nullptr;
    int (*MasterVolume)(int) = nullptr;
};

// The library, loaded on the first call; null with `error` set when it or one of its functions is missing.
const MixerLibrary* LoadMixerLibrary(std::string* error);

}  // namespace snoot::internal
