#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Engine::Sound {

/// A 128-bit identifier of an event or a bus, in the usual four-field layout.
struct Guid {
    uint32_t Data1 = 0;
    uint16_t Data2 = 0;
    uint16_t Data3 = 0;
    std::array<uint8_t, 8> Data4{};

    /// Reads the 36-character form (8-4-4-4-12 hexadecimal digits, hyphenated), with or
    /// without braces; any other text gives nothing.
    static std::optional<Guid> Parse(std::string_view text);
    /// The 36-character lower-case form.
    std::string ToString() const;

    bool IsZero() const noexcept { return *this == Guid{}; }
    bool operator==(const Guid&) const = default;
};

} // namespace Engine::Sound

template <>
struct std::hash<Engine::Sound::Guid> {
    size_t operator()(const Engine::Sound::Guid& g) const noexcept {
        uint64_t h = g.Data1 ^ (uint64_t(g.Data2) << 32) ^ (uint64_t(g.Data3) << 48);
        for (uint8_t b : g.Data4)
            h = h * 1099511628211ull ^ b;
        return size_t(h);
    }
};
