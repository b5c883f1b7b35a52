/*
 * Gives learning elements their identity, made of item and category without the points, and holds
 * the construction check and text form that typed and untyped elements share.
 */
#include "learning/LearningElement.h"

#include "engine/core/Enum.h"
#include "engine/core/Format.h"

namespace GameWorld::Learning::Core::Elements {

std::string ILearningElement::Key() const {
    return Engine::Format("{0}:{1}", ElementID().ToString(), static_cast<int32_t>(Category()));
}

bool ILearningElement::Equals(const ILearningElement* other) const {
    return other && ElementID() == other->ElementID() && Category() == other->Category();
}

LearningElementBase::LearningElementBase(Objects::ProgressionElementRef target, LearningCategory category,
                                         int32_t points)
    : _target(std::move(target)), _category(category), _mastery(points) {
    // The identity, name and masterable look-ups follow the target without testing it, so an empty
    // one is refused here.
    if (!_target)
        throw Engine::InvalidArgumentError("A learning element needs a target");
}

std::string LearningElementBase::Describe(std::string_view typePart) const {
    // A target reference without an object yields an empty description instead of being followed.
    const auto& object = _target.Object();
    return Engine::Format("LearningElement{0}: {1} | Category: {2} | Points {3}", std::string(typePart),
                          object ? object->ToString() : std::string(), Engine::EnumName(_category),
                          _mastery.Points);
}

} // namespace GameWorld::Learning::Core::Elements
