/*
 * Looks up a palette colour by the name a JSON field holds.
 */
#include "app/widgets/PaletteField.h"

#include "engine/core/Enum.h"
#include "engine/scene/TemplateReader.h"

#include <nlohmann/json.hpp>

namespace Client::UiExtensions {

TeacherPlatform::FontColour PaletteField(const Engine::TemplateReader& reader, const nlohmann::json& object,
                                         std::string_view key, TeacherPlatform::FontColour fallback) {
    auto it = object.find(key);
    if (it == object.end())
        return fallback;
    // A value that is not a string is looked up by its JSON text, so a bare 3 becomes "3".
    std::string name = it->is_string() ? it->get<std::string>() : it->dump();
    auto value = Engine::EnumType::Of<TeacherPlatform::FontColour>().ValueOf(name);
    if (!value)
        reader.Fail("'" + std::string(key) + "' is '" + name + "', which the palette does not name");
    // Relies on Fail not returning, since an empty value must not be dereferenced.
    return static_cast<TeacherPlatform::FontColour>(*value);
}

} // namespace Client::UiExtensions
