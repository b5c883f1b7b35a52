/*
 * Supplies time and the random seed, each from the real device unless a caller has set it. Both
 * live in process-wide variables; ResetSources restores the clocks but leaves the seed alone.
 */
#include "engine/core/Clock.h"

#include <optional>
#include <random>

namespace Engine {

namespace {
Clock::SteadySource g_steady;
Clock::UtcSource g_utc;
std::optional<uint64_t> g_seed;
bool g_fixed = false;
} // namespace

double Clock::Seconds() {
    if (g_steady)
        return g_steady();
    using namespace std::chrono;
    // Set on the first call that uses the real clock, so its seconds count from there.
    static const auto start = steady_clock::now();
    return duration<double>(steady_clock::now() - start).count();
}

std::chrono::system_clock::time_point Clock::UtcNow() {
    return g_utc ? g_utc() : std::chrono::system_clock::now();
}

std::tm Clock::LocalNow() {
    // Going through UtcNow lets a supplied clock decide the local date too.
    std::time_t now = std::chrono::system_clock::to_time_t(UtcNow());
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

void Clock::SetSources(SteadySource steady, UtcSource utc) {
    g_steady = std::move(steady);
    g_utc = std::move(utc);
}

void Clock::ResetSources() {
    g_steady = nullptr;
    g_utc = nullptr;
}

uint64_t RandomSeed::Get() {
    // Drawn once and kept, so later calls agree; a drawn seed does not count as fixed.
    if (!g_seed) {
        std::random_device device;
        g_seed = (static_cast<uint64_t>(device()) << 32) ^ device();
    }
    return *g_seed;
}

void RandomSeed::Set(uint64_t seed) {
    g_seed = seed;
    g_fixed = true;
}

bool RandomSeed::IsFixed() { return g_fixed; }

} // namespace Engine
