#pragma once

namespace Engine {
class Scene;
class SceneObject;
} // namespace Engine

namespace Tech::Vexel {

class Scope;

/// Which scope a scene object goes with, for what is made on the object's behalf (its
/// timeline's sounds, say) and must go when the object's owner goes.
class ScopeOwnership {
public:
    /// The active scope that destroys the object with itself: the one whose wrapper's object or
    /// parent object is the object or its nearest ancestor, or else the one that unloads the
    /// scene it is in. None for an object that no scope owns.
    static Scope* Of(const Engine::SceneObject& sceneNode);
    /// The scene goes with the scope (one it loaded for itself), until the scope goes.
    static void AddScene(Scope& scope, const Engine::Scene& scene);
};

} // namespace Tech::Vexel
