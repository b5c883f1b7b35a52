#pragma once

#include "app/text/FontColour.h"

#include <nlohmann/json_fwd.hpp>

#include <string_view>

namespace Engine {
class TemplateReader;
}

namespace Client::UiExtensions {

/// A palette colour named by `key` of `object` (the component's JSON or an entry of one of its
/// lists); `fallback` when absent. A name the palette lacks fails the read.
TeacherPlatform::FontColour PaletteField(const Engine::TemplateReader& reader, const nlohmann::json& object,
                                         std::string_view key, TeacherPlatform::FontColour fallback);

} // namespace Client::UiExtensions
