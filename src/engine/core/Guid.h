#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

/// A 128-bit identifier, its bytes in the order its text shows them (RFC 4122, network order).
class Guid {
public:
    Guid() = default;
    explicit Guid(const std::array<uint8_t, 16>& bytes) : _bytes(bytes) {}

    /// A new random (version 4) identifier.
    static Guid New();
    /// The version-5 (SHA-1) name-based identifier of `name` in `nameSpace`: the same inputs
    /// always give the same identifier.
    static Guid NameBased(const Guid& nameSpace, std::string_view name);
    /// Reads 32 hexadecimal digits in either case: hyphenated 8-4-4-4-12, the same in braces, or
    /// plain. Any other text gives nothing.
    static std::optional<Guid> Parse(std::string_view text);

    /// Lower-case hexadecimal in groups of 8-4-4-4-12, no braces.
    std::string ToString() const;
    const std::array<uint8_t, 16>& Bytes() const noexcept { return _bytes; }
    bool IsEmpty() const noexcept { return *this == Guid{}; }

    bool operator==(const Guid&) const = default;
    auto operator<=>(const Guid&) const = default;

private:
    std::array<uint8_t, 16> _bytes{};
};

} // namespace Engine

template <>
struct std::hash<Engine::Guid> {
    size_t operator()(const Engine::Guid& guid) const noexcept {
        uint64_t h = 1469598103934665603ull;
        for (uint8_t b : guid.Bytes())
            h = (h ^ b) * 1099511628211ull;
        return size_t(h);
    }
};
