/*
 * Ties the game to the registry and to lesson entries: it asks for an empty set of requirements
 * and registers, by name, a maker that wraps a lesson's source in the activity's data.
 */
#include "activities/thatsodd/ThatsOddGame.h"

#include "activities/RequirementCollection.h"

#include "teacher/curriculum/ClassroomActivity.h"
#include "teacher/curriculum/CurriculumLessonEntry.h"

namespace Client::Activities::DigitalActivities::ThatsOdd {

Engine::Ref<Entities::ActivityLauncher::RequirementCollection> ThatsOddGame::Requirements() {
    return Engine::New<Entities::ActivityLauncher::RequirementCollection>();
}

void ThatsOddGame::RegisterDataMakers() {
    Classroom::Curriculum::ActivityDataMakers::Register(
        "ThatsOddActivityData", [](const Engine::Ref<Engine::Object>& source, bool) {
            auto odd = Engine::Cast<Orvane::Curriculum::Data::Objects::CurriculumThatsOdd>(source);
            // A source of another kind yields a null Ref, so the data's throwing constructor is
            // never reached from here.
            return odd ? Engine::Ref<Engine::Object>(Engine::New<ThatsOddActivityData>(
                             Engine::Ref<Orvane::Curriculum::Data::Objects::CurriculumObject>(odd)))
                       : Engine::Ref<Engine::Object>();
        });
}

} // namespace Client::Activities::DigitalActivities::ThatsOdd

WRENFOLD_GAME(thatsodd, Client::Activities::DigitalActivities::ThatsOdd::ThatsOddGame)
