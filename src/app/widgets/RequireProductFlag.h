#pragma once

#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace Engine {
class Collider;
class TemplateReader;
} // namespace Engine

namespace Client::UiExtensions {

/// Shows or hides parts of a template by the signed-in account's product flags, decided once
/// when it wakes: the listed objects, colliders and components are on only when every flag
/// of the first list is set and none of the second.
class RequireProductFlag : public Engine::Cloneable<RequireProductFlag, Engine::Component> {
public:
    RequireProductFlag() = default;
    RequireProductFlag(const RequireProductFlag& other);

    std::vector<std::string> _enableIfTrueFlags;
    std::vector<std::string> _enableIfFalseFlags;
    std::vector<Engine::Weak<Engine::SceneObject>> _objectsToEnable;
    std::vector<Engine::Weak<Engine::Collider>> _collidersToEnable;
    /// Set by code: a template names objects, not one of their components.
    std::vector<Engine::Weak<Engine::Component>> _componentsToEnable;

    /// With no account service started no flag is set: only the second list can be satisfied.
    bool ShouldBeEnabled() const;

protected:
    void Read(Engine::TemplateReader& reader) override;
    void Awake() override;
    void RemapReferences(Engine::ReferenceRemap& remap) override;
};

} // namespace Client::UiExtensions
