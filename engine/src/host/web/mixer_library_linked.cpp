// In a browser there is nothing to open at run time (no dlopen): the mixer is linked into the program, and
// its table names the linked functions.
#include "mixer_library.h"

namespace snoot::internal {

const MixerLibrary* LoadMixerLibrary(std::string* /*error*/) {
    static const MixerLibrary library{&Mix_OpenAudio,        &Mix_CloseAudio,  &Mix_QuerySpec,
                                      &Mix_AllocateChannels, &Mix_LoadWAV,     &Mix_FreeChunk,
                                      &Mix_PlayChannel,      &Mix_HaltChannel, &Mix_Playing,
                                      &Mix_Volume,           &Mix_MasterVolume};
    return &library;
}

}  // namespace snoot::internal
