#pragma once

#include "engine/scene/Component.h"

namespace Engine {
class TemplateReader;
}
namespace Engine::UI {
class RectTransform;
}

namespace Client::UiExtensions {

/// Each frame, sizes its rectangle like another one, plus padding, on the axes it matches; on
/// an axis where its own anchors stretch it fills its parent instead.
class ContentFitter : public Engine::Cloneable<ContentFitter, Engine::Component> {
public:
    Engine::Weak<Engine::UI::RectTransform> _transformToMatch;
    bool _matchHorizontal = true;
    float _horizontalPadding = 0;
    bool _matchVertical = true;
    float _verticalPadding = 0;

    void Fit();

protected:
    void Read(Engine::TemplateReader& reader) override;
    void Update() override { Fit(); }
    void RemapReferences(Engine::ReferenceRemap& remap) override;
};

} // namespace Client::UiExtensions
