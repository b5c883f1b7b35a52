/*
 * Converts between text and the values the sound tables hold. Parameter text is split at commas,
 * and its type piece decides how the value piece is read. Enumeration keys are looked up
 * separately through the registry. Unknown names fall back to a default or an empty key, while a
 * malformed fixed number throws.
 */
#include "audio/FMODEventDict.h"

#include "engine/core/TrimBlanks.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace Client::FMOD {

namespace {

// Empty pieces are kept: "a,,b" gives "a", "" and "b", and empty text gives one empty piece.
std::vector<std::string> SplitAtCommas(const std::string& text) {
    std::vector<std::string> pieces;
    size_t start = 0;
    while (true) {
        size_t at = text.find(',', start);
        pieces.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos)
            return pieces;
        start = at + 1;
    }
}

/// A member name in any letter case, or a decimal number read as the member's value.
template <class E>
std::optional<E> ParseMember(const std::string& text) {
    if (auto value = Engine::TryParseEnum<E>(text, true))
        return value;
    int number = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // from_chars stops at the first character it cannot use, so the end check refuses text such as
    // "1x".
    if (error == std::errc() && end == text.data() + text.size())
        return static_cast<E>(number);
    return std::nullopt;
}

} // namespace

void FMODEventDict::Parameter::ParseFromString(const std::string& text) {
    if (text.empty())
        return;
    auto pieces = SplitAtCommas(text);
    if (pieces.size() < 3)
        return;
    Name = pieces[0];
    // An unknown type counts as a fixed value, so the third piece must then be a number.
    // "Speed,1,3" reads as FloatRuntimeValue with AnimatorWalkSpeed.
    Type = ParseMember<ParameterType>(pieces[1]).value_or(ParameterType::FloatFixedValue);
    if (Type == ParameterType::FloatRuntimeValue) {
        Value = ParseMember<RuntimeValue>(pieces[2]).value_or(RuntimeValue::ActivityVariantDefined);
    } else if (Type == ParameterType::FloatFixedValue) {
        // "." is the decimal point whatever the machine's locale; blanks around it are allowed.
        const std::string& number = pieces[2];
        auto digits = Engine::TrimBlanks(number, " \t");
        float value = 0;
        const char* first = digits.data();
        const char* last = digits.data() + digits.size();
        // from_chars accepts no leading plus sign, so it is stepped over here.
        if (first < last && *first == '+')
            ++first;
        auto [stop, error] = std::from_chars(first, last, value);
        if (error != std::errc() || stop != last || first == last)
            throw Engine::InvalidArgumentError("Input string was not in a correct format: '" + number + "'");
        Value = value;
    }
}

std::string FMODEventDict::Parameter::ToString() const {
    std::string value;
    // The alternative held decides the format, not Type. Seven significant digits turn 0.1f back
    // into "0.1".
    if (const auto* f = std::get_if<float>(&Value)) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.7g", double(*f));
        value = buffer;
    } else {
        value = Engine::EnumName(std::get<RuntimeValue>(Value));
    }
    return Name + "," + Engine::EnumName(Type) + "," + value;
}

ModelTexAnimDict::Data ModelTexAnimDict::Data::Duplicate() const {
    Data copy = *this;
    copy.Name = Name + "Copy";
    return copy;
}

Engine::EnumKey KeyFromText(std::string_view text) {
    // Splitting at the last dot lets the enumeration's own name contain dots: "A.B.C" looks up
    // "A.B" and then its member "C".
    auto dot = text.rfind('.');
    if (dot == std::string_view::npos)
        return {};
    const auto* type = Engine::EnumRegistry::Find(text.substr(0, dot));
    if (!type || type->FullName() != text.substr(0, dot))
        return {};
    auto value = type->ValueOf(text.substr(dot + 1), true);
    return value ? Engine::EnumKey(*type, *value) : Engine::EnumKey{};
}

} // namespace Client::FMOD
