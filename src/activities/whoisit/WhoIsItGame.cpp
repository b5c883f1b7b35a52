/*
 * Turns a who-is-it curriculum object into activity data and ties the game to the registry. A
 * source of the wrong kind is met in two ways: the constructors throw NotImplementedError, while
 * the registered data maker returns an empty reference for its caller to test.
 */
#include "activities/whoisit/WhoIsItGame.h"

#include "activities/RequirementCollection.h"

#include "teacher/curriculum/ClassroomActivity.h"
#include "teacher/curriculum/CurriculumLessonEntry.h"

#include "engine/core/Enum.h"

namespace Client::Activities::Activities2D::WhoIsIt {

using Entities::ActivityLauncher::NotImplementedError;
using Orvane::Curriculum::Data::Objects::CurriculumWhoIsIt;

namespace {
constexpr const char* DisplayNameOfGame = "Who Is It?";

// Throws instead of returning null, so the constructor that delegates through it never goes on
// with an empty game.
Engine::Ref<CurriculumWhoIsIt>
GameOf(const Engine::Ref<Orvane::Curriculum::Data::Objects::CurriculumObject>& object) {
    auto game = Engine::Cast<CurriculumWhoIsIt>(object);
    if (!game)
        throw NotImplementedError("ActivityType=" + Engine::EnumName(WhoIsItGame::Type));
    return game;
}
} // namespace

WhoIsItActivityData::WhoIsItActivityData(Engine::Ref<CurriculumWhoIsIt> game) : WhoIsItData(std::move(game)) {
    DisplayName = DisplayNameOfGame;
    // Reads the member, since the parameter has been moved from. An empty game is accepted here
    // and leaves the source document id unset.
    if (WhoIsItData)
        SourceCurriculumDocumentId = WhoIsItData->ID.ToString();
}

WhoIsItActivityData::WhoIsItActivityData(
    const Engine::Ref<Orvane::Curriculum::Data::Objects::CurriculumObject>& object)
    : WhoIsItActivityData(GameOf(object)) {}

WhoIsItActivityData::WhoIsItActivityData(const ElementList&) {
    throw NotImplementedError("ActivityType=" + Engine::EnumName(WhoIsItGame::Type));
}

Engine::Ref<Entities::ActivityLauncher::RequirementCollection> WhoIsItGame::Requirements() {
    auto requirements = Engine::New<Entities::ActivityLauncher::RequirementCollection>();
    // The flag goes with a minimum of 0: the characters come from the data source, not from chosen
    // learning elements.
    requirements->NonLearningElementActivity = true;
    requirements->MinimumLearningElements = MinimumLearningElements;
    return requirements;
}

void WhoIsItGame::RegisterDataMakers() {
    Classroom::Curriculum::ActivityDataMakers::Register(
        "WhoIsItActivityData", [](const Engine::Ref<Engine::Object>& source, bool) {
            auto game = Engine::Cast<CurriculumWhoIsIt>(source);
            return game ? Engine::Ref<Engine::Object>(Engine::New<WhoIsItActivityData>(game))
                        : Engine::Ref<Engine::Object>();
        });
}

} // namespace Client::Activities::Activities2D::WhoIsIt

WRENFOLD_GAME(whoisit, Client::Activities::Activities2D::WhoIsIt::WhoIsItGame)
