#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace Engine::Sound {

/// The pitch of the voice in a mono recording of 16-bit samples: the median, in Hz, of the
/// fundamental frequency of its voiced stretches (from 60 to 600 Hz), found by autocorrelation in
/// frames of 25 ms every 10 ms. Nothing when fewer than a tenth of a second of it is voiced, as in
/// noise, a tap or silence.
std::optional<double> MedianPitch(std::span<const int16_t> samples, int sampleRate);

} // namespace Engine::Sound
