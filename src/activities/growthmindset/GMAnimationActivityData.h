#pragma once

#include "activities/ActivityConfiguration.h"
#include "activities/ActivityData.h"

#include "curriculum/objects/CurriculumObjects.h"

#include <boost/describe/enum.hpp>

#include <optional>
#include <string_view>

namespace Client::Classroom::Curriculum {
class CurriculumGrowthMindset;
}

namespace Client::Activities::GrowthMindset {

/// The parts of the film, by the names the curriculum's documents give them.
enum class GMAnimationType { ThePowerOfYetPart1 = 0, ThePowerOfYetPart2 = 1 };
BOOST_DESCRIBE_ENUM(GMAnimationType, ThePowerOfYetPart1, ThePowerOfYetPart2)

/// Which part of the film to play.
class GMAnimationActivityData : public ActivityData {
public:
    using ElementList = Entities::ActivityLauncher::TypedActivityConfiguration<
        Orvane::Curriculum::Data::Objects::CurriculumWord>::ElementList;

    explicit GMAnimationActivityData(GMAnimationType type = GMAnimationType::ThePowerOfYetPart1);
    /// Content the learning model chose plays no part: the film starts at its first part.
    explicit GMAnimationActivityData(const ElementList&);
    /// A growth-mindset document (a lesson's); anything else is refused with NotImplementedError.
    explicit GMAnimationActivityData(
        const Engine::Ref<Orvane::Curriculum::Data::Objects::CurriculumObject>& object);
    /// The document's animation name is the part and the display name; a name that is no part
    /// is logged and the first part plays.
    explicit GMAnimationActivityData(const Classroom::Curriculum::CurriculumGrowthMindset& document);

    /// The part a name gives; none for a name that is no part.
    static std::optional<GMAnimationType> Parse(std::string_view animationName);

    GMAnimationType AnimationType = GMAnimationType::ThePowerOfYetPart1;
};

} // namespace Client::Activities::GrowthMindset
