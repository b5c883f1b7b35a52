#pragma once

#include "engine/scene/Component.h"

#include <glm/vec2.hpp>

#include <optional>

namespace Engine {
class TemplateReader;
}
namespace Engine::UI {
class LayoutElement;
class RectTransform;
} // namespace Engine::UI

namespace Client::UiExtensions {

/// Gives the layout element of its object the real size of its parent as its minimum width
/// and height, whenever the parent's size changes.
class ParentMatchingLayoutElement : public Engine::Cloneable<ParentMatchingLayoutElement, Engine::Component> {
public:
    bool MatchWidth = false;
    bool MatchHeight = false;

    /// Applies the parent's real size now.
    void Match();

protected:
    void Read(Engine::TemplateReader& reader) override;
    void Awake() override { Bind(); }
    void LateUpdate() override;

private:
    void Bind();

    Engine::Weak<Engine::UI::LayoutElement> _layoutElement;
    Engine::Weak<Engine::UI::RectTransform> _parent;
    std::optional<glm::vec2> _lastParentSize;
};

} // namespace Client::UiExtensions
