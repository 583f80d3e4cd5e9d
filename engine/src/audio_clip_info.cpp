/*
 * Works out a clip's length and loudness from its WAV file, and holds the volume clamp and error
 * wording used around it. ReadWavInfo decodes the file with SDL, passes the raw samples to PeakOf
 * and fills the result only on success. PeakOf converts to floats first, so one loop serves the
 * formats SDL can convert.
 */
#include "audio_clip_info.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <SDL.h>

namespace snoot::internal {

bool ReadWavInfo(const std::string& path, WavInfo* info, std::string* error) {
    // SDL's reader needs no initialised subsystem, and it knows every WAV encoding the mixer plays.
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV(path.c_str(), &spec, &buffer, &length) == nullptr) {
        SetClipError(error, path, SDL_GetError());
        return false;
    }
    // The peak has to be taken before SDL_FreeWAV releases the samples.
    const float peak = PeakOf(buffer, length, spec.format, spec.channels, spec.freq);
    SDL_FreeWAV(buffer);
    const int frameBytes = spec.channels * static_cast<int>(SDL_AUDIO_BITSIZE(spec.format) / 8);
    if (length == 0 || frameBytes <= 0 || spec.freq <= 0) {
        SetClipError(error, path, "the file holds no samples");
        return false;
    }
    // Bytes to frames to seconds: 16-bit stereo at 44100 Hz has 4-byte frames, so 176400 bytes
    // last 1 second.
    info->seconds = static_cast<double>(length) / frameBytes / spec.freq;
    info->peak = peak;
    return true;
}

float PeakOf(const unsigned char* samples, unsigned bytes, unsigned short format, int channels, int rate) {
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, format, static_cast<Uint8>(channels), rate, AUDIO_F32SYS,
                          static_cast<Uint8>(channels), rate) < 0)
        return 1.0f;
    // SDL converts in place, so the buffer needs room for the input times len_mult, not just the
    // input.
    std::vector<Uint8> buffer(static_cast<size_t>(bytes) * static_cast<size_t>(cvt.len_mult));
    std::copy(samples, samples + bytes, buffer.begin());
    cvt.buf = buffer.data();
    cvt.len = static_cast<int>(bytes);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return 1.0f;
    const int converted = cvt.needed ? cvt.len_cvt : cvt.len;
    const auto* floats = reinterpret_cast<const float*>(buffer.data());
    float peak = 0.0f;
    for (size_t i = 0; i < static_cast<size_t>(converted) / sizeof(float); ++i)
        peak = std::max(peak, std::fabs(floats[i]));
    return std::min(peak, 1.0f);
}

float ClampVolume(float volume) {
    // The negated test also catches NaN, which fails comparisons; written as volume <= 0 it would
    // fall through and return 1.
    if (!(volume > 0.0f)) return 0.0f;
    return volume < 1.0f ? volume : 1.0f;
}

void SetClipError(std::string* error, const std::string& path, const std::string& why) {
    if (error != nullptr) *error = "cannot load sound '" + path + "': " + why;
}

}  // namespace snoot::internal
