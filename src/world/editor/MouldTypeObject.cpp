/*
 * Turns a key into a template reference, looking it up and loading its template only when it reads
 * as "Type.Member"; other keys are just stored.
 */
#include "world/editor/MouldTypeObject.h"

#include "world/editor/EditorObject.h"

#include "framework/assets/AssetNames.h"

#include "engine/core/Errors.h"

namespace Client::EditorWorldData {

MouldTypeObject::MouldTypeObject(const std::string& key) {
    auto dot = key.rfind('.');
    // An address ("world/props/bat.mould") has a full stop too, but names no enumeration.
    bool address = key.find('/') != std::string::npos;
    if (dot != std::string::npos && !address) {
        // The last full stop splits the key, so "A.B.Member" gives the type "A.B" and the member
        // "Member".
        auto typeName = key.substr(0, dot);
        const auto* type = Engine::EnumRegistry::Find(typeName);
        if (!type)
            return;
        using Tech::General::AssetHelper;
        auto member = AssetHelper::SanitizeMemberName(AssetHelper::SanitizeMemberName(key.substr(dot + 1)));
        auto value = type->ValueOf(member);
        if (!value)
            throw Engine::InvalidArgumentError(member + " is no member of " + typeName);
        EnumObject = Engine::EnumKey(*type, *value);
        Name = typeName + "." + type->NameOf(*value);
        Mould = EditorObject::LoadMould(EnumObject);
    }
    // Set last, so the early return above leaves Empty() true.
    MouldGuid = key;
}

} // namespace Client::EditorWorldData
