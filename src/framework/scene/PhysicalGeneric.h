#pragma once

#include "framework/scene/Physical.h"

namespace Tech::Vexel {

/// A wrapper of a template that needs no code of its own (a prop, a gate, an effect), or of an
/// object that already stands in a scene.
class PhysicalGeneric : public CloneableWrapper<PhysicalGeneric, Physical> {
public:
    PhysicalGeneric(Scope& scope, Assets::AssetKey mouldKey, bool isCanvasObject = false)
        : CloneableWrapper(scope), _mouldKey(std::move(mouldKey)), _canvasObject(isCanvasObject) {}
    /// Wraps the object; it stays in the scene when the wrapper goes if asked.
    PhysicalGeneric(Engine::SceneObject& sceneNode, Scope& scope, bool preserveSceneNode)
        : CloneableWrapper(sceneNode, scope, preserveSceneNode) {}

    std::optional<Assets::AssetKey> MouldKey() const override { return _mouldKey; }
    bool CanvasObject() const override { return _canvasObject; }

private:
    std::optional<Assets::AssetKey> _mouldKey;
    bool _canvasObject = false;
};

} // namespace Tech::Vexel
