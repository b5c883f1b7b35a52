/*
 * Collects the child's answers in one process-wide state and derives the learnt words and the
 * elapsed minutes from it. Install hooks into each activity run before it starts, and each result
 * registered there arrives in Record. WordsLearnt merges these answers with the learning model's
 * own session results whenever it is called.
 */
#include "screens/parents/SessionReport.h"

#include "activities/ActivityManager.h"
#include "activities/ActivitySequence.h"
#include "learning/LearningElementResultRegistrar.h"
#include "learning/SessionProgressionTracker.h"

#include "engine/core/Clock.h"

#include <algorithm>

namespace Client::Screens::Parents {

namespace {
struct State {
    std::vector<SessionReport::Answer> Answers;
    // Time counts from the first use of the state, or from the last Clear. Clear leaves Installed
    // alone, so listening goes on without a second subscription.
    std::chrono::system_clock::time_point Since = Engine::Clock::UtcNow();
    bool Installed = false;
};
State& TheState() {
    static State state;
    return state;
}
} // namespace

void SessionReport::Install() {
    auto& s = TheState();
    // When the activity manager is not ready yet, Installed stays false, so a later call can still
    // succeed.
    if (s.Installed || !Activities::ActivityManager::IsInitialised())
        return;
    s.Installed = true;
    Activities::ActivityManager::Instance().ActivityPreStarted.Add([](Activities::ActivitySequence& run) {
        if (const auto& registrar = run.LearningElementTracker())
            registrar->OnResultRegistered.Add(
                [](const GameWorld::Learning::Core::Services::RegisteredResult& result) {
                    if (result.LearningElement)
                        Record(result.LearningElement->ElementName(), result.Success);
                });
    });
}

void SessionReport::Record(std::string word, bool success) {
    TheState().Answers.push_back({std::move(word), success});
}

void SessionReport::Clear() {
    TheState().Answers.clear();
    TheState().Since = Engine::Clock::UtcNow();
}

const std::vector<SessionReport::Answer>& SessionReport::Answers() { return TheState().Answers; }

std::vector<std::string> SessionReport::WordsLearnt() {
    std::vector<std::string> words;
    // What the learning model counted right in this stay in the world comes first.
    for (const auto& result : GameWorld::Learning::Core::SessionProgressionTracker::GetSessionResults()) {
        if (result.Result <= 0 || !result.LearningElement)
            continue;
        auto name = result.LearningElement->ElementName();
        // If the model has "cat" and the answers are "cat" right, "dog" wrong and "sun" right, the
        // result is "cat", "sun".
        if (!name.empty() && std::find(words.begin(), words.end(), name) == words.end())
            words.push_back(std::move(name));
    }
    for (const auto& answer : TheState().Answers)
        if (answer.Success && !answer.Word.empty() &&
            std::find(words.begin(), words.end(), answer.Word) == words.end())
            words.push_back(answer.Word);
    return words;
}

int SessionReport::Minutes() {
    auto elapsed = Engine::Clock::UtcNow() - TheState().Since;
    // The cast drops part minutes, so 119 seconds give 1. A clock set back would give a negative
    // span, which becomes 0.
    return std::max(0, static_cast<int>(std::chrono::duration_cast<std::chrono::minutes>(elapsed).count()));
}

} // namespace Client::Screens::Parents
