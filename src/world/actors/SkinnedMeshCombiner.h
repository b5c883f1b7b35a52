#pragma once

#include "engine/core/Ref.h"

#include <memory>
#include <vector>

namespace Engine {
class Material;
class SceneObject;
class SkinnedMeshRenderer;
class Transform;
} // namespace Engine
namespace Tech::Vexel {
class Physical;
}

namespace Client::Batching {

/// Draws a dressed child as one skinned mesh: the shown pieces (body, hair, hat, clothes) are
/// merged into one mesh on the avatar's root, one sub-mesh per distinct material, and the pieces
/// are hidden. `Disable` gives the pieces back, to change what the child wears, and `Enable`
/// merges again. Excluded renderers (the mouth, whose material changes as it talks) stay apart.
class SkinnedMeshCombiner {
public:
    SkinnedMeshCombiner(Tech::Vexel::Physical& physical, Engine::SceneObject& parentObject,
                        Engine::Transform* lightProbeAnchorOverride, Engine::Transform* rootBone,
                        std::vector<Engine::SkinnedMeshRenderer*> excludedRenderers);
    ~SkinnedMeshCombiner();
    SkinnedMeshCombiner(const SkinnedMeshCombiner&) = delete;
    SkinnedMeshCombiner& operator=(const SkinnedMeshCombiner&) = delete;

    void Initialize();
    void Enable();
    void Disable();
    static void EnableAll();
    static void DisableAll();
    /// Combiners whose avatar is alive, in the order they were made.
    static size_t Count();

    bool Enabled() const noexcept { return _enabled; }
    const std::vector<Engine::Ref<Engine::Material>>& Materials() const noexcept { return _materials; }
    Engine::SkinnedMeshRenderer* FinalRenderer() const;
    const std::vector<Engine::Weak<Engine::SceneObject>>& HiddenObjects() const noexcept {
        return _hiddenObjects;
    }

private:
    std::vector<Engine::Ref<Engine::Material>> _materials;
    bool _enabled = false;
    Engine::Weak<Engine::SkinnedMeshRenderer> _finalRenderer;
    Engine::Weak<Engine::SceneObject> _sceneNode;
    std::vector<Engine::Weak<Engine::SceneObject>> _hiddenObjects;
    Engine::Weak<Tech::Vexel::Physical> _physical;
    bool _initialized = false;
    Engine::Weak<Engine::Transform> _lightProbeAnchorOverride;
    std::vector<Engine::Weak<Engine::SkinnedMeshRenderer>> _excludedRenderers;
    Engine::Weak<Engine::SceneObject> _parentObject;
    Engine::Weak<Engine::Transform> _rootBone;
    /// Read by the avatar's deletion, which must not reach a combiner that is gone.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace Client::Batching
