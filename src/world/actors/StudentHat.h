#pragma once

#include "framework/scene/Physical.h"

#include "engine/core/Enum.h"

namespace Engine {
class Material;
class Model;
} // namespace Engine

namespace Client::Physicals {

/// The hat a child wears: its own object, hung on the head joint by the customiser. Its model
/// comes on the child's rig, so its meshes are bound to the wearer's joints once it is on.
class StudentHat : public Tech::Vexel::CloneableWrapper<StudentHat, Tech::Vexel::Physical> {
public:
    StudentHat(Tech::Vexel::Scope& scope, Engine::EnumKey key);

    /// The hat's garment key, which names its model.
    Engine::EnumKey CustomMouldKey;

    /// The hat builds its object from its model rather than from a template.
    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override { return std::nullopt; }

    /// The ink outline that marks the avatar's own hat: a copy of the hat's first mesh drawn
    /// with its material and then the outline.
    void InitialiseHighlight();
    void SetOutlineActive(bool active);
    Engine::SceneObject* Outline() const { return _outlineObject.Get(); }

protected:
    Tech::Flow::Routine LoadInternal() override;
    void PostInstantiate() override;

private:
    Engine::Ref<Engine::Model> _model;
    Engine::Ref<Engine::Material> _material;
    Engine::Weak<Engine::SceneObject> _outlineObject;
};

} // namespace Client::Physicals
