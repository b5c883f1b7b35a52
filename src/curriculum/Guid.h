#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Orvane::Curriculum::Data {

/// A 128-bit identifier in RFC 4122 byte order (network order).
class Guid {
public:
    Guid() = default;
    explicit Guid(const std::array<uint8_t, 16>& bytes) : _bytes(bytes) {}

    /// A new random (version 4) identifier.
    static Guid New();
    /// Parses the 36-character hyphenated form in either case; throws FormatError otherwise.
    static Guid Parse(std::string_view text);
    static bool TryParse(std::string_view text, Guid& out);
    /// The version-5 (SHA-1) name-based identifier of `name` in `nameSpace`.
    static Guid NameBased(const Guid& nameSpace, std::string_view name);

    /// Lower-case hexadecimal in groups of 8-4-4-4-12, no braces.
    std::string ToString() const;
    const std::array<uint8_t, 16>& Bytes() const noexcept { return _bytes; }
    bool IsEmpty() const noexcept;

    bool operator==(const Guid&) const = default;

private:
    std::array<uint8_t, 16> _bytes{};
};

} // namespace Orvane::Curriculum::Data
