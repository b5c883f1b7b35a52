#pragma once

#include "engine/input/KeyCode.h"

#include <optional>

namespace Tech::Vexel {

/// Letter and digit keys, for games where a letter may be typed instead of dragged.
class KeyCodeExtensions {
public:
    static bool IsAlphabetical(Engine::KeyCode key);
    static bool IsAlphabetical(Engine::KeyCode key, std::optional<char>& letter, bool upperCase);
    /// None for keys other than A to Z.
    static std::optional<char> LetterToChar(Engine::KeyCode key, bool upperCase);
    /// A digit of the main row or of the keypad.
    static bool IsNumeric(Engine::KeyCode key);
    static bool IsNumeric(Engine::KeyCode key, std::optional<int>& number);
    /// The digit's value 0 to 9 for both rows; none for other keys.
    static std::optional<int> NumberToChar(Engine::KeyCode key);
    static bool IsLetterOrDigit(Engine::KeyCode key);
};

/// A point of an integer grid.
struct Point {
    int32_t X = 0;
    int32_t Y = 0;

    constexpr Point() = default;
    constexpr Point(int32_t x, int32_t y) : X(x), Y(y) {}
    constexpr Point Offset(int32_t x, int32_t y) const { return {X + x, Y + y}; }
    constexpr bool operator==(const Point&) const = default;

    static const Point Zero;
    static const Point XUnit;
    static const Point YUnit;
};

inline constexpr Point Point::Zero{0, 0};
inline constexpr Point Point::XUnit{1, 0};
inline constexpr Point Point::YUnit{0, 1};

} // namespace Tech::Vexel
