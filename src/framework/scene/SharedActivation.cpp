/*
 * Keeps the list of owners that want an object shown in a component on the object itself, added at
 * the first wish, and sets the object's active state by whether that list is empty.
 */
#include "framework/scene/SharedActivation.h"

#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace Tech::Vexel {

void SharedActivation::Want(Engine::SceneObject& object, const void* owner, bool wanted) {
    auto* shared = object.GetComponent<SharedActivation>();
    if (!shared)
        shared = &object.AddComponent<SharedActivation>();
    auto& owners = shared->_owners;
    const auto at = std::find(owners.begin(), owners.end(), owner);
    // Each owner is listed once at most, so one unwanted call undoes any number of wanted ones.
    if (wanted && at == owners.end())
        owners.push_back(owner);
    else if (!wanted && at != owners.end())
        owners.erase(at);
    object.SetActive(!owners.empty());
}

void SharedActivation::Clear(Engine::SceneObject& object) {
    if (auto* shared = object.GetComponent<SharedActivation>())
        shared->_owners.clear();
    object.SetActive(false);
}

} // namespace Tech::Vexel
