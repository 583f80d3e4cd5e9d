#include "audio_clip_info.h"

#include <SDL.h>

namespace snoot::internal {

bool ReadWavSeconds(const std::string& path, double* seconds, std::string* error) {
    // SDL's reader needs no initialised subsystem, and it knows every WAV encoding the mixer plays.
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV(path.c_str(), &spec, &buffer, &length) == nullptr) {
        SetClipError(error, path, SDL_GetError());
        return false;
    }
    SDL_FreeWAV(buffer);
    const int frameBytes = spec.channels * static_cast<int>(SDL_AUDIO_BITSIZE(spec.format) / 8);
    if (length == 0 || frameBytes <= 0 || spec.freq <= 0) {
        SetClipError(error, path, "the file holds no samples");
        return false;
    }
    *seconds = static_cast<double>(length) / frameBytes / spec.freq;
    return true;
}

float ClampVolume(float volume) {
    if (!(volume > 0.0f)) return 0.0f;
    return volume < 1.0f ? volume : 1.0f;
}

void SetClipError(std::string* error, const std::string& path, const std::string& why) {
    if (error != nullptr) *error = "cannot load sound '" + path + "': " + why;
}

}  // namespace snoot::internal
