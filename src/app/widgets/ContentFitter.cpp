/*
 * Copies another rectangle's size, plus padding, onto its own, again on every Update. Fit works on
 * local copies of the anchors and size delta and writes them back together, so an axis that is not
 * matched keeps its values.
 */
#include "app/widgets/ContentFitter.h"

#include "engine/render/JsonFields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplateReader.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace Client::UiExtensions {

void ContentFitter::Fit() {
    auto* target = _transformToMatch.Get();
    auto* own = dynamic_cast<Engine::UI::RectTransform*>(&GetTransform());
    if (target == nullptr || own == nullptr)
        return;
    glm::vec2 min = own->AnchorMin(), max = own->AnchorMax(), delta = own->SizeDelta();
    const bool match[2] = {_matchHorizontal, _matchVertical};
    const float padding[2] = {_horizontalPadding, _verticalPadding};
    for (int axis = 0; axis < 2; ++axis) {
        if (!match[axis])
            continue;
        // Where the anchors coincide, the size delta is the size itself: a target 120 wide with
        // padding 10 gives 130. A stretched target's size delta is only relative to its parent, so
        // its real rectangle is measured instead.
        if (min[axis] == max[axis]) {
            bool targetFixed = target->AnchorMin()[axis] == target->AnchorMax()[axis];
            delta[axis] =
                (targetFixed ? target->SizeDelta()[axis] : target->GetRect().Size()[axis]) + padding[axis];
        } else {
            // With anchors at 0 and 1, a zero delta means exactly the parent's size; target and
            // padding play no part.
            min[axis] = 0;
            max[axis] = 1;
            delta[axis] = 0;
        }
    }
    own->SetAnchors(min, max);
    own->SetSizeDelta(delta);
}

void ContentFitter::RemapReferences(Engine::ReferenceRemap& remap) { remap(_transformToMatch); }

void ContentFitter::Read(Engine::TemplateReader& reader) {
    using namespace Engine::JsonFields;
    reader.Reference("match", _transformToMatch);
    _matchHorizontal = Bool(reader, "horizontal", _matchHorizontal);
    _horizontalPadding = Float(reader, "horizontal-padding", _horizontalPadding);
    _matchVertical = Bool(reader, "vertical", _matchVertical);
    _verticalPadding = Float(reader, "vertical-padding", _verticalPadding);
}

} // namespace Client::UiExtensions
