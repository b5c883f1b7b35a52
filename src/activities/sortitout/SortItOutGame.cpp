/*
 * Supplies what the registry needs to know of the game: its requirements, and a maker that turns a
 * lesson's data source into game data.
 */
#include "activities/sortitout/SortItOutGame.h"

#include "activities/RequirementCollection.h"

#include "teacher/curriculum/ClassroomActivity.h"
#include "teacher/curriculum/CurriculumLessonEntry.h"

namespace Client::Activities::DigitalActivities::SortItOut {

// The collection is empty, so nothing is demanded here.
Engine::Ref<Entities::ActivityLauncher::RequirementCollection> SortItOutGame::Requirements() {
    return Engine::New<Entities::ActivityLauncher::RequirementCollection>();
}

void SortItOutGame::RegisterDataMakers() {
    Classroom::Curriculum::ActivityDataMakers::Register(
        "SortItOutActivityData", [](const Engine::Ref<Engine::Object>& source, bool withRetriever) {
            auto sort = Engine::Cast<Orvane::Curriculum::Data::Objects::CurriculumSortItOut>(source);
            // A source of another kind yields a null reference instead of reaching the data
            // constructor, which would throw.
            return sort ? Engine::Ref<Engine::Object>(Engine::New<SortItOutActivityData>(
                              Engine::Ref<Orvane::Curriculum::Data::Objects::CurriculumObject>(sort),
                              withRetriever))
                        : Engine::Ref<Engine::Object>();
        });
}

} // namespace Client::Activities::DigitalActivities::SortItOut

WRENFOLD_GAME(sortitout, Client::Activities::DigitalActivities::SortItOut::SortItOutGame)
