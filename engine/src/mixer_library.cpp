/*
 * Opens SDL2_mixer at run time and resolves its functions into one table shared by the whole
 * process. The first call does the work, and later calls repeat its result, success or failure,
 * without trying again. An empty failure text is what marks the table as usable.
 */
#include "mixer_library.h"

#include <dlfcn.h>

#include <mutex>
#include <type_traits>

namespace snoot::internal {

const MixerLibrary* LoadMixerLibrary(std::string* error) {
    static MixerLibrary library;
    static std::string failure;
    static std::once_flag once;
    std::call_once(once, [] {
        const char* name = "libSDL2_mixer-2.0.so.0";
        void* handle = dlopen(name, RTLD_NOW | RTLD_LOCAL);  // kept for the process's life
        if (!handle) {
            const char* why = dlerror();
            failure = std::string("cannot load ") + name + ": " + (why ? why : "unknown error");
            return;
        }
        bool complete = true;
        auto bind = [&](auto& fn, const char* symbol) {
            // The auto& parameter makes decltype(fn) a reference to a pointer, so the reference is
            // stripped to get the function pointer type for the cast.
            fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(handle, symbol));
            // Keeps the first missing name; later misses do not overwrite it.
            if (!fn && complete) {
                complete = false;
                failure = std::string(name) + " has no " + symbol;
            }
        };
        bind(library.OpenAudio, "Mix_OpenAudio");
        bind(library.CloseAudio, "Mix_CloseAudio");
        bind(library.QuerySpec, "Mix_QuerySpec");
        bind(library.AllocateChannels, "Mix_AllocateChannels");
        bind(library.LoadWAV, "Mix_LoadWAV");
        bind(library.FreeChunk, "Mix_FreeChunk");
        bind(library.PlayChannel, "Mix_PlayChannel");
        bind(library.HaltChannel, "Mix_HaltChannel");
        bind(library.Playing, "Mix_Playing");
        bind(library.Volume, "Mix_Volume");
        bind(library.MasterVolume, "Mix_MasterVolume");
    });
    if (!failure.empty()) {
        if (error) *error = failure;
        return nullptr;
    }
    return &library;
}

}  // namespace snoot::internal
