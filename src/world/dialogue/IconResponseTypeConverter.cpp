/*
 * Converts between picture keys and their text for a property editor. The key enumerations are
 * gathered from the type catalogue, then narrowed to the members whose asset path ends in a
 * picture extension. ConvertFrom searches that narrowed list, and KeyText defines the text form
 * that both directions share. Both lists are built on first use and kept, so the catalogue and the
 * asset mappings must be complete before then.
 */
#include "world/dialogue/IconResponseTypeConverter.h"

#include "framework/assets/Asset.h"
#include "framework/general/EnumUtil.h"
#include "framework/general/TypeCatalogue.h"

#include "engine/core/Errors.h"

namespace Client::Dialogue {

namespace {
/// Whether a key names a picture; a key with no asset behind it (kept only for its number) names
/// none.
bool IsImageKey(const Engine::EnumKey& key) {
    // Only the first mapped path is looked at; a picture further down the list does not make the
    // key a picture key.
    const auto* paths = Tech::Vexel::Assets::Asset::MappingPaths(key);
    return paths && !paths->empty() && IconResponseTypeConverter::IsImage(paths->front());
}
} // namespace

std::any IconResponseTypeConverter::ConvertFrom(const std::any& value) const {
    if (!value.has_value())
        return {};
    const auto* text = std::any_cast<std::string>(&value);
    if (!text)
        return value;
    // A linear search that compares texts, so a key that exists but maps to no picture is not
    // found and ends in the error below.
    for (const auto& key : AllImageAssetMappingEnums())
        if (KeyText(key) == *text)
            return key;
    throw Engine::InvalidArgumentError("No picture key is called " + *text);
}

std::any IconResponseTypeConverter::ConvertTo(const std::any& value, std::type_index) const {
    if (!value.has_value())
        return {};
    if (const auto* key = std::any_cast<Engine::EnumKey>(&value))
        return KeyText(*key);
    return value;
}

const std::vector<const Engine::EnumType*>& IconResponseTypeConverter::AllAssetMappingEnums() {
    // Built by the first call and never refreshed: a type added to the catalogue later is missing.
    // The pointers are kept for the whole run, so the enumerations must live as long.
    static const std::vector<const Engine::EnumType*> enums = [] {
        std::vector<const Engine::EnumType*> found;
        for (const auto* type : Tech::General::TypeCatalogue::All())
            if (type->IsEnum && type->Enum && type->FullName.starts_with("Client.Assets"))
                found.push_back(type->Enum);
        return found;
    }();
    return enums;
}

const std::vector<Engine::EnumKey>& IconResponseTypeConverter::AllImageAssetMappingEnums() {
    // The result is kept even when it is empty, so a first call made before the mappings are
    // loaded leaves no key to find for the rest of the run.
    static const std::vector<Engine::EnumKey> keys = [] {
        std::vector<Engine::EnumKey> found;
        for (const auto* type : AllAssetMappingEnums())
            for (const auto& member : Tech::General::EnumUtil::AscendingMembers(*type))
                if (Engine::EnumKey key(*type, member.Value); IsImageKey(key))
                    found.push_back(key);
        return found;
    }();
    return keys;
}

// Asks the mappings again on each call, unlike the kept list of keys, though the enumerations it
// walks are the kept ones.
std::vector<std::string> IconResponseTypeConverter::GetAllImageAssetKeys() {
    std::vector<std::string> texts;
    for (const auto* type : AllAssetMappingEnums())
        for (const auto& member : type->Members())
            if (Engine::EnumKey key(*type, member.Value); IsImageKey(key))
                texts.push_back(type->FullName() + "." + member.Name);
    return texts;
}

// The comparison is case-sensitive: "icon.png" is a picture, "icon.PNG" is not.
bool IconResponseTypeConverter::IsImage(std::string_view path) {
    for (std::string_view extension : {".png", ".jpg", ".jpeg", ".bmp"})
        if (path.ends_with(extension))
            return true;
    return false;
}

// The type's full name, a dot and the member's name; a key without a type gives empty text.
std::string IconResponseTypeConverter::KeyText(const Engine::EnumKey& key) {
    return key.Type() ? key.Type()->FullName() + "." + key.Type()->NameOf(key.Value()) : std::string();
}

} // namespace Client::Dialogue
