/*
 * Shows a spinner, and an optional overlay with it, while something loads. Initialize places the
 * node, hidden, either on the teacher platform's container or on the shared canvas.
 * RefreshVisibility then copies LoadingIcon's current state to node and overlay, and Disable hides
 * both. Both objects are held weakly, so each use checks that they still exist.
 */
#include "screens/common/LoadingIconSimpleSpinner.h"

#include "screens/common/TeacherPlatformIconPlace.h"

#include "assets/Screens.h"

#include "framework/scene/GameCanvas.h"
#include "framework/scene/SharedActivation.h"

#include "engine/scene/SceneObject.h"

namespace Client::Screens::LoadingScreen {

Tech::Vexel::Assets::AssetKey LoadingIconSimpleSpinner::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(Client::Assets::Screens::Popups::LoadingSpinner::LoadingSpinner);
}

void LoadingIconSimpleSpinner::Initialize(Engine::SceneObject& instance) {
    Initialize(instance, nullptr, nullptr);
}

void LoadingIconSimpleSpinner::Initialize(Engine::SceneObject& instance,
                                          Engine::SceneObject* teacherPlatformHighlights,
                                          Engine::SceneObject* overlay) {
    _sceneNode = Engine::Weak<Engine::SceneObject>(&instance);
    // Stays hidden until RefreshVisibility finds the loading icon wanted.
    instance.SetActive(false);
    _overlay = Engine::Weak<Engine::SceneObject>(overlay);
    if (teacherPlatformHighlights) {
        PlaceOnTeacherPlatform(instance, *teacherPlatformHighlights);
        // PlaceOnTeacherPlatform has already set parent, scale and position, so the canvas
        // placement below must not run.
        return;
    }
    if (Tech::Vexel::GameCanvas::IsInitialized())
        Tech::Vexel::GameCanvas::ParentToCanvas(instance.GetTransform(), false, false);
    instance.GetTransform().SetLocalScale(glm::vec3(1));
    instance.GetTransform().SetLocalPosition(glm::vec3(0));
}

void LoadingIconSimpleSpinner::ShowOverlay(bool shown) {
    // The overlay may stand under a popup too: the spinner gives up only its own wish for it.
    if (auto* overlay = _overlay.Get())
        Tech::Vexel::SharedActivation::Want(*overlay, this, shown);
}

void LoadingIconSimpleSpinner::RefreshVisibility() {
    const bool visible = Tech::Vexel::LoadingIcon::CurrentlyVisible();
    if (auto* node = _sceneNode.Get()) {
        node->SetActive(visible);
        // Moved last among its siblings at each showing, so it draws over whatever joined the same
        // parent since.
        if (visible)
            node->SetAsLastSibling();
    }
    ShowOverlay(visible);
}

void LoadingIconSimpleSpinner::Disable() {
    if (auto* node = _sceneNode.Get())
        node->SetActive(false);
    ShowOverlay(false);
}

void LoadingIconSimpleSpinner::Delete() {
    // The weak reference is empty once the node is gone, and then there is nothing to destroy.
    if (auto* node = _sceneNode.Get())
        Engine::SceneObject::Destroy(*node);
}

} // namespace Client::Screens::LoadingScreen
