#pragma once

#include "engine/scene/Component.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <vector>

namespace Engine {
class TemplateReader;
}
namespace Engine::UI {
class RectTransform;
}

namespace Client::UiExtensions {

/// A node of a nested flow layout: a container of the nodes on its direct children, an element
/// of the node on its parent, or both. The outermost container lays out the whole tree each
/// frame, in rows (horizontal) or columns (vertical), hiding what passes its row limit.
class LayoutGroupElement : public Engine::Cloneable<LayoutGroupElement, Engine::Component> {
public:
    enum class LayoutType : int32_t { Horizontal = 0, Vertical = 1 };

    LayoutGroupElement() = default;
    LayoutGroupElement(const LayoutGroupElement& other);

    int Order() const { return _order; }
    glm::vec2 Spacing() const { return _spacing; }
    /// Left (x), top (y), right (z), bottom (w).
    glm::vec4 Padding() const { return _padding; }
    glm::vec2 RelativePosition{0, 0};
    bool IsElementActive = true;
    glm::vec2 Position() const;
    glm::vec2 Size() const;
    bool hasChildren() const { return !_elements.empty(); }
    bool isRootConttainer() const { return !_isSubContainer && hasChildren(); }
    const std::vector<Engine::Weak<LayoutGroupElement>>& Elements() const { return _elements; }

    void SetElementActive(bool isActive);
    /// Leaves the parent container and destroys the node's object.
    void DestroySelf();
    LayoutGroupElement* FindFirstElement() const;
    LayoutGroupElement* FindLastElement() const;
    /// Inserts before the first node of a greater order; equal orders keep their joining order.
    void AddChildElement(LayoutGroupElement* child);
    void RemoveChildElement(LayoutGroupElement* child);
    /// Joins the node on the parent object again.
    void SetDirty();
    /// Lays out this node's tree now, as the outermost container does each frame.
    void LayOut();

    // Template settings.
    int _order = 0;
    bool _setToParentWidth = false;
    LayoutType _layoutType = LayoutType::Horizontal;
    glm::vec4 _padding{0};
    glm::vec2 _spacing{0};
    Engine::Weak<Engine::UI::RectTransform> _ContainerToResize;
    int _maxNumRows = 1000;
    Engine::Weak<Engine::SceneObject> _root;
    bool _isContainer = false;

protected:
    void Read(Engine::TemplateReader& reader) override;
    void Start() override { JoinParent(); }
    void Update() override;
    void OnDestroy() override;
    void RemapReferences(Engine::ReferenceRemap& remap) override;

private:
    Engine::UI::RectTransform* Rect() const;
    void JoinParent();
    void UpdateDisplay(float parentWidth);
    void SetGroupSize(glm::vec2 size);
    void ApplyPositions();

    std::vector<Engine::Weak<LayoutGroupElement>> _elements;
    Engine::Weak<LayoutGroupElement> _parentContainer;
    glm::vec2 _groupSize{0};
    bool _isSubContainer = true;
};

} // namespace Client::UiExtensions
