#pragma once

#include <compare>
#include <cstdint>

namespace GameWorld::Learning::Core::Elements {

/// The mastery points of one learning element. Answers only ever add points; only the
/// developer progress tool or a direct assignment lowers them.
class Mastery {
public:
    static constexpr int32_t MasteryCountThreshold = 3;
    static constexpr int32_t PointsToAddOnSuccess = 1;

    explicit Mastery(int32_t points = 0) : Points(points) {}

    int32_t Points;

    bool IsMastered() const noexcept { return Points >= MasteryCountThreshold; }
    /// Points over the threshold, clamped to 0..1: negative points give 0, four or more give 1.
    float GetMasteryPercentage() const noexcept;
    /// A failure changes nothing.
    void RegisterResult(bool success) noexcept {
        if (success)
            RegisterPositiveResult();
    }
    void RegisterPositiveResult() noexcept { Points += PointsToAddOnSuccess; }
    void SetPoints(int32_t points) noexcept { Points = points; }
    /// Negative, zero or positive as this has fewer, equal or more points.
    int CompareTo(const Mastery& other) const noexcept {
        return Points < other.Points ? -1 : (Points > other.Points ? 1 : 0);
    }
    auto operator<=>(const Mastery& other) const noexcept { return Points <=> other.Points; }
    bool operator==(const Mastery& other) const noexcept { return Points == other.Points; }
};

} // namespace GameWorld::Learning::Core::Elements
