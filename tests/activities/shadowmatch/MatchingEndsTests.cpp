// What the matching games leave on their runs: they register nothing, and a board played
// through is completed with no result, or, for shape match up, neither completed nor scored.
#include "learning/LearningFixtures.h"

#include "activities/ActivityManager.h"
#include "activities/ActivitySequence.h"
#include "activities/GameConfiguration.h"
#include "activities/matchmaster/MatchMasterActivity.h"
#include "activities/matchmaster_letters/LetterMatchActivity.h"
#include "activities/matchmaster_numbers/NumberMatchActivity.h"
#include "activities/shadowmatch/ShadowMatchUpMainLoop.h"
#include "activities/shapematch/ShapeMatchUpActivity.h"
#include "activities/slicematch/SliceMatchUpActivity.h"

#include "learning/LearningElementCollection.h"

#include "framework/scene/Screen.h"

#include <gtest/gtest.h>

#include <functional>

using namespace LearningTests;
using namespace Client::Activities;
using namespace Client::Activities::DigitalActivities;
using Client::Entities::ActivityLauncher::ActivityBlueprint;

namespace {

// What one game should leave behind: Game labels a failed check, and Completed is the flag
// expected after Complete().
struct Ends {
    const char* Game;
    bool Completed;
};

/// Plays one board of the game's loop in a run with a registrar: a question answered wrong,
/// then right, a second right at once; and ends it.
template <class TGame>
ActivityEnd PlayedThrough(const std::vector<LearningElementRef>& words, int& registered) {
    auto configuration = New<GameConfiguration<TGame>>();
    auto data = configuration->CreateActivityData(words);
    auto sequence = New<ActivitySequence>(configuration, data);
    auto registrar = New<LearningElementResultRegistrar>(New<Results::DummyAdaptiveLearningDataStore>(),
                                                         false, New<LearningElementCollection>(words));
    // The counter belongs to the caller and is captured by reference, so it has to outlive the
    // run. The loop gets this same registrar through its blueprint, so a result it registers would
    // raise the count.
    registrar->OnResultRegistered.Add([&registered](const RegisteredResult&) { ++registered; });
    // The blueprint takes a bare pointer to the sequence, which is why the sequence is held here
    // and deleted only after the loop.
    auto loop = configuration->CreateActivity(ActivityBlueprint(data, sequence.Get(), nullptr, registrar));
    // The run uses words[0] and words[1], so the list needs at least two entries.
    loop->BeginQuestion(words[0]);
    loop->RecordAnswer(false);
    loop->RecordAnswer(true);
    loop->BeginQuestion(words[1]);
    loop->RecordAnswer(true);
    loop->Complete();
    // Both values are read before the loop is deleted, so the checks never have to touch a deleted
    // loop.
    const ActivityEnd end{loop->Completed, loop->Result};
    loop->Delete();
    sequence->Delete();
    return end;
}

} // namespace

// Six games go through the same steps with the same five words, so a difference in the outcome
// comes from the game itself. Shape match up is the one expected to leave Completed unset after
// Complete().
TEST(MatchingGames, RegisterNothingAndEndCompletedWithoutResultButShapeMatchUpWhichSetsNeither) {
    Tech::Vexel::ScreenManager::Initialize();
    ActivityManager::Initialize();
    std::vector<LearningElementRef> words;
    for (const char* id : {"w0", "w1", "w2", "w3", "w4"})
        words.push_back(New<LearningElement<CurriculumWord>>(Word(id), Read, 0));
    using Play = std::function<ActivityEnd(int&)>;
    // Each game is a separate instantiation of PlayedThrough; the lambdas bring them under one
    // signature so that a single loop can run them. They capture the word list by reference, so it
    // must stay in place until the last case has run.
    const std::vector<std::pair<Ends, Play>> cases = {
        {{"shadow match up", true},
         [&](int& r) { return PlayedThrough<ShadowMatchUp::ShadowMatchUpGame>(words, r); }},
        {{"match up slices", true},
         [&](int& r) { return PlayedThrough<SliceMatchUp::SliceMatchUpGame>(words, r); }},
        {{"shape match up", false},
         [&](int& r) { return PlayedThrough<ShapeMatchUp::ShapeMatchUpGame>(words, r); }},
        {{"match master", true},
         [&](int& r) { return PlayedThrough<MatchMaster::MatchMasterGame>(words, r); }},
        {{"letter match", true},
         [&](int& r) { return PlayedThrough<LetterMatch::LetterMatchGame>(words, r); }},
        {{"number match", true},
         [&](int& r) { return PlayedThrough<NumberMatch::NumberMatchGame>(words, r); }},
    };
    for (const auto& [expected, play] : cases) {
        // Starts at zero for each game, so a stray registration is blamed on the game that made
        // it.
        int registered = 0;
        const auto end = play(registered);
        EXPECT_EQ(registered, 0) << expected.Game;
        EXPECT_EQ(end.Completed, expected.Completed) << expected.Game;
        // Holds for the completed games as well: Completed being set does not imply a result.
        EXPECT_FALSE(end.Result) << expected.Game;
    }
    // Comes last, when every run has deleted its loop and its sequence.
    Engine::Object::FreePending();
}
