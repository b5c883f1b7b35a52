#include "app/widgets/TextClickHandler.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/EventData.h"
#include "engine/ui/UIText.h"

namespace Client::UiExtensions {

void TextClickHandler::OnPointerClick(Engine::UI::PointerEventData& data) {
    auto* text = Owner().GetComponent<Engine::UI::UIText>();
    if (!text)
        return;
    const int link = text->FindIntersectingLink(data.Position, data.PressEventCamera());
    if (link >= 0)
        LinkClicked(link);
}

} // namespace Client::UiExtensions
