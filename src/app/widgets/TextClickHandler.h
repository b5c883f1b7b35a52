#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/ui/EventHandlers.h"

namespace Client::UiExtensions {

/// Reports a tap on a link of the text on its object, by the link's position among the text's
/// links (0 for the first). It only raises its event: a link is never opened.
class TextClickHandler : public Engine::Cloneable<TextClickHandler, Engine::Component>,
                         public Engine::UI::IPointerClickHandler {
public:
    Engine::Event<int> LinkClicked;
    void OnPointerClick(Engine::UI::PointerEventData& data) override;
};

} // namespace Client::UiExtensions
