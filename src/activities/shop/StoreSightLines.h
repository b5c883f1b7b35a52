#pragma once

#include "engine/core/Ref.h"

#include <glm/vec3.hpp>

#include <vector>

namespace Engine {
class Renderer;
class SceneObject;
} // namespace Engine

namespace Client::Activities::OrvaneMart {

/// Keeps the two who talk in a close-up in sight: the drawing of the store's pieces that stands
/// between the camera and either of them is hidden while it does, and shown again after.
class StoreSightLines {
public:
    /// How high above their feet the lines meet each of the two: their middles and their heads.
    static constexpr float Heights[] = {0.5f, 1.1f};

    /// Hides every drawn part of the pieces (objects and all below them) that a line from `eye`
    /// to one of `targets` passes through, and shows again what it hid before and no longer
    /// stands in the way.
    void Clear(glm::vec3 eye, const std::vector<glm::vec3>& targets,
               const std::vector<Engine::SceneObject*>& pieces);
    /// Shows everything it hid.
    void ShowAll();
    size_t Hidden() const noexcept { return _hidden.size(); }

private:
    std::vector<Engine::Weak<Engine::Renderer>> _hidden;
};

} // namespace Client::Activities::OrvaneMart
