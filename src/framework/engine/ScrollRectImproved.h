#pragma once

#include "engine/ui/ScrollRect.h"

namespace Engine::UI {
class LayoutGroup;
}

namespace Orvane::VexelUI {

/// A scroll view that can keep its content between its starting place and the content's
/// height, so it is dragged neither above the start nor past its end.
class ScrollRectImproved : public Engine::Cloneable<ScrollRectImproved, Engine::UI::ScrollRect> {
public:
    bool ClampToContentHeight = false;

    /// Makes the kind known to templates as "ScrollRectImproved".
    static void RegisterKind();

protected:
    void Awake() override;
    void Read(Engine::TemplateReader& reader) override;
    glm::vec2 ClampContentPosition(glm::vec2 position) const override;

private:
    float GetContentHeight() const;

    glm::vec2 _initialPosition{0};
    Engine::Weak<Engine::UI::LayoutGroup> _layoutGroup;
};

} // namespace Orvane::VexelUI
