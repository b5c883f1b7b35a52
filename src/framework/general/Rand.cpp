/*
 * Serves random numbers from one shared generator, created from the run seed at the first draw
 * that needs it and dropped by a registered reset.
 */
#include "framework/general/Rand.h"

#include "engine/core/Clock.h"
#include "engine/core/StaticReset.h"

#include <optional>

namespace Tech::General {

namespace {
std::optional<RandomGenerator>& Shared() {
    static std::optional<RandomGenerator> generator;
    return generator;
}
} // namespace

// The reference must not be kept across a reset, which destroys the generator it names.
RandomGenerator& Rand::Generator() {
    auto& generator = Shared();
    if (!generator) {
        generator.emplace(Engine::RandomSeed::Get());
        // A restart or the next test draws again from the (possibly new) run seed.
        Engine::StaticReset::Register("Tech.General.Rand", [] { Shared().reset(); });
    }
    return *generator;
}

int32_t Rand::NextInt() { return Generator().NextInt(); }

int32_t Rand::NextInt(int32_t maxExclusive) {
    if (maxExclusive < 0)
        throw Engine::InvalidArgumentError("'maxValue' must be greater than zero.");
    // A bound of 0 returns without drawing, so the shared sequence does not advance.
    return maxExclusive == 0 ? 0
                             : static_cast<int32_t>(Generator().Below(static_cast<uint32_t>(maxExclusive)));
}

int32_t Rand::NextInt(int32_t minInclusive, int32_t maxExclusive) {
    if (maxExclusive < minInclusive)
        throw Engine::InvalidArgumentError("'minValue' cannot be greater than maxValue.");
    // The difference is taken in 64 bits because it can exceed int32: -2000000000 to 2000000000
    // spans 4000000000 and is refused below. For 2 and 5 the range is 3, and draws 0 to 2 give 2
    // to 4.
    int64_t range = static_cast<int64_t>(maxExclusive) - minInclusive;
    if (range > 2147483647)
        throw Engine::InvalidArgumentError("The range of minValue to maxValue is wider than 2147483647.");
    if (range == 0)
        return minInclusive;
    return minInclusive + static_cast<int32_t>(Generator().Below(static_cast<uint32_t>(range)));
}

float Rand::NextFloat() { return static_cast<float>(Generator().NextDouble()); }

} // namespace Tech::General
