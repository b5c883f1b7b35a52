/*
 * Turns marked-up text into parallel lists of code points, styles and source byte offsets.
 * ParseRichText walks the decoded text and hands each possible tag to Parser::Apply, which changes
 * the open-tag state or emits a character of its own; what Apply refuses stays as visible text.
 * Each pushed character takes a snapshot of that state through Current, so a tag affects only what
 * follows it. StripRichText runs the same parse and keeps just the characters.
 */
#include "engine/text/RichText.h"

#include "engine/text/Utf8.h"

#include "engine/core/Hex.h"

#include <cctype>
#include <charconv>
#include <optional>

namespace Engine::Text {

namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view Unquote(std::string_view s) {
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
        return s.substr(1, s.size() - 2);
    return s;
}

// The whole string must be a number, so "12abc" gives nothing. The leading plus is removed because
// std::from_chars does not accept one.
std::optional<float> ParseNumber(std::string_view s) {
    float value = 0;
    if (!s.empty() && s.front() == '+')
        s.remove_prefix(1);
    auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (error != std::errc() || end != s.data() + s.size())
        return std::nullopt;
    return value;
}

// "1.5em" gives 1.5 with the Em unit and "50%" gives 50 with Percent; "px" or no suffix leaves the
// default unit.
std::optional<TagLength> ParseLength(std::string_view s) {
    TagLength length;
    std::string lower = Lower(Unquote(s));
    std::string_view v = lower;
    if (v.ends_with("em")) {
        length.Kind = TagLength::Unit::Em;
        v.remove_suffix(2);
    } else if (v.ends_with("%")) {
        length.Kind = TagLength::Unit::Percent;
        v.remove_suffix(1);
    } else if (v.ends_with("px")) {
        v.remove_suffix(2);
    }
    auto number = ParseNumber(v);
    if (!number)
        return std::nullopt;
    length.Value = *number;
    return length;
}

/// The value of `name=value` or ` name="value"` inside a tag body.
std::optional<std::string_view> Attribute(std::string_view body, std::string_view name) {
    size_t at = 0;
    while ((at = body.find(name, at)) != std::string_view::npos) {
        // The name must start the body or follow a space and be followed directly by "=", so
        // looking for "name" does not stop at "rename=".
        bool startsWord = at == 0 || body[at - 1] == ' ';
        size_t eq = at + name.size();
        if (startsWord && eq < body.size() && body[eq] == '=') {
            size_t start = eq + 1;
            size_t end = start;
            // Inside quotes a value may hold spaces; unquoted it ends at the first one.
            if (end < body.size() && (body[end] == '"' || body[end] == '\'')) {
                size_t close = body.find(body[end], end + 1);
                end = close == std::string_view::npos ? body.size() : close + 1;
            } else {
                while (end < body.size() && body[end] != ' ')
                    ++end;
            }
            return Unquote(body.substr(start, end - start));
        }
        at = eq;
    }
    return std::nullopt;
}

// Tags that carry a value keep a stack, so closing one brings back the value outside it; bold and
// underline need only a depth. The base style is held by reference and must outlive the parser.
struct Parser {
    const CharStyle& base;
    ParsedText out;
    int bold = 0;
    int underline = 0;
    std::vector<Color> colours;
    std::vector<float> sizes;
    std::vector<float> voffsets;
    std::vector<TagLength> indents;
    int link = -1;

    CharStyle Current() const {
        CharStyle style = base;
        style.Bold = base.Bold || bold > 0;
        style.Underline = base.Underline || underline > 0;
        if (!colours.empty())
            style.Color = colours.back();
        if (!sizes.empty())
            style.Size = sizes.back();
        if (!voffsets.empty())
            style.VOffset = voffsets.back();
        if (!indents.empty()) {
            style.HasIndent = true;
            style.Indent = indents.back();
        }
        style.Link = link;
        return style;
    }

    // The three lists grow together here, which keeps one index valid for all of them.
    void Push(char32_t code, int source, CharStyle style) {
        out.Codes.push_back(code);
        out.Styles.push_back(std::move(style));
        out.Source.push_back(source);
    }

    /// Applies one tag body (between < and >); false leaves it as text.
    bool Apply(std::string_view body, int source);
};

bool Parser::Apply(std::string_view raw, int source) {
    // Lowering works byte by byte and keeps the length, so positions in body also fit raw. Tags
    // are matched in body, while values come from raw to keep the case of link targets.
    std::string lower = Lower(raw);
    std::string_view body = lower;
    float current = sizes.empty() ? base.Size : sizes.back();
    auto valueOf = [&](std::string_view tag) -> std::optional<std::string_view> {
        if (body.size() > tag.size() && body.starts_with(tag) && body[tag.size()] == '=')
            return raw.substr(tag.size() + 1);
        return std::nullopt;
    };
    if (body == "b")
        return ++bold, true;
    // A close with nothing open is still consumed as a tag, and the clamp stops it from cancelling
    // a later open.
    if (body == "/b")
        return bold = std::max(0, bold - 1), true;
    if (body == "u")
        return ++underline, true;
    if (body == "/u")
        return underline = std::max(0, underline - 1), true;
    if (body == "br" || body == "br/" || body == "br /") {
        Push(U'\n', source, Current());
        return true;
    }
    if (body == "/color") {
        if (!colours.empty())
            colours.pop_back();
        return true;
    }
    Color colour;
    // The short form <#ff8800>; a body that is no valid colour falls through and ends up as plain
    // text.
    if (body.starts_with("#") && ParseColour(raw, colour))
        return colours.push_back(colour), true;
    if (auto value = valueOf("color")) {
        if (!ParseColour(Unquote(*value), colour))
            return false;
        return colours.push_back(colour), true;
    }
    if (body == "/size") {
        if (!sizes.empty())
            sizes.pop_back();
        return true;
    }
    if (auto value = valueOf("size")) {
        std::string_view v = *value;
        bool relative = !v.empty() && (v.front() == '+' || v.front() == '-');
        auto length = ParseLength(v);
        if (!length)
            return false;
        // With a current size of 20, "150%" and "1.5em" both give 30, "+4" gives 24, "-4" gives 16
        // and "18" gives 18. Nested tags therefore build on the enclosing size, not on the base.
        float size = length->Kind == TagLength::Unit::Percent ? current * length->Value / 100.0f
                     : length->Kind == TagLength::Unit::Em    ? current * length->Value
                     : relative                               ? current + length->Value
                                                              : length->Value;
        return sizes.push_back(std::max(size, 0.0f)), true;
    }
    if (body == "/voffset") {
        if (!voffsets.empty())
            voffsets.pop_back();
        return true;
    }
    if (auto value = valueOf("voffset")) {
        auto length = ParseLength(*value);
        if (!length)
            return false;
        return voffsets.push_back(length->Resolve(current, 0)), true;
    }
    if (body == "/indent") {
        if (!indents.empty())
            indents.pop_back();
        return true;
    }
    if (auto value = valueOf("indent")) {
        auto length = ParseLength(*value);
        if (!length)
            return false;
        // Ems are fixed now, while the size in force at the tag is known: "2em" at size 20 becomes
        // 40 units. Percentages are passed on unresolved.
        if (length->Kind == TagLength::Unit::Em) {
            length->Value *= current;
            length->Kind = TagLength::Unit::Units;
        }
        return indents.push_back(*length), true;
    }
    if (body == "/link")
        return link = -1, true;
    if (auto value = valueOf("link")) {
        // Styles refer to a link by its position in Links, which only grows. Links do not stack: a
        // second opening replaces the first, and a close leaves no link at all.
        link = static_cast<int>(out.Links.size());
        out.Links.push_back({std::string(Unquote(*value))});
        return true;
    }
    // Accepts <sprite=3>, <sprite index=3> and <sprite name="x">. The character after the word is
    // checked so that a longer word starting with "sprite" does not match.
    if (body.starts_with("sprite") && (body.size() == 6 || body[6] == '=' || body[6] == ' ')) {
        CharStyle style = Current();
        std::string_view rest = raw.substr(6);
        int index = -1;
        if (!rest.empty() && rest.front() == '=') {
            if (auto number = ParseNumber(Unquote(rest.substr(1))))
                index = static_cast<int>(*number);
        }
        std::string lowered = Lower(rest); // the attribute's view points into it
        if (auto at = Attribute(lowered, "index")) {
            if (auto number = ParseNumber(*at))
                index = static_cast<int>(*number);
        }
        if (auto name = Attribute(rest, "name"))
            style.SpriteName = std::string(*name);
        if (index < 0 && style.SpriteName.empty())
            return false;
        // A sprite given by name alone gets index 0, since a negative value marks ordinary
        // characters, as StripRichText relies on.
        style.Sprite = std::max(index, 0);
        // One object replacement character stands for the sprite, so it has a style and a source
        // offset like any other character.
        Push(U'\uFFFC', source, std::move(style));
        return true;
    }
    return false;
}

} // namespace

// Leaves colour untouched when it returns false. Names and hex digits match in either case.
bool ParseColour(std::string_view text, Color& colour) {
    std::string lower = Lower(text);
    static const std::pair<const char*, Color> Named[] = {
        {"black", {0, 0, 0, 1}},     {"white", {1, 1, 1, 1}},
        {"red", {1, 0, 0, 1}},       {"green", {0, 1, 0, 1}},
        {"blue", {0, 0, 1, 1}},      {"yellow", {1, 0.92f, 0.016f, 1}},
        {"orange", {1, 0.5f, 0, 1}}, {"purple", {0.63f, 0.13f, 0.94f, 1}}};
    for (const auto& [name, value] : Named) {
        if (lower == name) {
            colour = value;
            return true;
        }
    }
    if (lower.empty() || lower[0] != '#')
        return false;
    std::string_view hex = std::string_view(lower).substr(1);
    for (char c : hex) {
        if (Engine::HexDigitValue(c) < 0)
            return false;
    }
    // Alpha stays 1 unless a fourth channel is given.
    float channels[4] = {0, 0, 0, 1};
    if (hex.size() == 3 || hex.size() == 4) {
        // Multiplying by 17 doubles the digit, so f gives 255 and 8 gives 136, the same as ff and
        // 88.
        for (size_t i = 0; i < hex.size(); ++i)
            channels[i] = Engine::HexDigitValue(hex[i]) * 17 / 255.0f;
    } else if (hex.size() == 6 || hex.size() == 8) {
        for (size_t i = 0; i < hex.size() / 2; ++i)
            channels[i] =
                (Engine::HexDigitValue(hex[2 * i]) * 16 + Engine::HexDigitValue(hex[2 * i + 1])) / 255.0f;
    } else {
        return false;
    }
    colour = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

ParsedText ParseRichText(std::string_view text, const CharStyle& base, bool richText) {
    Parser parser{base, {}, 0, 0, {}, {}, {}, {}, -1};
    std::vector<int> offsets;
    std::u32string codes = DecodeUtf8(text, &offsets);
    for (size_t i = 0; i < codes.size(); ++i) {
        if (richText && codes[i] == U'<') {
            size_t close = codes.find(U'>', i + 1);
            size_t reopen = codes.find(U'<', i + 1);
            // A tag needs a non-empty body with no other "<" before its ">". In "a < b <b>c" the
            // first "<" is therefore kept as text and the second opens a tag.
            if (close != std::u32string::npos && close > i + 1 &&
                (reopen == std::u32string::npos || reopen > close)) {
                // The search runs on code points but the body is cut from the UTF-8 text, so
                // indices go through offsets. In "<b>Hi" the body is byte 1 to 2, and the loop
                // resumes at H, whose source is 3.
                int start = offsets[i + 1];
                int end = offsets[close];
                if (parser.Apply(text.substr(start, end - start), offsets[i])) {
                    i = close;
                    continue;
                }
            }
        }
        // Dropped so that a CR LF pair gives a single line break.
        if (codes[i] == U'\r')
            continue;
        parser.Push(codes[i], offsets[i], parser.Current());
    }
    // The explicit move is needed because out is a member, which a plain return would copy.
    return std::move(parser.out);
}

// Sprites vanish, <br> becomes a line break, and tags the parser refuses remain in the result as
// typed.
std::string StripRichText(std::string_view text) {
    ParsedText parsed = ParseRichText(text, CharStyle{});
    std::u32string plain;
    for (size_t i = 0; i < parsed.Codes.size(); ++i) {
        if (parsed.Styles[i].Sprite < 0)
            plain.push_back(parsed.Codes[i]);
    }
    return EncodeUtf8(plain);
}

} // namespace Engine::Text
