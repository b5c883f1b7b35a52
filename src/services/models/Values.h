#pragma once

#include "engine/core/Guid.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Orvane::Wrenfold::API::Models::Shared {

/// Identifiers as the service writes them: lower-case 8-4-4-4-12 hexadecimal.
using Engine::Guid;

/// A point in time with the offset it was written with, when it had one.
struct DateTime {
    std::chrono::system_clock::time_point Utc{};
    /// Minutes east of UTC; none for a time of unknown kind.
    std::optional<int> OffsetMinutes;

    static DateTime NowLocal();
    static DateTime FromUtc(std::chrono::system_clock::time_point utc) { return {utc, 0}; }
    /// ISO 8601 with up to seven fraction digits and an optional "Z" or offset.
    static std::optional<DateTime> Parse(std::string_view text);
    /// Up to seven fraction digits (none when zero), then "Z" or the offset when known.
    std::string ToString() const;
    bool operator==(const DateTime& other) const { return Utc == other.Utc; }
};

/// A duration written as [-][d.]hh:mm:ss[.fffffff].
struct TimeSpan {
    int64_t Ticks = 0; // 100-nanosecond units

    static std::optional<TimeSpan> Parse(std::string_view text);
    std::string ToString() const;
    bool operator==(const TimeSpan&) const = default;
};

/// Milliseconds since 1970-01-01 00:00:00 UTC, in both directions.
struct DateTimeOffsetExtended {
    static DateTime FromUnixTimeMilliseconds(int64_t milliseconds);
    /// A time of unknown kind is taken as local time.
    static int64_t ToUnixTimeMilliseconds(const DateTime& date);
};

} // namespace Orvane::Wrenfold::API::Models::Shared
