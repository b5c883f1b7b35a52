/*
 * Expands one 64-bit seed into four state words, which NextBits steps and mixes; the bounded,
 * integer and real draws take their bits from it. Each draw changes the state without locking, so
 * a seed replays its results only for the same sequence of calls.
 */
#include "framework/general/RandomGenerator.h"

#include "engine/core/Clock.h"

#include <atomic>

namespace Tech::General {

namespace {
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
} // namespace

RandomGenerator::RandomGenerator(uint64_t seed) {
    // SplitMix maps four different counter values one-to-one, so the words cannot all be zero, a
    // state NextBits would never leave.
    for (auto& word : _state)
        word = SplitMix(seed);
}

RandomGenerator RandomGenerator::Fresh() {
    static std::atomic<uint64_t> counter{0};
    // Relaxed order is enough, as only the uniqueness of n matters; the odd multiplier then keeps
    // the seeds distinct.
    uint64_t n = counter.fetch_add(1, std::memory_order_relaxed) + 1;
    return RandomGenerator(Engine::RandomSeed::Get() ^ (n * 0xD1B54A32D192ED03ull));
}

uint64_t RandomGenerator::NextBits() {
    uint64_t result = Rotl(_state[1] * 5, 7) * 9;
    uint64_t t = _state[1] << 17;
    _state[2] ^= _state[0];
    _state[3] ^= _state[1];
    _state[1] ^= _state[2];
    _state[0] ^= _state[3];
    _state[2] ^= t;
    _state[3] = Rotl(_state[3], 45);
    return result;
}

uint32_t RandomGenerator::Below(uint32_t bound) {
    // Lemire's multiply-and-reject: unbiased for every bound.
    uint64_t m = (NextBits() >> 32) * bound;
    auto low = static_cast<uint32_t>(m);
    if (low < bound) {
        // This is 2^32 mod bound: for 6 it is 4, so low halves under 4 are redrawn. A bound of 0
        // never gets here and yields 0.
        uint32_t threshold = static_cast<uint32_t>(-bound) % bound;
        while (low < threshold) {
            m = (NextBits() >> 32) * bound;
            low = static_cast<uint32_t>(m);
        }
    }
    return static_cast<uint32_t>(m >> 32);
}

int32_t RandomGenerator::NextInt() { return static_cast<int32_t>(Below(2147483647u)); }

double RandomGenerator::NextDouble() { return static_cast<double>(NextBits() >> 11) * 0x1.0p-53; }

} // namespace Tech::General
