/*
 * Arranges a tree of nodes in wrapping rows or columns. Nodes register with the container on their
 * parent object at Start, and the outermost container's Update runs the layout in two passes.
 * UpdateDisplay goes down the tree, sizing children before placing them, and stores each place in
 * RelativePosition; ApplyPositions then writes the places to the rectangles. Containers hold their
 * children weakly, so loops over them skip nodes that are gone.
 */
#include "app/widgets/LayoutGroupElement.h"

#include "engine/render/JsonFields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplateReader.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Client::UiExtensions {

// The children, the parent link and the layout results are left out: a copy joins its own parent
// at Start, and copied links would tie it to the original's tree.
LayoutGroupElement::LayoutGroupElement(const LayoutGroupElement& other)
    : Cloneable(other), _order(other._order), _setToParentWidth(other._setToParentWidth),
      _layoutType(other._layoutType), _padding(other._padding), _spacing(other._spacing),
      _ContainerToResize(other._ContainerToResize), _maxNumRows(other._maxNumRows), _root(other._root),
      _isContainer(other._isContainer) {}

// Null when the node has no owner or its transform is not a rectangle; callers treat that as
// nothing to lay out.
Engine::UI::RectTransform* LayoutGroupElement::Rect() const {
    return OwnerOrNull() ? dynamic_cast<Engine::UI::RectTransform*>(&GetTransform()) : nullptr;
}

glm::vec2 LayoutGroupElement::Position() const { return Rect() ? Rect()->AnchoredPosition() : glm::vec2(0); }

glm::vec2 LayoutGroupElement::Size() const { return Rect() ? Rect()->SizeDelta() : glm::vec2(0); }

void LayoutGroupElement::JoinParent() {
    Engine::Transform* parent = GetTransform().Parent();
    auto* container = parent ? parent->Owner().GetComponent<LayoutGroupElement>() : nullptr;
    _parentContainer = Engine::Weak<LayoutGroupElement>(container);
    if (container != nullptr)
        container->AddChildElement(this);
}

void LayoutGroupElement::SetDirty() { JoinParent(); }

void LayoutGroupElement::AddChildElement(LayoutGroupElement* child) {
    if (child == nullptr)
        return;
    // Joining twice is harmless, but a node already held keeps its place even if its order has
    // changed.
    for (const auto& held : _elements)
        if (held.Get() == child)
            return;
    // With orders 1, 2, 2 held, a new 1 goes in at index 1 and a new 2 at the end.
    auto at = std::find_if(_elements.begin(), _elements.end(), [child](const auto& held) {
        return held.Get() && held.Get()->_order > child->_order;
    });
    _elements.insert(at, Engine::Weak<LayoutGroupElement>(child));
}

void LayoutGroupElement::RemoveChildElement(LayoutGroupElement* child) {
    std::erase_if(_elements, [child](const auto& held) { return held.Get() == child; });
}

LayoutGroupElement* LayoutGroupElement::FindFirstElement() const {
    return _elements.empty() ? nullptr : _elements.front().Get();
}

LayoutGroupElement* LayoutGroupElement::FindLastElement() const {
    return _elements.empty() ? nullptr : _elements.back().Get();
}

void LayoutGroupElement::DestroySelf() {
    // OnDestroy repeats this removal, which then finds nothing to erase.
    if (auto* parent = _parentContainer.Get())
        parent->RemoveChildElement(this);
    Engine::SceneObject::Destroy(Owner());
}

void LayoutGroupElement::OnDestroy() {
    if (auto* parent = _parentContainer.Get())
        parent->RemoveChildElement(this);
}

void LayoutGroupElement::SetElementActive(bool isActive) {
    if (auto* root = _root.Get())
        root->SetActive(isActive);
    if (_isSubContainer && hasChildren())
        for (const auto& element : _elements)
            if (auto* child = element.Get())
                child->SetElementActive(isActive);
    // UpdateDisplay compares against this flag, not the state of _root, so a change made directly
    // to _root goes unnoticed there.
    IsElementActive = isActive;
}

void LayoutGroupElement::Update() {
    auto* rect = Rect();
    if (rect == nullptr)
        return;
    // Pivot and anchors all sit at the top left, so a position counts right and down (negative y)
    // from the parent's corner, and the size delta is the actual size.
    rect->SetPivot({0, 1});
    rect->SetAnchors({0, 1}, {0, 1});
    if (!GetTransform().Parent() || !_parentContainer.Get())
        _isSubContainer = false;
    if (_isSubContainer || !hasChildren())
        return;
    LayOut();
}

void LayoutGroupElement::LayOut() {
    RelativePosition = {0, 0};
    UpdateDisplay(Rect() ? Rect()->SizeDelta().x : 0);
    ApplyPositions();
}

void LayoutGroupElement::UpdateDisplay(float parentWidth) {
    auto* rect = Rect();
    if (rect == nullptr)
        return;
    if (_setToParentWidth)
        rect->SetSizeDelta({parentWidth, rect->SizeDelta().y});
    const bool horizontal = _layoutType == LayoutType::Horizontal;
    const float left = _padding.x, top = _padding.y, right = _padding.z, bottom = _padding.w;
    // Taken after the parent's width is applied. Wrapping tests only the axis that SetGroupSize
    // leaves alone, so the group's own growth does not move the limit.
    glm::vec2 own = rect->SizeDelta();
    glm::vec2 pos{0, 0}, largest{0, 0}, totals{0, 0};
    int k = 0;
    bool first = true;
    LayoutGroupElement* last = nullptr;
    for (const auto& element : _elements) {
        LayoutGroupElement* child = element.Get();
        if (child == nullptr)
            continue;
        // The child must settle its size first, since the placing below depends on it.
        child->UpdateDisplay(own.x - (left + right));
        glm::vec2 size = child->Size();
        // With width 300, side paddings 10, spacing 5 and children 100 wide, places start at x =
        // 10 and 115; a third at 220 would end at 320, past 290, so it wraps. In a column pos.y is
        // negative, so size.y - pos.y is the depth of the child's lower edge.
        bool fits = horizontal ? !(pos.x + size.x > own.x - right) : !(size.y - pos.y > own.y - bottom);
        // The first child never wraps, so one too large for the group does not leave an empty row
        // before it.
        bool newRow = !first && !fits;
        if (newRow) {
            ++k;
            totals += largest;
            // Restarts beyond the finished rows; the padding is added below. With rows 40 high,
            // spacing 5 and top padding 10, the second row lies at y = -40 - 5 - 10 = -55.
            pos = horizontal ? glm::vec2(0, -totals.y - _spacing.y * float(k))
                             : glm::vec2(totals.x + _spacing.x * float(k), 0);
            largest = {0, 0};
        }
        if (first || newRow) {
            pos.x += left;
            pos.y -= top;
        }
        first = false;
        child->RelativePosition = pos;
        float placedX = pos.x;
        largest = glm::max(largest, size);
        if (horizontal)
            pos.x += size.x + _spacing.x;
        else
            pos.y -= size.y + _spacing.y;
        // Rows count from 0, so a limit of 2 shows rows 0 and 1. Hidden children are still placed
        // and still count towards the size.
        bool hide = k >= _maxNumRows || placedX < 0;
        if (hide && child->IsElementActive)
            child->SetElementActive(false);
        else if (!hide && !child->IsElementActive)
            child->SetElementActive(true);
        last = child;
    }
    float totalHeight = 0;
    if (hasChildren()) {
        float totalWidth = totals.x + largest.x + left + right;
        // The last row is not in totals yet, so largest is added. Two rows of 40, spacing 5 and
        // paddings of 10 make 105.
        totalHeight = totals.y + largest.y + top + bottom;
        if (horizontal)
            totalHeight += _spacing.y * float(k);
        else
            totalWidth += _spacing.x * float(k);
        SetGroupSize({totalWidth, totalHeight});
    } else if (_isSubContainer && _isContainer) {
        // An empty nested container collapses along its growing axis, while a plain leaf keeps its
        // own size.
        SetGroupSize({0, 0});
    }
    if (auto* resize = _ContainerToResize.Get()) {
        // Leaves room for one more child as high as the last: 105 + 40 = 145.
        float height = last ? totalHeight + std::fabs(last->Size().y) : 0;
        resize->SetSizeDelta({resize->SizeDelta().x, height});
    }
}

void LayoutGroupElement::SetGroupSize(glm::vec2 size) {
    auto* rect = Rect();
    glm::vec2 current = rect ? rect->SizeDelta() : glm::vec2(0);
    // Rows keep their width and grow in height; columns keep their height and grow in width.
    _groupSize =
        _layoutType == LayoutType::Horizontal ? glm::vec2(current.x, size.y) : glm::vec2(size.x, current.y);
    if (rect && (_isSubContainer || hasChildren()))
        rect->SetSizeDelta(_groupSize);
}

void LayoutGroupElement::ApplyPositions() {
    if (auto* rect = Rect())
        rect->SetAnchoredPosition(RelativePosition);
    for (const auto& element : _elements)
        if (auto* child = element.Get())
            child->ApplyPositions();
}

void LayoutGroupElement::Read(Engine::TemplateReader& reader) {
    using namespace Engine::JsonFields;
    _order = Int(reader, "order", _order);
    _setToParentWidth = Bool(reader, "parent-width", _setToParentWidth);
    _layoutType =
        Choice(reader, "layout", {{"horizontal", LayoutType::Horizontal}, {"vertical", LayoutType::Vertical}},
               _layoutType);
    _padding = Vec4(reader, "padding", _padding);
    _spacing = Vec2(reader, "spacing", _spacing);
    _maxNumRows = Int(reader, "max-rows", _maxNumRows);
    _isContainer = Bool(reader, "container", _isContainer);
    reader.Reference("resize", _ContainerToResize);
    reader.Reference("root", _root);
}

void LayoutGroupElement::RemapReferences(Engine::ReferenceRemap& remap) {
    // The links between nodes need no remapping, as Start builds them.
    remap(_ContainerToResize);
    remap(_root);
}

} // namespace Client::UiExtensions
