// VoiceMix: the headroom rule both audio devices mix by, so that no pile of sounds ever clips.
// Private to the engine.
//
// Each sounding voice contributes its clip's peak (0..1, read once when the clip loads) times its own volume.
// While that sum stays under the ceiling every voice plays at its own volume; past it every voice is scaled
// by ceiling / sum, so the loudest moment the mixer can add up is the ceiling — six bombs in one frame sound
// as loud as a crowd can, not as a square wave. The gain is worked out again whenever a voice starts and once
// a frame (as voices end), so a crowd's ducking lifts as soon as it thins.
#pragma once

#include <unordered_map>

namespace snoot::internal {

class VoiceMix {
  public:
    // Full scale is 1; a little below it keeps the sum off the rails after the device's rounding.
    static constexpr double kCeiling = 0.9;

    // `volume`: everything the voice is scaled by before the crowd's share (its own volume, its group's
    // gain).
    void Add(long long voice, float peak, float volume) { _voices[voice] = peak * volume; }
    void Remove(long long voice) { _voices.erase(voice); }
    template <class Predicate>
    void RemoveIf(Predicate ended) {
        std::erase_if(_voices, [&](const auto& entry) { return ended(entry.first); });
    }

    // The factor every voice's own volume is multiplied by now: 1, or less while a crowd would clip.
    double Headroom() const {
        double sum = 0;
        for (const auto& [voice, loudness] : _voices) sum += loudness;
        return sum <= kCeiling ? 1.0 : kCeiling / sum;
    }

  private:
    std::unordered_map<long long, double> _voices;  // voice → peak × volume
};

}  // namespace snoot::internal
