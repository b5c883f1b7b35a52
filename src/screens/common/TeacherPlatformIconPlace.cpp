/*
 * Centres a loading icon in the given container and puts an invisible, tap-catching image behind
 * the icon's own graphics.
 */
#include "screens/common/TeacherPlatformIconPlace.h"

#include "framework/engine/VectorTools.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Client::Screens::LoadingScreen {

void PlaceOnTeacherPlatform(Engine::SceneObject& icon, Engine::SceneObject& highlightsContainer) {
    icon.SetParent(&highlightsContainer, false);
    icon.GetTransform().SetLocalScale(glm::vec3(1));
    icon.GetTransform().SetLocalPosition(glm::vec3(0));
    auto blocker = Engine::SceneObject::Create("InputBlocker");
    auto& rect = blocker->AddComponent<Engine::UI::RectTransform>();
    rect.SetParent(&icon.GetTransform(), false);
    blocker->SetAsFirstSibling();
    blocker->SetLayer(icon.Layer());
    glm::vec2 canvasSize(0);
    // Looked up only after the blocker has its parent, as the canvas is found from its place in
    // the hierarchy; with none found the blocker is just 2 by 2.
    if (auto* canvas = Tech::Vexel::RteAnchorTools::GetCanvas(&rect))
        canvasSize = canvas->Size();
    rect.SetLocalScale(glm::vec3(1));
    rect.SetSizeDelta(canvasSize + glm::vec2(2));
    rect.SetLocalPosition(glm::vec3(0));
    auto& image = blocker->AddComponent<Engine::UI::Image>();
    image.SetColor(Engine::Color(0, 0, 0, 0));
    // Zero alpha hides the image, yet as a raycast target it still takes the taps.
    image.SetRaycastTarget(true);
}

} // namespace Client::Screens::LoadingScreen
