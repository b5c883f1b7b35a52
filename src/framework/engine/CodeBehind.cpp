/*
 * Places a copy of the loader's tree, then restores preferences before setting up the interface;
 * both steps run after `_root` is assigned, so they can use Root().
 */
#include "framework/engine/CodeBehind.h"

#include "engine/core/Errors.h"

namespace Tech::Vexel::UICodeBehind {

void CodeBehind::Instantiate(Engine::SceneObject& parent, ICodeBehindLoader& loader) {
    Engine::Ref<Engine::SceneObject> tree = loader.LoadAsset(*this);
    if (!tree)
        throw Engine::InvalidOperationError("No interface tree for " + Title());
    _root = Engine::SceneObject::Instantiate(*tree, &parent);
    PostInstantiate();
}

void CodeBehind::PostInstantiate() {
    RestorePreferences();
    InitializeUI();
}

} // namespace Tech::Vexel::UICodeBehind
