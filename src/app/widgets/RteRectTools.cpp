/*
 * Makes a canvas rectangle cover its parent, either one that exists or that of a fresh copy of a
 * template.
 */
#include "app/widgets/RteRectTools.h"

#include "engine/assets/AssetStore.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace Client {

void RteRectTools::SetFullScreen(Engine::UI::RectTransform& rect) {
    rect.SetAnchors(glm::vec2(0), glm::vec2(1));
    // With the anchors at the parent's corners, zero offsets put the edges on the parent's edges,
    // whatever its size.
    rect.SetOffsetMin(glm::vec2(0));
    rect.SetOffsetMax(glm::vec2(0));
    rect.Owner().GetTransform().SetLocalScale(glm::vec3(1));
    rect.Owner().GetTransform().SetLocalPosition(glm::vec3(0));
}

Engine::Ref<Engine::SceneObject> RteRectTools::CreateFullScreenGO(const Engine::TemplateAsset& mould,
                                                                  Engine::SceneObject& parent) {
    auto copy = Engine::SceneObject::Instantiate(mould.Root(), &parent);
    // A copy without a rectangle is still returned, just not stretched.
    if (auto* rect = copy->GetComponent<Engine::UI::RectTransform>())
        SetFullScreen(*rect);
    return copy;
}

} // namespace Client
