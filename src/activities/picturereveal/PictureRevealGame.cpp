/*
 * Supplies what the game's registration needs beyond its constants: the requirements for offering
 * it and the maker that turns a curriculum source into its data.
 */
#include "activities/picturereveal/PictureRevealGame.h"
#include "activities/SimpleWordListActivityConfiguration.h"

#include "activities/RequirementCollection.h"
#include "activities/Requirements.h"

#include "learning/ClassroomCurriculumObjects.h"
#include "teacher/curriculum/ClassroomActivity.h"
#include "teacher/curriculum/CurriculumLessonEntry.h"

namespace Client::Activities::Activities2D::PictureReveal {

Engine::Ref<Entities::ActivityLauncher::RequirementCollection> PictureRevealGame::Requirements() {
    return Entities::ActivityLauncher::ReadWordGameRequirements(MinimumLearningElements);
}

void PictureRevealGame::RegisterDataMakers() {
    // The name is the key the maker is registered under, so a change here must match whatever
    // looks it up.
    Classroom::Curriculum::ActivityDataMakers::Register(
        "PictureRevealActivityData", [](const Engine::Ref<Engine::Object>& source, bool withRetriever) {
            // A source of another type gives an empty reference instead of reaching the data
            // constructor, which would throw.
            auto reveal = Engine::Cast<Classroom::Curriculum::CurriculumPictureReveal>(source);
            return reveal ? Engine::Ref<Engine::Object>(Engine::New<PictureRevealActivityData>(
                                Engine::Ref<Orvane::Curriculum::Data::Objects::CurriculumObject>(reveal),
                                withRetriever))
                          : Engine::Ref<Engine::Object>();
        });
}

} // namespace Client::Activities::Activities2D::PictureReveal

// Stands outside the namespace, hence the fully qualified type.
WRENFOLD_GAME(picturereveal, Client::Activities::Activities2D::PictureReveal::PictureRevealGame)
