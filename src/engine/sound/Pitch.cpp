#include "engine/sound/Pitch.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Engine::Sound {

std::optional<double> MedianPitch(std::span<const int16_t> samples, int sampleRate) {
    if (sampleRate <= 0)
        return std::nullopt;
    // Heard at half the rate (each pair of samples averaged, which also keeps out what lies above
    // the new limit): a voice's fundamental lies far below it, and there are four times fewer
    // products to sum.
    const int rate = sampleRate / 2;
    std::vector<float> x(samples.size() / 2);
    for (size_t i = 0; i < x.size(); ++i)
        x[i] = (float(samples[2 * i]) + float(samples[2 * i + 1])) * (0.5f / 32768.0f);
    constexpr double Lowest = 60, Highest = 600, Window = 0.025, Hop = 0.010;
    const int shortest = std::max(1, int(rate / Highest)), longest = int(std::ceil(rate / Lowest));
    const int window = int(rate * Window), hop = std::max(1, int(rate * Hop));
    const int span = window + longest + 1;
    if (int(x.size()) < span)
        return std::nullopt;
    // Only frames loud enough to be speech count: a quarter of the loudness of the loudest
    // frames (the 95th of each hundred), so pink noise under a voice is not taken for it.
    std::vector<double> energies;
    for (int at = 0; at + span <= int(x.size()); at += hop) {
        double energy = 0;
        for (int n = 0; n < window; ++n)
            energy += double(x[size_t(at + n)]) * x[size_t(at + n)];
        energies.push_back(energy / window);
    }
    std::vector<double> sorted = energies;
    std::nth_element(sorted.begin(), sorted.begin() + long(sorted.size() * 95 / 100), sorted.end());
    const double loud = sorted[sorted.size() * 95 / 100];
    if (loud <= 1e-9)
        return std::nullopt;
    std::vector<double> pitches;
    std::vector<double> r(size_t(longest + 2));
    for (size_t frame = 0; frame < energies.size(); ++frame) {
        if (energies[frame] < loud / 16) // a quarter of the loudness is a sixteenth of the energy
            continue;
        const float* s = x.data() + frame * size_t(hop);
        double own = 0;
        for (int n = 0; n < window; ++n)
            own += double(s[n]) * s[n];
        double best = 0;
        for (int lag = 1; lag <= longest + 1; ++lag) {
            double product = 0, shifted = 0;
            for (int n = 0; n < window; ++n) {
                product += double(s[n]) * s[n + lag];
                shifted += double(s[n + lag]) * s[n + lag];
            }
            r[size_t(lag)] = own > 0 && shifted > 0 ? product / std::sqrt(own * shifted) : 0;
            if (lag >= shortest && lag <= longest)
                best = std::max(best, r[size_t(lag)]);
        }
        // Voiced speech repeats itself closely; a frame that does not is noise or a consonant.
        if (best < 0.7)
            continue;
        // The shortest period that repeats nearly as well as the best: a period of twice the
        // length repeats as well too, and would be taken for a voice an octave lower. A period
        // is a peak after a dip: noise whose low frequencies are strong (pink or brown) stays
        // alike over short shifts, falling slowly, and has none.
        double dip = r[1];
        for (int lag = 2; lag <= longest; ++lag) {
            dip = std::min(dip, r[size_t(lag - 1)]);
            if (lag > shortest && r[size_t(lag)] >= 0.9 * best && dip < 0.5 * best &&
                r[size_t(lag)] >= r[size_t(lag - 1)] && r[size_t(lag)] >= r[size_t(lag + 1)]) {
                // Between samples: the peak of the parabola through the lag and its neighbours.
                const double a = r[size_t(lag - 1)], b = r[size_t(lag)], c = r[size_t(lag + 1)];
                const double bend = a - 2 * b + c;
                const double offset = bend < 0 ? std::clamp(0.5 * (a - c) / bend, -0.5, 0.5) : 0;
                pitches.push_back(rate / (lag + offset));
                break;
            }
        }
    }
    if (pitches.size() * hop < size_t(rate / 10))
        return std::nullopt;
    std::nth_element(pitches.begin(), pitches.begin() + long(pitches.size() / 2), pitches.end());
    return pitches[pitches.size() / 2];
}

} // namespace Engine::Sound
