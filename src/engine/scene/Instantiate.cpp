/*
 * Copies object hierarchies in separate steps. Copy builds a detached tree and records which copy
 * stands for which original, Remap passes that record to each copied component, and Place hangs
 * the tree in a scene without waking it. Both Instantiate forms call RefreshActive last, so Awake
 * meets remapped references and the final pose.
 */
#include "engine/core/Errors.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TemplateReader.h"
#include "engine/scene/Transform.h"

namespace Engine {

/// Copies a hierarchy detached from every scene, so that nothing wakes before the references
/// among the copies have been remapped.
class TemplateCopier {
public:
    static Ref<SceneObject> Place(const SceneObject& original, SceneObject* parent);

    Ref<SceneObject> Copy(const SceneObject& original) {
        Ref<SceneObject> copy = SceneObject::CreateDetached(original.Name());
        copy->_tag = original._tag;
        copy->_layer = original._layer;
        copy->_activeSelf = original._activeSelf;
        _remap._map[&original] = copy.Get();

        Ref<Transform> transform = Clone(*original._transform);
        Detail_ComponentAccess::SetOwner(*transform, copy.Get());
        // Drops whatever the new object came with; the loop below rebuilds the list in the
        // original's order.
        copy->_components.clear();
        copy->_transform = transform;
        _remap._map[original._transform.Get()] = transform.Get();
        for (const auto& component : original._components) {
            if (component.Get() == original._transform.Get()) {
                // The transform was cloned above. Pushing that same copy here keeps its place in
                // the order and avoids a second transform.
                copy->_components.push_back(transform);
                continue;
            }
            // A component awaiting destruction is left out and gets no entry in the map, so Map
            // returns the original for it.
            if (component->IsDestroyed())
                continue;
            Ref<Component> cloned = Clone(*component);
            Detail_ComponentAccess::SetOwner(*cloned, copy.Get());
            copy->_components.push_back(cloned);
            _remap._map[component.Get()] = cloned.Get();
            _copies.push_back(cloned);
        }
        _copies.push_back(transform);
        for (const auto& child : original._children) {
            if (child->IsDestroyed())
                continue;
            Ref<SceneObject> childCopy = Copy(*child);
            childCopy->_parent = Weak<SceneObject>(copy.Get());
            copy->_children.push_back(childCopy);
        }
        return copy;
    }

    // Must run after the whole tree is copied, because a component may refer to an object that is
    // copied later than itself.
    void Remap() {
        for (auto& component : _copies)
            Detail_ComponentAccess::Remap(*component, _remap);
    }

private:
    ReferenceRemap _remap;
    std::vector<Ref<Component>> _copies;
};

// Something outside the copied tree has no entry and maps to itself.
Engine::Object* ReferenceRemap::Map(Engine::Object* original) const {
    auto it = _map.find(original);
    return it == _map.end() ? original : it->second;
}

namespace {

// Sets the scene on an object and its descendants. The assignment is passed in, so this free
// function needs no access to the scene field.
void AssignScene(SceneObject& object, Scene* scene, void (*assign)(SceneObject&, Scene*)) {
    assign(object, scene);
    for (auto& child : object.Children())
        AssignScene(*child, scene, assign);
}

} // namespace

/// Copies `original` and hangs the copy, still asleep, under `parent` or the active scene.
Ref<SceneObject> TemplateCopier::Place(const SceneObject& original, SceneObject* parent) {
    if (original.IsDestroyed())
        throw InvalidOperationError("Cannot copy the destroyed object " + original.Name());
    if (parent && parent->IsDestroyed())
        throw InvalidOperationError("Cannot place a copy under the destroyed object " + parent->Name());
    TemplateCopier copier;
    Ref<SceneObject> copy = copier.Copy(original);
    // Only the top object is renamed: "Door" with a child "Knob" becomes "Door(Clone)" with a
    // child "Knob".
    copy->_name = original._name + "(Clone)";
    copier.Remap();
    Scene* scene;
    if (parent) {
        copy->_parent = Weak<SceneObject>(parent);
        parent->_children.push_back(copy);
        // This may be null for a parent outside every scene. The copy's components then stay
        // asleep, as SceneIsLive refuses a null scene.
        scene = parent->GetScene();
    } else {
        scene = &SceneManager::ActiveScene();
        scene->AddRoot(copy);
    }
    AssignScene(*copy, scene, [](SceneObject& o, Scene* s) { o._scene = Weak<Scene>(s); });
    copy->_transform->Invalidate();
    return copy;
}

Ref<SceneObject> SceneObject::Instantiate(const SceneObject& original, SceneObject* parent,
                                          bool worldPositionStays) {
    glm::vec3 position = original.GetTransform().Position();
    glm::quat rotation = original.GetTransform().Rotation();
    Ref<SceneObject> copy = TemplateCopier::Place(original, parent);
    if (worldPositionStays)
        copy->_transform->SetPositionAndRotation(position, rotation);
    copy->RefreshActive(true);
    return copy;
}

Ref<SceneObject> SceneObject::Instantiate(const SceneObject& original, glm::vec3 position, glm::quat rotation,
                                          SceneObject* parent) {
    Ref<SceneObject> copy = TemplateCopier::Place(original, parent);
    copy->_transform->SetPositionAndRotation(position, rotation);
    copy->RefreshActive(true);
    return copy;
}

} // namespace Engine
