#pragma once

#include "activities/ActivityData.h"
#include "curriculum/CurriculumEnums.h"
#include "services/models/Enums.h"

#include "engine/core/Object.h"

#include <optional>
#include <string_view>

namespace Client::Entities::ActivityLauncher {
class ActivityConfiguration;
}
namespace Client::Teacher {
class ClassroomActivity;
}

namespace Client::Activities {

class ActivitySequence;
class ActivityVariationExecutor;

/// Reads the curriculum's asset map, loads the built-in collections and builds the learning
/// model when start-up has not yet done so, so that a game can be started before the world is.
void EnsureCurriculumAndModel();

/// The first lesson entry of the built-in courses that plays the type, in a course whose name
/// begins with `course`, and in its `level`th level alone (from 1) when one is given; none when
/// no lesson holds it. The lessons are the classroom edition's.
Engine::Ref<Teacher::ClassroomActivity> FirstLessonEntry(Orvane::Curriculum::Data::VexelActivityType type,
                                                         std::string_view course = {},
                                                         std::optional<size_t> level = std::nullopt);

/// Content the learning model would choose for a launcher of the type, else the first loaded
/// curriculum document the configuration can make data from, else (for a game whose data only
/// a lesson gives, a live book's address) the data of the first lesson entry that plays it;
/// empty when nothing fits. A
/// category asked for (a reading game rather than a listening one) keeps what does not teach
/// in that way out. `fromLesson` asks for a lesson's data source alone, as a lesson entry
/// gives it, without the learning model's choice. `atLeast` asks the learning model for that
/// many elements when it is more than the type's minimum.
Engine::Ref<ActivityData> FittingData(const Entities::ActivityLauncher::ActivityConfiguration& configuration,
                                      std::optional<Orvane::Wrenfold::Shared::LearningCategory> category = {},
                                      bool fromLesson = false, int32_t atLeast = 0);

/// A run of the configuration over the data, started as a launcher starts one: at home the
/// learning model hears its results; a classroom run is made ready at once, as when the
/// teacher taps.
Engine::Ref<ActivitySequence>
StartRun(const Engine::Ref<Entities::ActivityLauncher::ActivityConfiguration>& configuration,
         const Engine::Ref<ActivityData>& data, const Engine::Ref<ActivityVariationExecutor>& executor,
         bool classroom);

} // namespace Client::Activities
