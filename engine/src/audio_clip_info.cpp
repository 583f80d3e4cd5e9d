/*
 * Finds a WAV file's length in seconds and its peak as a share of full scale, and holds small
 * helpers for volumes and clip errors. A strict reader handles plain 16-bit PCM by itself;
 * whatever it turns down goes to SDL, which decodes the file so that its samples can be converted
 * to float and scanned. Only the SDL path sets an error, so a refusal by the strict reader is not
 * final. Both readers write the result only when they succeed.
 */
#include "audio_clip_info.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

#include <SDL.h>

namespace snoot::internal {

namespace {
uint16_t Le16(const unsigned char* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}
uint32_t Le32(const unsigned char* p) {
    // Each byte is widened before its shift: as an int, a top byte of 0x80 or more shifted by 24
    // would not fit.
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}
}  // namespace

bool ReadWavInfo(const std::string& path, WavInfo* info, std::string* error) {
    return ReadPcm16WavInfo(path, info) || ReadWavInfoWithSdl(path, info, error);
}

bool ReadPcm16WavInfo(const std::string& path, WavInfo* info) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return false;
    std::string file(static_cast<size_t>(std::max<std::streamoff>(0, in.tellg())), '\0');
    if (!in.seekg(0) || !in.read(file.data(), static_cast<std::streamsize>(file.size()))) return false;
    const auto* bytes = reinterpret_cast<const unsigned char*>(file.data());
    const size_t size = file.size();
    // The RIFF header must tell the file's length exactly: anything looser is SDL's to judge.
    if (size < 12 || std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0 ||
        Le32(bytes + 4) != size - 8)
        return false;
    int channels = 0;
    uint32_t rate = 0;
    for (size_t at = 12; at + 8 <= size;) {
        const unsigned char* chunk = bytes + at;
        const uint32_t length = Le32(chunk + 4);
        // The loop condition keeps size - at - 8 from wrapping below zero, and comparing this way
        // avoids a sum with an untrusted length.
        if (length > size - at - 8) return false;  // cut short
        const unsigned char* body = chunk + 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            // Format tag 1 (integer PCM), 16 bits, frames of exactly one sample per channel.
            if (channels != 0 || length < 16 || Le16(body) != 1 || Le16(body + 14) != 16) return false;
            channels = Le16(body + 2);
            rate = Le32(body + 4);
            if (channels < 1 || channels > 8 || rate == 0 || rate > INT32_MAX ||
                Le16(body + 12) != channels * 2)
                return false;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // Zero when no format chunk came first; the channels test below must therefore stay
            // ahead of the remainder.
            const uint32_t frameBytes = static_cast<uint32_t>(channels) * 2;
            if (channels == 0 || length == 0 || length % frameBytes != 0) return false;
            // SDL converts a 16-bit sample to the float sample / 32768, exactly: the loudest sample as a
            // whole number gives the same peak.
            int loudest = 0;
            for (uint32_t i = 0; i < length; i += 2) {
                // Held as an int so that -32768 can be negated to 32768, which gives a peak of
                // exactly 1.
                const int sample = static_cast<int16_t>(Le16(body + i));
                loudest = std::max(loudest, sample < 0 ? -sample : sample);
            }
            // 176400 bytes of stereo at 44100 Hz: 4 bytes a frame, 44100 frames, 1 second.
            info->seconds = static_cast<double>(length) / frameBytes / rate;
            info->peak = std::min(static_cast<float>(loudest) * (1.0f / 32768.0f), 1.0f);
            return true;
        }
        // A chunk of length 5 moves on by 8 + 5 + 1 = 14 bytes.
        at += 8 + static_cast<size_t>(length) + (length & 1);  // chunks are padded to even lengths
    }
    return false;
}

bool ReadWavInfoWithSdl(const std::string& path, WavInfo* info, std::string* error) {
    // SDL's reader needs no initialised subsystem, and it knows every WAV encoding the mixer plays.
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV(path.c_str(), &spec, &buffer, &length) == nullptr) {
        SetClipError(error, path, SDL_GetError());
        return false;
    }
    // The peak has to be taken before SDL's buffer is freed.
    const float peak = PeakOf(buffer, length, spec.format, spec.channels, spec.freq);
    SDL_FreeWAV(buffer);
    const int frameBytes = spec.channels * static_cast<int>(SDL_AUDIO_BITSIZE(spec.format) / 8);
    if (length == 0 || frameBytes <= 0 || spec.freq <= 0) {
        SetClipError(error, path, "the file holds no samples");
        return false;
    }
    info->seconds = static_cast<double>(length) / frameBytes / spec.freq;
    info->peak = peak;
    return true;
}

// Converts a copy of the samples to float at the same rate and channel count, then takes the
// largest magnitude. When SDL cannot convert them, the sound counts as full scale.
float PeakOf(const unsigned char* samples, unsigned bytes, unsigned short format, int channels, int rate) {
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, format, static_cast<Uint8>(channels), rate, AUDIO_F32SYS,
                          static_cast<Uint8>(channels), rate) < 0)
        return 1.0f;
    // SDL converts in place, so the buffer needs room for the data at its largest, len_mult times
    // the input.
    std::vector<Uint8> buffer(static_cast<size_t>(bytes) * static_cast<size_t>(cvt.len_mult));
    std::copy(samples, samples + bytes, buffer.begin());
    cvt.buf = buffer.data();
    cvt.len = static_cast<int>(bytes);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return 1.0f;
    // len_cvt is set by the conversion; samples that are float already skip it and keep their
    // length.
    const int converted = cvt.needed ? cvt.len_cvt : cvt.len;
    const auto* floats = reinterpret_cast<const float*>(buffer.data());
    float peak = 0.0f;
    for (size_t i = 0; i < static_cast<size_t>(converted) / sizeof(float); ++i)
        peak = std::max(peak, std::fabs(floats[i]));
    return std::min(peak, 1.0f);
}

float ClampVolume(float volume) {
    // Written as a negation so that NaN, which fails every comparison, gives 0 as well.
    if (!(volume > 0.0f)) return 0.0f;
    return volume < 1.0f ? volume : 1.0f;
}

void SetClipError(std::string* error, const std::string& path, const std::string& why) {
    if (error != nullptr) *error = "cannot load sound '" + path + "': " + why;
}

}  // namespace snoot::internal
