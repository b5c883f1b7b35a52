/*
 * Drives story points through their states and announces the changes to the point's own listeners
 * and to the story registry. `Start` and `Finish` go through `ChangeState`, while `Initialize`
 * writes a state directly. A transient stands for the current run: it is created on start and
 * deleted on finish or on the next start. Dialogues add lookup of entries, and action points add a
 * routine that waits for the child and feeds progress until the target finishes them.
 */
#include "world/stories/StoryPoint.h"

#include "world/stories/DialogueManager.h"
#include "world/stories/DialogueNode.h"
#include "world/stories/StoryThread.h"
#include "world/stories/StoryThreads.h"

#include "framework/flow/Transient.h"
#include "framework/general/Assert.h"
#include "framework/scene/RuntimeScope.h"
#include "framework/scene/Scope.h"

#include "engine/core/Enum.h"
#include "engine/core/Errors.h"

#include <glm/geometric.hpp>

namespace Client::Stories {

using Tech::General::Assert;

StoryPoint::StoryPoint(std::optional<StoryThreadNames> threadName, Engine::Guid id)
    : StoryPointId(id), _threadName(threadName) {}

// Null as well while no registry exists, so callers must check the result even for a point that
// has a thread name.
StoryThread* StoryPoint::Thread() const {
    if (!_threadName || !StoryThreads::Instance())
        return nullptr;
    for (const auto& thread : StoryThreads::Instance()->All)
        if (thread->EnumName == *_threadName)
            return thread.Get();
    return nullptr;
}

void StoryPoint::Start() {
    Assert::True(_state == StoryState::NotStarted, "Attempted to start {0} which is already in the state {1}",
                 Name, Engine::EnumName(_state));
    // A point of the default-actor thread starts again and again: its previous run ends here.
    EndRunning();
    NewRunning();
    ChangeState(StoryState::Current);
    Started.Raise(*this);
}

void StoryPoint::Finish() {
    Assert::True(_state == StoryState::Current, "Attempted to finish {0} which is in the state {1}", Name,
                 Engine::EnumName(_state));
    // The order matters: listeners hear the new state and then Finished before the two per-run
    // events are cleared. The run's transient is still alive during those calls and ends last.
    ChangeState(StoryState::Finished);
    Finished.Raise();
    StateChanged.Clear();
    Progressed.Clear();
    EndRunning();
}

void StoryPoint::Initialize(StoryState state) {
    StoryState old = _state;
    _state = state;
    // Listeners of Progressed do hear this reset to 0, since the event is raised even if the value
    // was 0 before.
    SetProgress(0);
    StateChanged.Clear();
    if (state == StoryState::Current)
        NewRunning();
    else
        EndRunning();
    // The registry hears of real changes alone: restoring Finished over Finished stays silent,
    // while NotStarted to Current is announced.
    if (state != old)
        StoryThreads::FireStoryPointStateChanged(*this);
}

std::string StoryPoint::ToString() const {
    auto* thread = Thread();
    return (thread ? thread->Name : std::string()) + "." + Name;
}

void StoryPoint::SetProgress(int32_t value) {
    _progress = value;
    Progressed.Raise(value);
}

void StoryPoint::ChangeState(StoryState state) {
    // Points of the default-actor thread keep their state, so `Start` passes its check again next
    // time. No state event is raised for them, though `Start` still raises Started.
    if (auto* thread = Thread(); thread && thread->IsDefaultActorThread)
        return;
    _state = state;
    StateChanged.Raise(*this);
    SyncStateChanged.Raise(*this);
    StoryThreads::FireStoryPointStateChanged(*this);
}

void StoryPoint::NewRunning() { _running = Engine::New<Tech::Flow::Transient>(ShortName); }

void StoryPoint::EndRunning() {
    // `Running` hands out the transient, so it may have been deleted elsewhere already.
    if (_running && !_running->IsDeleted())
        _running->Delete();
    _running = nullptr;
}

DialogueSequence::DialogueSequence(std::optional<StoryThreadNames> threadName, const DialogueSequence& source)
    : StoryPoint(threadName, source.StoryPointId), Owner(source.Owner),
      RevertDefaultCameraOnDialogueFinished(source.RevertDefaultCameraOnDialogueFinished) {
    for (const auto& entry : source.Entries)
        Entries.push_back(std::make_shared<Dialogue::DialogueEntry>(*entry));
}

bool DialogueSequence::InProgress() const {
    auto* manager = Dialogue::DialogueManager::Instance();
    return manager && manager->Current() == this;
}

Dialogue::DialogueEntry* DialogueSequence::GetEntryById(int32_t id) const {
    // −1 means no link, so it is answered before the search and cannot match an entry that carries
    // that id. Among entries with equal ids the first one wins.
    if (id == -1)
        return nullptr;
    for (const auto& entry : Entries)
        if (entry->Id == id)
            return entry.get();
    return nullptr;
}

Dialogue::DialogueEntry* DialogueSequence::GetFirstEntry() const {
    for (const auto& entry : Entries)
        if (entry->StartEntry)
            return entry.get();
    return GetEntryById(0);
}

std::string DialogueSequence::ToString() const { return ShortName + " - " + Engine::EnumName(Owner); }

glm::vec3 StoryPoint::Location() const {
    return RuntimeObjectData ? RuntimeObjectData->Position() : glm::vec3(0);
}

void ActionPoint::Initialize(StoryState state) {
    StoryPoint::Initialize(state);
    SetProgress(0);
    // A placed object of another kind leaves this null, and `Radius` then falls back to its
    // default.
    _actionPoint = Engine::Ref<EditorWorldData::RuntimeObjectActionPoint>(
        dynamic_cast<EditorWorldData::RuntimeObjectActionPoint*>(RuntimeObjectData.Get()));
}

float ActionPoint::Radius() const {
    // A point started without being initialised still reads its placed object.
    const auto* place =
        _actionPoint
            ? _actionPoint.Get()
            : dynamic_cast<const EditorWorldData::RuntimeObjectActionPoint*>(RuntimeObjectData.Get());
    return place ? place->Radius : DefaultRadius;
}

void ActionPoint::Start() {
    StoryPoint::Start();
    // Without a runtime scope nothing waits for the child, and the point moves on through direct
    // `Advance` calls.
    if (auto* scope = Tech::Vexel::RuntimeScope::Get())
        scope->NewCoroutine(&ActionPoint::WaitForThePlayer, this);
}

Tech::Flow::Routine ActionPoint::WaitForThePlayer() {
    for (;;) {
        // Distance counts only within the same area, and the edge is included: with a radius of
        // 1.5, a child exactly 1.5 away has arrived. While the child's place is unknown, the
        // routine keeps waiting.
        if (auto where = PlayerWhereabouts::Get().Now();
            where && where->Area == Area && glm::length(where->Position - Location()) <= Radius()) {
            Advance(1);
            co_return;
        }
        co_yield nullptr;
    }
}

void ActionPoint::Advance(int32_t amount) {
    if (State() != StoryState::Current)
        throw Engine::InvalidOperationError("quest not started, can't advance");
    // Progress is not capped: at 2 of 3, advancing by 5 stores and announces 7, and then the point
    // finishes. With the default target of 0, any advance from 0 by zero or more finishes it.
    SetProgress(Progress() + amount);
    if (Progress() >= ProgressTarget)
        Finish();
}

std::string ActionPoint::ToString() const {
    return Name + " " + std::to_string(Progress()) + "/" + std::to_string(ProgressTarget);
}

} // namespace Client::Stories
