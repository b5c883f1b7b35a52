#include "activities/mushroom/MushroomActivityData.h"
#include "activities/ActivityDataInterfaces.h"

#include "activities/ActivityConfiguration.h"

namespace Client::Activities::MushroomCollector {

using Orvane::Wrenfold::Shared::LearningCategory;

MushroomActivityData::MushroomActivityData(std::vector<WordElement> words)
    : WordListActivityData(std::move(words), "Mushroom") {
    if (Category() != LearningCategory::ReadUnderstandWord &&
        Category() != LearningCategory::ListenUnderstandWord)
        throw Entities::ActivityLauncher::NotImplementedError(
            "The mushroom race asks only for words to read or to hear, not " + Engine::EnumName(Category()));
}

// Games and loaders ask for its content by the names of its kind.
static_assert(IWordList<MushroomActivityData>);

} // namespace Client::Activities::MushroomCollector
