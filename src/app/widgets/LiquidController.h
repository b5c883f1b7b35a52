#pragma once

#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace Engine {
class Material;
class SkinnedMeshRenderer;
class Transform;
} // namespace Engine

namespace Client::UiExtensions {

/// Hands the offset between two bones of a skinned mesh to its material every frame
/// ("_PivotOffset"), for a liquid surface that follows the mesh.
class LiquidController : public Engine::Cloneable<LiquidController, Engine::Component> {
public:
    Engine::Weak<Engine::SkinnedMeshRenderer> _rend;
    Engine::Weak<Engine::Transform> _rootBone;
    Engine::Weak<Engine::Transform> _centralBone;

protected:
    void Start() override;
    void Update() override;
    void RemapReferences(Engine::ReferenceRemap& remap) override;
    void Read(Engine::TemplateReader& reader) override;

private:
    Engine::Ref<Engine::Material> _material;
};

/// Shaders a scene names so that they ship with it; nothing reads the list while the game runs.
class ShaderRefs : public Engine::Cloneable<ShaderRefs, Engine::Component> {
public:
    std::vector<std::string> Shaders;

protected:
    void Read(Engine::TemplateReader& reader) override;
};

} // namespace Client::UiExtensions
