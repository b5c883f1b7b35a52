#pragma once

#include <string>

namespace Engine {
class SceneObject;
}

namespace Client::EditorWorldData {

/// A reference to an object of a loaded scene by its persistent identifier
/// (8-4-4-4-12 lower-case hexadecimal digits).
struct SceneObjectReference {
    std::string Id;

    bool IsSet() const noexcept { return !Id.empty(); }
    /// The object carrying the identifier in the loaded scenes, or null.
    Engine::SceneObject* Resolve() const;
};

} // namespace Client::EditorWorldData
