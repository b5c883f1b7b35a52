/*
 * Plays the points of a story thread in order and restores saved progress at world entry. No
 * position is stored: the current point and the thread's state are worked out from the points' own
 * states on each call. Start resumes or begins a thread, and each followed point's Finished event
 * leads back to MoveNext until no unstarted point is left. The default-actor thread stands outside
 * this flow and only supplies dialogues, which characters fall back on when no running thread has
 * one for them.
 */
#include "world/stories/StoryThread.h"

#include "world/stories/StoryThreads.h"

#include "engine/core/Errors.h"

#include <unordered_map>

namespace Client::Stories {

StoryPoint* StoryThread::CurrentStoryPoint() const {
    if (IsDefaultActorThread)
        throw Engine::Error("Tried to access CurrentStoryPoint in a Default Actor Thread, this should only "
                            "be called on non-default StoryThreads");
    for (const auto& point : StoryPoints)
        if (point->State() == StoryState::Current)
            return point.Get();
    return nullptr;
}

// The default-actor test comes first because CurrentStoryPoint throws for such a thread. With no
// Current point, a thread of Finished, NotStarted counts as NotStarted, and one without points
// counts as Finished.
StoryState StoryThread::State() const {
    if (IsDefaultActorThread || CurrentStoryPoint())
        return StoryState::Current;
    for (const auto& point : StoryPoints)
        if (point->State() != StoryState::Finished)
            return StoryState::NotStarted;
    return StoryState::Finished;
}

void StoryThread::Follow(StoryPoint& point) {
    // Removing first keeps a single subscription when a point is followed again, so one finish
    // advances the thread once.
    point.Finished.Remove(this, &StoryThread::MoveNext);
    point.Finished.Add(this, &StoryThread::MoveNext);
}

void StoryThread::Start() {
    StoryThreads::FireStoryThreadStarted(*this);
    if (StoryPoint* current = CurrentStoryPoint()) {
        // Points ahead of the current one are forced to Finished, otherwise MoveNext, which
        // searches from the front, would go back to them.
        for (const auto& point : StoryPoints) {
            if (point.Get() == current)
                break;
            point->Initialize(StoryState::Finished);
        }
        Follow(*current);
        return;
    }
    MoveNext();
}

void StoryThread::MoveNext() {
    for (const auto& point : StoryPoints) {
        if (point->State() == StoryState::NotStarted) {
            // Following comes before starting, so a point that finishes during its own Start still
            // moves the thread on.
            Follow(*point);
            point->Start();
            return;
        }
    }
    StoryThreads::FireStoryThreadFinished(*this);
    Finished.Raise();
}

void StoryThread::Reset() {
    for (const auto& point : StoryPoints)
        point->Initialize(StoryState::NotStarted);
}

std::vector<StoryThread*> StoryThread::GetActiveStoryThreads() {
    std::vector<StoryThread*> active;
    if (auto* registry = StoryThreads::Instance())
        for (const auto& thread : registry->All)
            if (!thread->IsDefaultActorThread && thread->State() == StoryState::Current)
                active.push_back(thread.Get());
    return active;
}

DialogueSequence* StoryThread::GetCurrentDialogueForActor(ActorNames actor) {
    // A running story wins over everyday talk; among several threads, registry order decides.
    for (auto* thread : GetActiveStoryThreads())
        if (auto* sequence = dynamic_cast<DialogueSequence*>(thread->CurrentStoryPoint()))
            if (sequence->Owner == actor)
                return sequence;
    return GetDefaultDialogueSequence(actor);
}

StoryThread* StoryThread::GetDefaultStoryThread() {
    if (auto* registry = StoryThreads::Instance())
        for (const auto& thread : registry->All)
            if (thread->IsDefaultActorThread)
                return thread.Get();
    return nullptr;
}

DialogueSequence* StoryThread::GetDefaultDialogueSequence(ActorNames actor) {
    StoryThread* defaults = GetDefaultStoryThread();
    if (!defaults)
        return nullptr;
    std::vector<DialogueSequence*> owned;
    for (const auto& point : defaults->StoryPoints)
        if (auto* sequence = dynamic_cast<DialogueSequence*>(point.Get());
            sequence && sequence->Owner == actor)
            owned.push_back(sequence);
    if (owned.empty())
        return nullptr;
    // A character's first request creates index 0. With three owned sequences, successive calls
    // give 0, 1, 2, 0, so merely asking uses up a turn.
    int32_t& index = defaults->_currentDefaultDialogueIndex[actor];
    int32_t given = index % int32_t(owned.size());
    index = (given + 1) % int32_t(owned.size());
    return owned[size_t(given)];
}

void StoryThreadStarter::Start(const std::vector<Engine::Ref<StoryThread>>& threads,
                               const std::vector<SerializedStoryState>& states) {
    RestoreStates(threads, states);
    // The running threads are collected before any is started, so the effects of one start cannot
    // change which threads get resumed.
    std::vector<StoryThread*> current;
    for (const auto& thread : threads)
        if (!thread->IsDefaultActorThread && thread->State() == StoryState::Current)
            current.push_back(thread.Get());
    for (auto* thread : current)
        thread->Start();
    if (current.empty())
        StartDefaultStoryThread();
}

StoryThread* StoryThreadStarter::DefaultStoryThread() {
    auto* registry = StoryThreads::Instance();
    return registry ? registry->DefaultStoryThread() : nullptr;
}

void StoryThreadStarter::StartDefaultStoryThread() {
    if (StoryThread* story = DefaultStoryThread(); story && story->State() != StoryState::Finished)
        story->Start();
}

void StoryThreadStarter::RestoreStates(const std::vector<Engine::Ref<StoryThread>>& threads,
                                       const std::vector<SerializedStoryState>& states) {
    std::unordered_map<Engine::Guid, StoryThread*> byId;
    for (const auto& thread : threads)
        byId.emplace(thread->StoryThreadId, thread.Get());
    // A record for the third point as Current also marks the first two Finished. Records apply in
    // list order, so a later one can overwrite what an earlier one set.
    for (const auto& state : states) {
        if (state.State == StoryState::NotStarted)
            continue;
        auto found = byId.find(state.StoryThreadID);
        if (found == byId.end())
            continue;
        auto& points = found->second->StoryPoints;
        size_t at = 0;
        while (at < points.size() && points[at]->StoryPointId != state.StoryPointID)
            ++at;
        if (at == points.size())
            continue;
        try {
            // The named point goes first: if it rejects the state with an exception, the points
            // before it stay untouched.
            points[at]->Initialize(state.State);
            for (size_t before = 0; before < at; ++before)
                points[before]->Initialize(StoryState::Finished);
        } catch (const std::exception&) {
            // A state that cannot be applied is skipped, like one naming a missing point.
        }
    }
}

} // namespace Client::Stories
