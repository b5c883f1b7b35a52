/*
 * Turns a lesson's goodbye song into a run of the nursery rhyme activity. The registered maker
 * converts the curriculum's song into this game's data; at launch the activity swaps that data for
 * rhyme data with one fixed rhyme id and passes the rest of the blueprint on, so the playing
 * itself is left to the base class.
 */
#include "activities/byebyesong/ByeByeSongGame.h"
#include "activities/ActivityDataInterfaces.h"

#include "activities/RequirementCollection.h"
#include "learning/ClassroomCurriculumObjects.h"
#include "teacher/curriculum/ClassroomActivity.h"
#include "teacher/curriculum/CurriculumLessonEntry.h"

namespace Client::Activities::ByeByeSong {

// A song whose ID holds no value gets an empty string as its id, because the value is a pointer
// that may be null.
ByeByeSongActivityData::ByeByeSongActivityData(const Classroom::Curriculum::CurriculumByeByeSong& song)
    : ActivityData(song.ID.Value() ? *song.ID.Value() : std::string()), SongType(song.SongType) {}

Engine::Ref<NurseryRhyme::NurseryRhymeActivityData>
ByeByeSongActivity::RhymeData(const Activities::ActivityData* launching) {
    Classroom::Curriculum::CurriculumNurseryRhyme rhyme;
    rhyme.NurseryRhymeId = ByeByeRhyme;
    // With no launching data or an empty name, DisplayName stays as the rhyme was built. The icon
    // has no such check and is copied even when it is empty.
    if (launching && !launching->DisplayName.empty())
        rhyme.DisplayName = launching->DisplayName;
    auto data = Engine::New<NurseryRhyme::NurseryRhymeActivityData>(rhyme);
    if (launching)
        data->Icon = launching->Icon;
    return data;
}

// RhymeData is static, so it can run here before the base is built.
ByeByeSongActivity::ByeByeSongActivity(const ActivityBlueprint& blueprint)
    : NurseryRhymeActivity(ActivityBlueprint(RhymeData(blueprint.ActivityData.Get()),
                                             blueprint.ActivitySequence, blueprint.ActivityVariationExecutor,
                                             blueprint.LearningElementRegistrar)) {}

Engine::Ref<Entities::ActivityLauncher::RequirementCollection> ByeByeSongGame::Requirements() {
    auto requirements = Engine::New<Entities::ActivityLauncher::RequirementCollection>();
    requirements->MinimumLearningElements = 0;
    requirements->NonLearningElementActivity = true;
    return requirements;
}

void ByeByeSongGame::RegisterDataMakers() {
    Classroom::Curriculum::ActivityDataMakers::Register(
        "ByeByeSongActivityData", [](const Engine::Ref<Engine::Object>& source, bool) {
            // A source of another kind casts to null and gives an empty reference instead of data.
            auto song = Engine::Cast<Classroom::Curriculum::CurriculumByeByeSong>(source);
            return song ? Engine::Ref<Engine::Object>(Engine::New<ByeByeSongActivityData>(*song))
                        : Engine::Ref<Engine::Object>();
        });
}

// Games and loaders ask for its content by the names of its kind.
static_assert(IByeByeSongType<ByeByeSongActivityData>);

} // namespace Client::Activities::ByeByeSong

WRENFOLD_GAME(byebyesong, Client::Activities::ByeByeSong::ByeByeSongGame)
