#pragma once

#include "framework/flow/Coroutine.h"

#include "engine/scene/Component.h"

namespace Engine::UI {
class RectTransform;
}

namespace Client::UiExtensions {

/// Slides a label that is wider than its mask to the left and back, pausing at each end, so a
/// long name can be read in a narrow box.
class ScrollingPreview : public Engine::Cloneable<ScrollingPreview, Engine::Component> {
public:
    static constexpr int PauseMs = 3000;
    /// Canvas units a second.
    static constexpr float Speed = 20;

    Engine::Weak<Engine::UI::RectTransform> _maskingRect;
    float _rightSidePadding = 4;

    bool IsScrolling() const { return _scrollCoro && !_scrollCoro->IsDeleted(); }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void RemapReferences(Engine::ReferenceRemap& remap) override;
    void Read(Engine::TemplateReader& reader) override;

private:
    Tech::Flow::Routine Scroll();
    void ResetPosition();

    Engine::Weak<Engine::UI::RectTransform> _rect;
    Engine::Ref<Tech::Flow::Coroutine> _scrollCoro;
};

} // namespace Client::UiExtensions
