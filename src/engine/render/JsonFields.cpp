/*
 * Reads typed values out of a template document's JSON by key, turning a wrong shape into a read
 * failure that names the field. Every keyed lookup goes through Field, which tells absent from
 * present: an absent key gives the caller's fallback (-1 from WordIndex), a present one is
 * converted inside Guard. The conversions throw ordinary exceptions, which Guard passes on through
 * the reader. ParseColor and ParseVec4 take a bare value and no reader, so there the exception
 * goes straight to the caller.
 */
#include "engine/render/JsonFields.h"

#include "engine/core/Errors.h"
#include "engine/scene/TemplateReader.h"

#include <nlohmann/json.hpp>

namespace Engine::JsonFields {

namespace {

// The result points into the reader's JSON and must not outlive it. A key that holds null still
// counts as present, so its conversion fails instead of giving the fallback.
const nlohmann::json* Field(const TemplateReader& reader, std::string_view key) {
    const auto& json = reader.Json();
    auto it = json.find(key);
    return it == json.end() ? nullptr : &*it;
}

// Nothing is returned after Fail, so this counts on Fail not coming back.
template <class F>
auto Guard(const TemplateReader& reader, std::string_view key, F&& read) {
    try {
        return read();
    } catch (const std::exception& e) {
        reader.Fail("field \"" + std::string(key) + "\": " + e.what());
    }
}

// `fill` supplies the entries a short list leaves out: with bounds 3 to 4 and fill (0, 0, 0, 1),
// [1, 0.5, 0] becomes (1, 0.5, 0, 1). `most` may not exceed 4, the size of the vector written to.
glm::vec4 Floats(const nlohmann::json& value, size_t least, size_t most, glm::vec4 fill) {
    if (!value.is_array() || value.size() < least || value.size() > most)
        throw InvalidArgumentError("expected a list of " + std::to_string(least) + " to " +
                                   std::to_string(most) + " numbers");
    for (size_t i = 0; i < value.size(); ++i)
        fill[int(i)] = value[i].get<float>();
    return fill;
}

} // namespace

bool Has(const TemplateReader& reader, std::string_view key) { return Field(reader, key) != nullptr; }

int WordIndex(const TemplateReader& reader, std::string_view key,
              const std::vector<std::string_view>& words) {
    if (!Has(reader, key))
        return -1;
    std::string word = String(reader, key, "");
    for (size_t i = 0; i < words.size(); ++i)
        if (words[i] == word)
            return int(i);
    std::string list;
    // Three words join as "a, b or c". Testing for the first place before the last keeps a single
    // word free of a leading "or".
    for (size_t i = 0; i < words.size(); ++i)
        list += std::string(i == 0 ? "" : i + 1 == words.size() ? " or " : ", ") + std::string(words[i]);
    reader.Fail("\"" + std::string(key) + "\" is " + list + ", not \"" + word + "\"");
}

float Float(const TemplateReader& reader, std::string_view key, float fallback) {
    const auto* f = Field(reader, key);
    return f ? Guard(reader, key, [&] { return f->get<float>(); }) : fallback;
}

int Int(const TemplateReader& reader, std::string_view key, int fallback) {
    const auto* f = Field(reader, key);
    return f ? Guard(reader, key, [&] { return f->get<int>(); }) : fallback;
}

// Only true and false convert; a 1 or 0 fails the read.
bool Bool(const TemplateReader& reader, std::string_view key, bool fallback) {
    const auto* f = Field(reader, key);
    return f ? Guard(reader, key, [&] { return f->get<bool>(); }) : fallback;
}

std::string String(const TemplateReader& reader, std::string_view key, std::string_view fallback) {
    const auto* f = Field(reader, key);
    return f ? Guard(reader, key, [&] { return f->get<std::string>(); }) : std::string(fallback);
}

glm::vec2 Vec2(const TemplateReader& reader, std::string_view key, glm::vec2 fallback) {
    const auto* f = Field(reader, key);
    return f ? glm::vec2(Guard(reader, key, [&] { return Floats(*f, 2, 2, glm::vec4(0)); })) : fallback;
}

glm::vec3 Vec3(const TemplateReader& reader, std::string_view key, glm::vec3 fallback) {
    const auto* f = Field(reader, key);
    return f ? glm::vec3(Guard(reader, key, [&] { return Floats(*f, 3, 3, glm::vec4(0)); })) : fallback;
}

glm::vec4 Vec4(const TemplateReader& reader, std::string_view key, glm::vec4 fallback) {
    const auto* f = Field(reader, key);
    return f ? Guard(reader, key, [&] { return Floats(*f, 4, 4, glm::vec4(0)); }) : fallback;
}

Color ParseColor(const nlohmann::json& value) {
    if (value.is_string()) {
        std::string text = value.get<std::string>();
        if (text.size() != 7 && text.size() != 9)
            throw InvalidArgumentError("a colour is \"#RRGGBB\" or \"#RRGGBBAA\", not \"" + text + "\"");
        // Checked before parsing because stoul would accept a sign or stop quietly at the first
        // bad character. At most eight digits remain, which fit 32 bits.
        if (text[0] != '#' || text.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
            throw InvalidArgumentError("a colour is \"#RRGGBB\" or \"#RRGGBBAA\", not \"" + text + "\"");
        uint32_t bits = uint32_t(std::stoul(text.substr(1), nullptr, 16));
        return text.size() == 7 ? Color::Hex(bits) : Color::HexAlpha(bits);
    }
    glm::vec4 v = Floats(value, 3, 4, glm::vec4(0, 0, 0, 1));
    return {v.x, v.y, v.z, v.w};
}

glm::vec4 ParseVec4(const nlohmann::json& value) {
    // A bare number fills x alone: 0.5 gives (0.5, 0, 0, 0), the same as the list [0.5].
    if (value.is_number())
        return glm::vec4(value.get<float>(), 0, 0, 0);
    return Floats(value, 1, 4, glm::vec4(0));
}

Color ColorField(const TemplateReader& reader, std::string_view key, const Color& fallback) {
    const auto* f = Field(reader, key);
    return f ? Guard(reader, key, [&] { return ParseColor(*f); }) : fallback;
}

Rect RectField(const TemplateReader& reader, std::string_view key, const Rect& fallback) {
    const auto* f = Field(reader, key);
    if (!f)
        return fallback;
    glm::vec4 v = Guard(reader, key, [&] { return Floats(*f, 4, 4, glm::vec4(0)); });
    return {v.x, v.y, v.z, v.w};
}

} // namespace Engine::JsonFields
