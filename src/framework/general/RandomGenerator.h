#pragma once

#include <cstdint>

namespace Tech::General {

/// A small pseudo-random generator (xoshiro256**): integers in [0, 2147483647) and reals
/// in [0, 1). Fast, and identical on every platform for a given seed.
class RandomGenerator {
public:
    explicit RandomGenerator(uint64_t seed);

    /// A generator with a fresh seed of its own: derived from the run's random seed and a
    /// counter, so it differs from every other generator yet a fixed run seed replays it.
    static RandomGenerator Fresh();

    uint64_t NextBits();
    /// In [0, 2147483647).
    int32_t NextInt();
    /// Uniform in [0, bound) for bound >= 1.
    uint32_t Below(uint32_t bound);
    /// In [0, 1), with 53 random bits.
    double NextDouble();

private:
    uint64_t _state[4];
};

} // namespace Tech::General
