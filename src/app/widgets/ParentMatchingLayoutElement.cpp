/*
 * Copies the parent's real size into the minimum size of a layout element. LateUpdate watches the
 * parent and calls Match only when the size differs from the last one seen.
 */
#include "app/widgets/ParentMatchingLayoutElement.h"

#include "app/widgets/UiExtensions.h"

#include "engine/render/JsonFields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace Client::UiExtensions {

void ParentMatchingLayoutElement::Bind() {
    _layoutElement = Engine::Weak<Engine::UI::LayoutElement>(GetComponent<Engine::UI::LayoutElement>());
    auto* parent = GetTransform().Parent();
    _parent = Engine::Weak<Engine::UI::RectTransform>(dynamic_cast<Engine::UI::RectTransform*>(parent));
}

void ParentMatchingLayoutElement::LateUpdate() {
    // Binds again when the held parent is gone or the object has moved under another one.
    if (!_parent.Get() || &GetTransform().Parent()->Owner() != &_parent.Get()->Owner())
        Bind();
    auto* parent = _parent.Get();
    if (parent == nullptr)
        return;
    glm::vec2 size = GetRealSize(*parent);
    // A change to MatchWidth or MatchHeight alone does not get past this test; call Match to apply
    // it.
    if (_lastParentSize && *_lastParentSize == size)
        return;
    _lastParentSize = size;
    Match();
}

void ParentMatchingLayoutElement::Match() {
    // Match is public and may run before Awake has bound anything.
    if (!_layoutElement.Get() || !_parent.Get())
        Bind();
    auto* element = _layoutElement.Get();
    auto* parent = _parent.Get();
    if (element == nullptr || parent == nullptr)
        return;
    glm::vec2 size = GetRealSize(*parent);
    // An axis that is not matched keeps the minimum it has.
    if (MatchWidth)
        element->SetMinWidth(size.x);
    if (MatchHeight)
        element->SetMinHeight(size.y);
}

void ParentMatchingLayoutElement::Read(Engine::TemplateReader& reader) {
    MatchWidth = Engine::JsonFields::Bool(reader, "match-width", MatchWidth);
    MatchHeight = Engine::JsonFields::Bool(reader, "match-height", MatchHeight);
}

} // namespace Client::UiExtensions
