/*
 * Turns values into display text and fills placeholder patterns with it. Format packs its
 * arguments as FormatArg, with ready text and, for numbers, the value as a double. FormatArgs
 * walks the pattern once, cuts each placeholder into index, width and spec, and passes the spec to
 * ApplyNumberFormat, which hands over to ChoosePluralForm when the spec holds '='. An unknown
 * number format falls back to the plain text instead of throwing. The plural rule is one
 * process-wide value without a lock, so set it before other threads format.
 */
#include "engine/core/Format.h"

#include "engine/core/Errors.h"
#include "engine/core/Object.h"
#include "engine/core/PluralRule.h"

#include <fmt/format.h>

#include <cmath>
#include <optional>

namespace Engine {

std::string ToText(std::string_view value) { return std::string(value); }
std::string ToText(bool value) { return value ? "True" : "False"; }
std::string ToText(char value) { return std::string(1, value); }
std::string ToText(int64_t value) { return fmt::format("{}", value); }
std::string ToText(uint64_t value) { return fmt::format("{}", value); }
std::string ToText(const Object& value) { return value.ToString(); }

namespace {
// `single` narrows the value back to float before printing, since the shortest text depends on the
// type: 0.1f reads "0.1", but widened to double it would read "0.10000000149011612".
std::string RealText(double value, bool single) {
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "Infinity" : "-Infinity";
    std::string text = single ? fmt::format("{}", static_cast<float>(value)) : fmt::format("{}", value);
    // Exponent forms read "1E+20" in the application's culture.
    auto e = text.find('e');
    if (e != std::string::npos) {
        std::string mantissa = text.substr(0, e);
        std::string exponent = text.substr(e + 1);
        char sign = '+';
        if (!exponent.empty() && (exponent[0] == '-' || exponent[0] == '+')) {
            sign = exponent[0];
            exponent.erase(0, 1);
        }
        while (exponent.size() < 2)
            exponent.insert(0, "0");
        text = mantissa + "E" + sign + exponent;
    }
    return text;
}

// Expects fixed-point text. Sign and fraction are set aside so that only whole digits are counted:
// in "-1234567.89" a comma goes in where 6 and 3 digits remain, giving "-1,234,567.89".
std::string Grouped(std::string digits) {
    bool negative = !digits.empty() && digits[0] == '-';
    if (negative)
        digits.erase(0, 1);
    auto dot = digits.find('.');
    std::string whole = digits.substr(0, dot);
    std::string rest = dot == std::string::npos ? "" : digits.substr(dot);
    std::string out;
    for (size_t i = 0; i < whole.size(); ++i) {
        if (i > 0 && (whole.size() - i) % 3 == 0)
            out += ',';
        out += whole[i];
    }
    return (negative ? "-" : "") + out + rest;
}

PluralRule& CurrentPluralRule() {
    static PluralRule rule;
    return rule;
}

// With the default rule, "one=item|other=items" gives "item" for 1 and "items" for 5. An argument
// that is not a number takes "other". The scan stops at the first match, so choices after it are
// not checked.
std::string ChoosePluralForm(const Detail::FormatArg& arg, std::string_view spec) {
    std::string category = arg.IsNumber ? PluralCategory(arg.Number) : std::string("other");
    const std::string_view whole = spec;
    std::optional<std::string_view> other;
    while (true) {
        auto bar = spec.find('|');
        std::string_view choice = spec.substr(0, bar);
        auto equals = choice.find('=');
        if (equals == std::string_view::npos || equals == 0)
            throw InvalidArgumentError("A plural form needs a category and '=': " + std::string(choice));
        std::string_view name = choice.substr(0, equals);
        std::string_view form = choice.substr(equals + 1);
        if (name == category)
            return std::string(form);
        if (name == "other")
            other = form;
        if (bar == std::string_view::npos)
            break;
        spec = spec.substr(bar + 1);
    }
    if (!other)
        throw InvalidArgumentError("A plural choice needs an \"other\" form: " + std::string(whole));
    return std::string(*other);
}

std::string ApplyNumberFormat(const Detail::FormatArg& arg, std::string_view spec) {
    // Tested before IsNumber, so that text arguments reach the plural forms too.
    if (spec.find('=') != std::string_view::npos)
        return ChoosePluralForm(arg, spec);
    if (spec.empty() || !arg.IsNumber)
        return arg.Text;
    char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(spec[0])));
    // -1 means no digits were given: F, N and P then use 2, while D and X add no padding.
    int digits = -1;
    if (spec.size() > 1) {
        digits = 0;
        for (char ch : spec.substr(1)) {
            if (ch < '0' || ch > '9')
                return arg.Text;
            digits = digits * 10 + (ch - '0');
        }
    }
    double v = arg.Number;
    switch (kind) {
    case 'F': return fmt::format("{:.{}f}", v, digits < 0 ? 2 : digits);
    case 'N': return Grouped(fmt::format("{:.{}f}", v, digits < 0 ? 2 : digits));
    case 'P': return fmt::format("{:.{}f}%", v * 100, digits < 0 ? 2 : digits);
    case 'D': {
        // The fraction is cut off, not rounded, and the sign is kept aside so that the zeros go
        // after it: -5.7 with D3 gives "-005".
        auto whole = static_cast<int64_t>(v);
        std::string text = fmt::format("{}", whole < 0 ? -whole : whole);
        while (static_cast<int>(text.size()) < digits)
            text.insert(0, "0");
        return (whole < 0 ? "-" : "") + text;
    }
    case 'X': {
        // A negative value shows its 64-bit two's complement, so -1 gives sixteen f digits. The
        // letter's case sets that of the digits: 255 reads "00FF" with X4 and "ff" with x.
        std::string text = fmt::format("{:x}", static_cast<uint64_t>(static_cast<int64_t>(v)));
        if (spec[0] == 'X')
            for (auto& ch : text)
                ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        while (static_cast<int>(text.size()) < digits)
            text.insert(0, "0");
        return text;
    }
    default: return arg.Text;
    }
}
} // namespace

void SetPluralRule(PluralRule rule) { CurrentPluralRule() = std::move(rule); }

std::string PluralCategory(double number) {
    if (const auto& rule = CurrentPluralRule())
        return rule(number);
    return number == 1 ? "one" : "other";
}

std::string ToText(double value) { return RealText(value, false); }
std::string ToText(float value) { return RealText(value, true); }

std::string Detail::FormatArgs(std::string_view pattern, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(pattern.size() + 16);
    for (size_t i = 0; i < pattern.size(); ++i) {
        char ch = pattern[i];
        if (ch == '}') {
            if (i + 1 < pattern.size() && pattern[i + 1] == '}')
                ++i;
            out += '}';
            continue;
        }
        if (ch != '{') {
            out += ch;
            continue;
        }
        if (i + 1 < pattern.size() && pattern[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        auto close = pattern.find('}', i);
        if (close == std::string_view::npos)
            throw InvalidArgumentError("Input string was not in a correct format: " + std::string(pattern));
        std::string_view body = pattern.substr(i + 1, close - i - 1);
        std::string_view spec;
        int width = 0;
        // The spec is split off before the comma is looked for, so a comma inside it, as in
        // "{0:other=a, b}", stays text and is not taken for a width.
        auto colon = body.find(':');
        if (colon != std::string_view::npos) {
            spec = body.substr(colon + 1);
            body = body.substr(0, colon);
        }
        auto comma = body.find(',');
        if (comma != std::string_view::npos) {
            width = std::atoi(std::string(body.substr(comma + 1)).c_str());
            body = body.substr(0, comma);
        }
        if (body.empty() || body.find_first_not_of("0123456789 ") != std::string_view::npos)
            throw InvalidArgumentError("Input string was not in a correct format: " + std::string(pattern));
        size_t index = static_cast<size_t>(std::atoi(std::string(body).c_str()));
        // Format's list ends in a spare empty argument, which keeps the array from having no
        // elements. The span leaves it out, so "{0}" with no arguments throws here.
        if (index >= args.size())
            throw InvalidArgumentError(
                "Index (zero based) must be less than the size of the argument list: " +
                std::string(pattern));
        std::string text = ApplyNumberFormat(args[index], spec);
        auto size = static_cast<int>(text.size());
        // A positive width aligns right and a negative one left: "42" becomes "   42" with 5 and
        // "42   " with -5. Longer text is not cut.
        if (width > size)
            text.insert(0, static_cast<size_t>(width - size), ' ');
        else if (-width > size)
            text.append(static_cast<size_t>(-width - size), ' ');
        out += text;
        // The loop's own step then moves past the '}'. Inserted text is not scanned again, so
        // braces in an argument stay plain.
        i = close;
    }
    return out;
}

} // namespace Engine
