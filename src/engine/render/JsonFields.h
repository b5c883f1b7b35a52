#pragma once

#include "engine/core/Color.h"
#include "engine/render/Rect.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json_fwd.hpp>

#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

class TemplateReader;

/// Readers of the document fields drawing components use. A field that is present with the
/// wrong shape fails the read naming the document; an absent field keeps `fallback`.
namespace JsonFields {
float Float(const TemplateReader& reader, std::string_view key, float fallback);
int Int(const TemplateReader& reader, std::string_view key, int fallback);
bool Bool(const TemplateReader& reader, std::string_view key, bool fallback);
glm::vec2 Vec2(const TemplateReader& reader, std::string_view key, glm::vec2 fallback);
glm::vec3 Vec3(const TemplateReader& reader, std::string_view key, glm::vec3 fallback);
glm::vec4 Vec4(const TemplateReader& reader, std::string_view key, glm::vec4 fallback);
/// [r, g, b] or [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
Color ColorField(const TemplateReader& reader, std::string_view key, const Color& fallback);
Rect RectField(const TemplateReader& reader, std::string_view key, const Rect& fallback);
std::string String(const TemplateReader& reader, std::string_view key, std::string_view fallback);
bool Has(const TemplateReader& reader, std::string_view key);

/// The place in `words` of the word a field holds, or -1 when the field is absent; any other word
/// fails the read naming the words it may be.
int WordIndex(const TemplateReader& reader, std::string_view key, const std::vector<std::string_view>& words);

/// A field that holds one of a few words, read as the value paired with that word; an absent
/// field keeps `fallback`, any other word fails the read naming the words it may be.
template <class E>
E Choice(const TemplateReader& reader, std::string_view key,
         std::initializer_list<std::pair<std::string_view, E>> choices, E fallback) {
    std::vector<std::string_view> words;
    for (const auto& choice : choices)
        words.push_back(choice.first);
    int index = WordIndex(reader, key, words);
    return index < 0 ? fallback : (choices.begin() + index)->second;
}

/// The same shapes from a bare value, for material documents; throws InvalidArgumentError.
Color ParseColor(const nlohmann::json& value);
glm::vec4 ParseVec4(const nlohmann::json& value);
} // namespace JsonFields

} // namespace Engine
