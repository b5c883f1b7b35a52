#pragma once

#include "world/dialogue/EditorTypeConverter.h"

#include "engine/core/Enum.h"

#include <string_view>

namespace Client::Dialogue {

/// Lets the editor of an answer pick its picture among the app's picture keys by their text
/// ("Client.Assets.Screens.Common.NPCPrompt"). It needs the asset mappings loaded.
class IconResponseTypeConverter : public TextTypeConverter {
public:
    /// The first picture key with that text; nothing for nothing, other values as they are.
    /// Fails for a text that names no picture key.
    std::any ConvertFrom(const std::any& value) const override;
    /// A key's text; nothing for nothing, other values as they are.
    std::any ConvertTo(const std::any& value, std::type_index type) const override;

    /// The app's asset-key enumerations, in catalogue order; kept once made.
    static const std::vector<const Engine::EnumType*>& AllAssetMappingEnums();
    /// Their keys whose first path is a picture, in ascending value order; kept once made.
    static const std::vector<Engine::EnumKey>& AllImageAssetMappingEnums();
    /// The text of every picture key, made anew.
    static std::vector<std::string> GetAllImageAssetKeys();
    /// By the extension as written: ".png", ".jpg", ".jpeg" or ".bmp".
    static bool IsImage(std::string_view path);
    static std::string KeyText(const Engine::EnumKey& key);
};

} // namespace Client::Dialogue
