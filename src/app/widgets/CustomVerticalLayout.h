#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/Layout.h"

#include <vector>

namespace Engine {
class TemplateReader;
}
namespace Engine::UI {
class RectTransform;
}

namespace Assets::Scripts {

/// Stacks the active children from top to bottom so that together they fill the height
/// exactly: all get the same whole-unit height and the leftover goes one screen pixel at a time
/// to the first ones. Spacing and padding are in screen pixels. Lays out on waking and then
/// every frame.
class CustomVerticalLayout : public Engine::Cloneable<CustomVerticalLayout, Engine::Component> {
public:
    float Spacing = 0;
    Engine::UI::RectOffset Padding;
    float ElementHeight = 0;
    float TotalHeight = 0;
    std::vector<float> FinalHeights = std::vector<float>(20, 0.0f);

    /// Lays the children out now.
    void Layout();

protected:
    void Read(Engine::TemplateReader& reader) override;
    void Awake() override;
    void Update() override { Layout(); }

private:
    Engine::Weak<Engine::UI::RectTransform> _rectTransform;
};

} // namespace Assets::Scripts
