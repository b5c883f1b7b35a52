#pragma once

#include "engine/scene/Component.h"

#include <string_view>

namespace Engine {
class Scene;
class Transform;
} // namespace Engine

namespace Client::EditorWorldData {

/// Marks the root object of an area's authored world data: the editor objects stand below it,
/// and an editor object without a parent object is put under it.
class WorldDataBehaviour : public Engine::Cloneable<WorldDataBehaviour, Engine::Component> {
public:
    /// The stored preference that remembers the instance number of the root found last; 0
    /// once none is found.
    static constexpr std::string_view WorldParentIdKey = "world_parent_id";

    /// The world-data root: the one found before while it stands, else the first active one
    /// in the loaded scenes; null when there is none.
    static WorldDataBehaviour* Instance();
    /// The root's transform; null without a root.
    static Engine::Transform* Transform();
    /// The loaded scenes at index 0 (the area) and 1 (the authoring scene over it); null when
    /// fewer are loaded.
    static Engine::Scene* AreaScene();
    static Engine::Scene* EditorScene();
    /// The root is authored with the scene; nothing makes it.
    static void CreateParent() {}
};

} // namespace Client::EditorWorldData
