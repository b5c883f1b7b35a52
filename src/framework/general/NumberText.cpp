/*
 * Turns stored text into numbers and booleans, throwing InvalidArgumentError where the whole
 * trimmed text does not fit. Integers go straight to ParseWith, which wraps the locale-independent
 * std::from_chars; floats pass through ParseReal first, which settles the special names. Error
 * messages quote the untrimmed input.
 */
#include "framework/general/NumberText.h"

#include "engine/core/Errors.h"
#include "engine/core/TrimBlanks.h"

#include <charconv>
#include <cmath>
#include <string>
#include <strings.h>

namespace Tech::General {

namespace {
[[noreturn]] void Malformed(std::string_view text) {
    throw Engine::InvalidArgumentError("Input string was not in a correct format: \"" + std::string(text) +
                                       "\"");
}

template <class T>
T ParseWith(std::string_view original) {
    auto text = Engine::TrimBlanks(original);
    // std::from_chars takes no leading plus, so one is stripped here. The check for a minus behind
    // it stops "+-5" from being read as -5.
    if (!text.empty() && text[0] == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text[0] == '-')
            Malformed(original);
    }
    if (text.empty() || text[0] == '+')
        Malformed(original);
    T value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc::result_out_of_range)
        throw Engine::InvalidArgumentError("Value was either too large or too small: \"" +
                                           std::string(original) + "\"");
    // Parsing stops at the first character that does not fit, so "12abc" yields 12 with end short
    // of the text and is rejected.
    if (error != std::errc() || end != text.data() + text.size())
        Malformed(original);
    return value;
}

template <class T>
T ParseReal(std::string_view original) {
    auto text = Engine::TrimBlanks(original);
    if (text.size() == 3 && strncasecmp(text.data(), "NaN", 3) == 0)
        return NAN;
    // These names are matched in exact case, unlike NaN; "infinity" and "+Infinity" fall to the
    // letter check below and throw. An exponent such as "1e5" passes it.
    if (text == "Infinity" || text == "-Infinity")
        return text[0] == '-' ? -INFINITY : INFINITY;
    // Hexadecimal and the spelled-out forms that from_chars would also take are not numbers here.
    if (text.find_first_of("xXiInN") != std::string_view::npos)
        Malformed(original);
    return ParseWith<T>(original);
}
} // namespace

int32_t NumberText::ParseInt32(std::string_view text) { return ParseWith<int32_t>(text); }
int64_t NumberText::ParseInt64(std::string_view text) { return ParseWith<int64_t>(text); }
float NumberText::ParseSingle(std::string_view text) { return ParseReal<float>(text); }

bool NumberText::ParseBoolean(std::string_view original) {
    auto text = Engine::TrimBlanks(original);
    // The length test comes first because strncasecmp compares only the given count: without it
    // "trueish" would match, and a shorter view could be read past its end.
    if (text.size() == 4 && strncasecmp(text.data(), "true", 4) == 0)
        return true;
    if (text.size() == 5 && strncasecmp(text.data(), "false", 5) == 0)
        return false;
    throw Engine::InvalidArgumentError("String '" + std::string(original) +
                                       "' was not recognized as a valid Boolean.");
}

} // namespace Tech::General
