/*
 * Places a scene object and applies layer or renderer changes down its subtree. The cached layer
 * change hangs one restoring callback per object on a transient, so deleting that transient undoes
 * the whole change.
 */
#include "framework/engine/SceneNodeExtensions.h"

#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"

namespace Tech::Vexel {

void SceneNodeExtensions::SetPosition(Engine::SceneObject& object, const GeTransform& transform,
                                      bool withScale) {
    auto& t = object.GetTransform();
    t.SetPosition(transform.Position);
    t.SetRotation(transform.Rotation);
    if (withScale)
        t.SetLocalScale(transform.Scale);
}

std::string SceneNodeExtensions::GetHierarchyPath(const Engine::SceneObject* object) {
    return object ? object->HierarchyPath() : std::string();
}

void SceneNodeExtensions::SetLayerRecursively(Engine::SceneObject& object, int layer) {
    object.SetLayer(layer);
    for (const auto& child : object.Children())
        SetLayerRecursively(*child, layer);
}

namespace {
void SetAndRemember(Engine::SceneObject& object, int layer, Flow::Transient& trans) {
    // The former layer has to be read before the new one is set, as it is what the callback puts
    // back.
    int previous = object.Layer();
    object.SetLayer(layer);
    // The weak handle lets an object be destroyed before the transient ends; its callback then
    // does nothing.
    trans.Deleted.Add([weak = Engine::Weak<Engine::SceneObject>(&object), previous](Flow::Transient&) {
        if (auto* o = weak.Get(); Engine::Exists(o))
            o->SetLayer(previous);
    });
    for (const auto& child : object.Children())
        SetAndRemember(*child, layer, trans);
}
} // namespace

Engine::Ref<Flow::Transient>
SceneNodeExtensions::SetLayerRecursivelyWithCache(Engine::SceneObject& object, int layer,
                                                  Engine::Ref<Flow::Transient> trans) {
    if (!trans)
        trans = Engine::New<Flow::Transient>("transient");
    SetAndRemember(object, layer, *trans);
    return trans;
}

// Sets the given state and records no former one, so false followed by true also enables renderers
// that were disabled beforehand.
void SceneNodeExtensions::ToggleRenderers(Engine::SceneObject& object, bool enabled) {
    for (auto* renderer : object.GetComponentsInChildren<Engine::Renderer>())
        renderer->SetEnabled(enabled);
}

} // namespace Tech::Vexel
