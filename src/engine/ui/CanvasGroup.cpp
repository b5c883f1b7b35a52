/*
 * Folds the groups on an object and its ancestors into one state each time it is asked, so nothing
 * is cached that a new parent or a switched-off group could make stale.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/scene/SceneObject.h"

namespace Engine::UI {

void CanvasGroup::SetAlpha(float alpha) {
    if (alpha == _alpha)
        return;
    _alpha = alpha;
}

void CanvasGroup::SetInteractable(bool value) { _interactable = value; }

void CanvasGroup::SetBlocksRaycasts(bool value) { _blocksRaycasts = value; }

void CanvasGroup::SetIgnoreParentGroups(bool value) { _ignoreParentGroups = value; }

CanvasGroup::State CanvasGroup::For(const SceneObject& object) {
    State state;
    for (const SceneObject* at = &object; at; at = at->Parent()) {
        bool stop = false;
        for (auto* group : at->GetComponents<CanvasGroup>()) {
            if (!group->IsActiveAndEnabled())
                continue;
            state.Alpha *= group->_alpha;
            state.Interactable = state.Interactable && group->_interactable;
            state.BlocksRaycasts = state.BlocksRaycasts && group->_blocksRaycasts;
            // The object's remaining groups still count after one that ignores its parents. With
            // alpha 0.5 on a child and 0.8 on its parent the result is 0.4, or 0.5 if the child's
            // group ignores parents.
            stop = stop || group->_ignoreParentGroups;
        }
        if (stop)
            break;
    }
    return state;
}

} // namespace Engine::UI
