#pragma once

#include "engine/core/Enum.h"

#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace Engine {

class Object;
template <class T>
class Ref;

/// The text form of a value as the application shows it: booleans read "True" and "False",
/// reals the shortest text that reads back the same, objects their ToString().
std::string ToText(std::string_view value);
inline std::string ToText(const std::string& value) { return value; }
inline std::string ToText(const char* value) { return value ? std::string(value) : std::string(); }
std::string ToText(bool value);
std::string ToText(char value);
std::string ToText(int64_t value);
std::string ToText(uint64_t value);
std::string ToText(double value);
std::string ToText(float value);
std::string ToText(const Object& value);
template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>)
std::string ToText(T value) {
    if constexpr (std::is_signed_v<T>)
        return ToText(static_cast<int64_t>(value));
    else
        return ToText(static_cast<uint64_t>(value));
}
/// A described enumeration reads as its member name.
template <class E>
    requires std::is_enum_v<E> && boost::describe::has_describe_enumerators<E>::value
std::string ToText(E value) {
    return EnumName(value);
}
template <class T>
std::string ToText(const Ref<T>& value) {
    return value ? ToText(static_cast<const Object&>(*value)) : std::string();
}

namespace Detail {
struct FormatArg {
    std::string Text;
    bool IsNumber = false;
    double Number = 0;
};
template <class T>
FormatArg MakeFormatArg(const T& value) {
    if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>)
        return FormatArg{ToText(value), true, static_cast<double>(value)};
    else
        return FormatArg{ToText(value)};
}
std::string FormatArgs(std::string_view pattern, std::span<const FormatArg> args);
} // namespace Detail

/// Fills "{0}", "{1:F2}", "{0,5}" placeholders by position; "{{" and "}}" are braces.
/// Numeric formats: F, N (grouped), D (zero-padded), X (hex), P (percent), with digits.
/// A placeholder whose index has no argument throws InvalidArgumentError.
template <class... A>
std::string Format(std::string_view pattern, const A&... args) {
    const Detail::FormatArg list[] = {Detail::MakeFormatArg(args)..., Detail::FormatArg{}};
    return Detail::FormatArgs(pattern, std::span<const Detail::FormatArg>(list, sizeof...(A)));
}

} // namespace Engine
