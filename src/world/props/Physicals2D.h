#pragma once

#include "framework/scene/Physical2D.h"

#include "engine/core/Event.h"

namespace Client::Physicals {

/// A 2D object of a template the caller names, or an object already standing in a scene.
class PhysicalGeneric2D : public Tech::Vexel::CloneableWrapper<PhysicalGeneric2D, Tech::Vexel::Physical2D> {
public:
    PhysicalGeneric2D(Tech::Vexel::Scope& scope, Tech::Vexel::Assets::AssetKey mouldKey)
        : CloneableWrapper(scope), _mouldKey(std::move(mouldKey)) {}
    PhysicalGeneric2D(Tech::Vexel::Scope& scope, Engine::SceneObject& sceneNode, bool preserveSceneNode)
        : CloneableWrapper(sceneNode, scope, preserveSceneNode) {}

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override { return _mouldKey; }

private:
    std::optional<Tech::Vexel::Assets::AssetKey> _mouldKey;
};

/// A 2D object that others make tappable: whoever handles its pointer raises these.
class Interactable2D : public Tech::Vexel::CloneableWrapper<Interactable2D, Tech::Vexel::Physical2D> {
public:
    explicit Interactable2D(Tech::Vexel::Scope& scope) : CloneableWrapper(scope) {}
    Interactable2D(Engine::SceneObject& sceneNode, Tech::Vexel::Scope& scope, bool preserveSceneNode)
        : CloneableWrapper(sceneNode, scope, preserveSceneNode) {}

    Engine::Event<> OnMouseDown;
    Engine::Event<> OnClick;
    Engine::Event<> OnHold;

    /// It has no template of its own; it wraps an object or one a subclass names.
    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override { return std::nullopt; }
};

} // namespace Client::Physicals
