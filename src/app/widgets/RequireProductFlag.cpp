/*
 * Switches listed objects, colliders and components on or off by product flags. Read fills the
 * flag lists and the object and collider references, RemapReferences redirects the references, and
 * Awake asks ShouldBeEnabled once and applies the answer. Flags that change after Awake have no
 * effect here.
 */
#include "app/widgets/RequireProductFlag.h"

#include "services/accounts/Fernwick.h"
#include "services/accounts/FernwickService.h"

#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplateReader.h"

#include <nlohmann/json.hpp>

namespace Client::UiExtensions {

namespace {
// A missing service or flag set counts as the flag being unset, so callers need no check of their
// own.
bool FlagSet(const std::string& key) {
    auto* service = Tech::Fernwick::Fernwick::BaseService();
    return service && service->ProductFlags && service->ProductFlags->HasFlag(key);
}
} // namespace

// The weak references are copied as they stand; RemapReferences is what passes them through a
// remap.
RequireProductFlag::RequireProductFlag(const RequireProductFlag& other)
    : Cloneable(other), _enableIfTrueFlags(other._enableIfTrueFlags),
      _enableIfFalseFlags(other._enableIfFalseFlags), _objectsToEnable(other._objectsToEnable),
      _collidersToEnable(other._collidersToEnable), _componentsToEnable(other._componentsToEnable) {}

// The first flag that breaks its list's rule settles the answer. Two empty lists give true, so a
// component without conditions switches its targets on.
bool RequireProductFlag::ShouldBeEnabled() const {
    for (const auto& flag : _enableIfTrueFlags)
        if (!FlagSet(flag))
            return false;
    for (const auto& flag : _enableIfFalseFlags)
        if (FlagSet(flag))
            return false;
    return true;
}

// The answer is written both ways: a target that was on is switched off when the conditions fail,
// and the reverse. Targets that no longer exist are skipped.
void RequireProductFlag::Awake() {
    bool enabled = ShouldBeEnabled();
    for (const auto& object : _objectsToEnable)
        if (auto* target = object.Get())
            target->SetActive(enabled);
    for (const auto& collider : _collidersToEnable)
        if (auto* target = collider.Get())
            target->SetEnabled(enabled);
    for (const auto& component : _componentsToEnable)
        if (auto* target = component.Get())
            target->SetEnabled(enabled);
}

void RequireProductFlag::Read(Engine::TemplateReader& reader) {
    const auto& json = reader.Json();
    // An absent key leaves its list alone, and words found are added to what the list already
    // holds. An entry that is not a string makes the JSON library throw.
    auto words = [&](const char* key, std::vector<std::string>& into) {
        if (!json.contains(key))
            return;
        if (!json[key].is_array())
            reader.Fail(std::string("\"") + key + "\" is a list of flag names");
        for (const auto& word : json[key])
            into.push_back(word.get<std::string>());
    };
    words("if-set", _enableIfTrueFlags);
    words("if-unset", _enableIfFalseFlags);
    reader.References("objects", _objectsToEnable);
    reader.References("colliders", _collidersToEnable);
}

void RequireProductFlag::RemapReferences(Engine::ReferenceRemap& remap) {
    for (auto& object : _objectsToEnable)
        remap(object);
    for (auto& collider : _collidersToEnable)
        remap(collider);
    // Components are remapped as well, since code may have filled that list although Read does
    // not.
    for (auto& component : _componentsToEnable)
        remap(component);
}

} // namespace Client::UiExtensions
