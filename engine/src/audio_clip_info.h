// Reading what the audio devices need to know about a clip file, shared by both backends.
// Private to the engine.
#pragma once

#include <string>

namespace snoot::internal {

// What the devices know of a clip: its playing length and its loudest sample (0..1 of full scale).
struct WavInfo {
    double seconds = 0;
    float peak = 0;
};

// Reads a WAV file as the mixer would decode it; false and error text (naming the file and why) when it
// cannot be read or holds no samples. `error` may be null.
bool ReadWavInfo(const std::string& path, WavInfo* info, std::string* error);
// The two readers ReadWavInfo tries in turn. The first takes only a whole, plain 16-bit PCM file (the form
// of every shipped sound) and reads it without SDL, so a headless run never loads SDL; it gives exactly what
// SDL's reader gives, and false for any other file, leaving it (and its error text) to SDL.
bool ReadPcm16WavInfo(const std::string& path, WavInfo* info);
bool ReadWavInfoWithSdl(const std::string& path, WavInfo* info, std::string* error);

// The loudest sample of a buffer in SDL's audio format `format`, 0..1 of full scale (1 when the format cannot
// be converted: an unknown clip is assumed as loud as it can be).
float PeakOf(const unsigned char* samples, unsigned bytes, unsigned short format, int channels, int rate);

// The master volume as the devices keep it: clamped to 0..1, NaN as 0 (a silent game beats a deafening one).
float ClampVolume(float volume);

// Writes "cannot load sound 'PATH': WHY" into `error` when it is not null.
void SetClipError(std::string* error, const std::string& path, const std::string& why);

}  // namespace snoot::internal
