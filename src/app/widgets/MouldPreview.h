#pragma once

#include "engine/scene/Component.h"

#include <vector>

namespace Engine {
class SceneObject;
}

namespace Client::UiExtensions {

/// A template-preview tool for authoring: it places copies of a template to look at them. While
/// the game runs every operation does nothing.
class MouldPreview : public Engine::Cloneable<MouldPreview, Engine::Component> {
public:
    Engine::Weak<Engine::SceneObject> Mould;

    void AddMould() {}
    void RemoveMould() {}
    void RemoveAll() {}
    void KillMouldInstance(Engine::SceneObject&) {}
    int Count() const noexcept { return _count; }

private:
    std::vector<Engine::Weak<Engine::SceneObject>> _moulds;
    int _count = 0;
};

} // namespace Client::UiExtensions
