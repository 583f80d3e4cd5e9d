// Reading what the audio devices need to know about a clip file, shared by both backends.
// Private to the engine.
#pragma once

#include <string>

namespace snoot::internal {

// The playing length of a WAV file in seconds, decoded as the mixer would decode it; false and error text
// (naming the file and why) when it cannot be read or holds no samples. `error` may be null.
bool ReadWavSeconds(const std::string& path, double* seconds, std::string* error);

// The master volume as the devices keep it: clamped to 0..1, NaN as 0 (a silent game beats a deafening one).
float ClampVolume(float volume);

// Writes "cannot load sound 'PATH': WHY" into `error` when it is not null.
void SetClipError(std::string* error, const std::string& path, const std::string& why);

}  // namespace snoot::internal
