#pragma once

#include "engine/core/Enum.h"
#include "engine/core/Ref.h"

#include <optional>
#include <string>
#include <vector>

namespace Engine {
class TemplateAsset;
}

namespace Client::EditorWorldData {

/// A template an editor object names, by the key generated code will hold: an asset GUID, an
/// asset address, or an asset enumeration's member ("Type.Member").
class MouldTypeObject {
public:
    MouldTypeObject() = default;
    /// A key "Type.Member" whose enumeration does not exist leaves the object empty; a member
    /// the enumeration lacks throws. The template of a resolved member is loaded at once (a
    /// warning, and no template, when it cannot be). GUIDs and addresses stand by themselves and
    /// resolve nothing.
    explicit MouldTypeObject(const std::string& key);

    /// "Type.Member" of the resolved enumeration value, empty otherwise.
    std::string Name;
    /// The resolved enumeration value, empty for GUIDs and addresses.
    Engine::EnumKey EnumObject;
    /// The key the object was made from.
    std::string MouldGuid;
    /// The template of the resolved enumeration value, loaded with the object; null for GUIDs,
    /// addresses and a value whose template cannot be loaded.
    Engine::Ref<Engine::TemplateAsset> Mould;

    bool Empty() const noexcept { return MouldGuid.empty(); }
    bool operator==(const MouldTypeObject& other) const noexcept { return MouldGuid == other.MouldGuid; }
};

/// A list of templates that older content may lack altogether.
using MouldTypes = std::optional<std::vector<MouldTypeObject>>;

} // namespace Client::EditorWorldData

namespace Client::EditorWorldData::EditorObjects {

/// A class-wide member that generated code refers to by name, written "Type.Member": a member
/// of a generated sound-event enumeration, for instance.
class SerializableFieldInfo {
public:
    SerializableFieldInfo() = default;
    explicit SerializableFieldInfo(std::string fieldName) : FieldName(std::move(fieldName)) {}

    std::string FieldName;

    bool Empty() const noexcept { return FieldName.empty(); }
    const std::string& ToString() const noexcept { return FieldName; }
    bool operator==(const SerializableFieldInfo& other) const noexcept {
        return FieldName == other.FieldName;
    }
};

} // namespace Client::EditorWorldData::EditorObjects
