/*
 * Brings the different things a film can be started from down to one film part and a display name.
 * A curriculum object is first narrowed to a growth-mindset document, whose animation name is then
 * looked up with Parse. An unknown name falls back to the first part with a warning, while an
 * object of the wrong kind throws.
 */
#include "activities/growthmindset/GMAnimationActivityData.h"
#include "activities/ActivityDataInterfaces.h"

#include "learning/ClassroomCurriculumObjects.h"

#include "engine/core/Diagnostics.h"
#include "engine/core/Enum.h"

namespace Client::Activities::GrowthMindset {

namespace {
const Classroom::Curriculum::CurriculumGrowthMindset&
AsGrowthMindset(const Engine::Ref<Orvane::Curriculum::Data::Objects::CurriculumObject>& object) {
    // The cast gives null both for another kind of object and for an empty reference, so both end
    // in the throw; the message says "nothing" for the empty one.
    auto* document = dynamic_cast<const Classroom::Curriculum::CurriculumGrowthMindset*>(object.Get());
    if (!document)
        throw Entities::ActivityLauncher::NotImplementedError(
            "The growth-mindset film plays from a growth-mindset document, not " +
            (object ? object->ToString() : std::string("nothing")));
    return *document;
}

GMAnimationType PartOf(const std::string& animationName) {
    if (auto type = GMAnimationActivityData::Parse(animationName))
        return *type;
    Engine::Diagnostics::Report(Engine::Severity::Warning, "GrowthMindset",
                                "No part of the film is named '" + animationName + "': the first part plays");
    return GMAnimationType::ThePowerOfYetPart1;
}
} // namespace

GMAnimationActivityData::GMAnimationActivityData(GMAnimationType type) : AnimationType(type) {
    DisplayName = Engine::EnumName(type);
}

GMAnimationActivityData::GMAnimationActivityData(const ElementList&) : GMAnimationActivityData() {}

GMAnimationActivityData::GMAnimationActivityData(
    const Engine::Ref<Orvane::Curriculum::Data::Objects::CurriculumObject>& object)
    : GMAnimationActivityData(AsGrowthMindset(object)) {}

// A document without an ID gives an empty string to the base class.
GMAnimationActivityData::GMAnimationActivityData(
    const Classroom::Curriculum::CurriculumGrowthMindset& document)
    : ActivityData(document.ID.Value() ? *document.ID.Value() : std::string()),
      AnimationType(PartOf(document.AnimationName)) {
    // The name is kept as written even if it is no part: a document named "Part9" shows "Part9"
    // but plays ThePowerOfYetPart1.
    DisplayName = document.AnimationName;
}

std::optional<GMAnimationType> GMAnimationActivityData::Parse(std::string_view animationName) {
    return Engine::TryParseEnum<GMAnimationType>(animationName);
}

// Games and loaders ask for its content by the names of its kind.
static_assert(IGrowthMindsetAnimation<GMAnimationActivityData>);

} // namespace Client::Activities::GrowthMindset
