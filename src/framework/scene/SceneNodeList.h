#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"

#include <vector>

namespace Tech::Vexel::Utility {

/// A list of scene objects behind an indexer. It refers to the objects weakly: a destroyed
/// one reads as none.
class SceneNodeList {
public:
    Engine::SceneObject* operator[](size_t index) const { return _nodes.at(index).Get(); }
    void Set(size_t index, Engine::SceneObject* node) {
        _nodes.at(index) = Engine::Weak<Engine::SceneObject>(node);
    }
    size_t Count() const noexcept { return _nodes.size(); }
    void Add(Engine::SceneObject* node) { _nodes.emplace_back(node); }

private:
    std::vector<Engine::Weak<Engine::SceneObject>> _nodes;
};

} // namespace Tech::Vexel::Utility
