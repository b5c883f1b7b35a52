#pragma once

#include "StoryThreadNames.h"
#include "world/data/ActorNames.h"

#include "world/data/AreaNames.h"
#include "world/data/RuntimeObjects.h"

#include "services/models/Enums.h"

#include "engine/core/Event.h"
#include "engine/core/Guid.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include "framework/flow/Routine.h"
#include "framework/flow/Transient.h"
#include "framework/general/Seam.h"

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Client::Dialogue {
class DialogueEntry;
}

namespace Client::Stories {

using StoryState = Orvane::Wrenfold::Shared::StoryState;
class StoryThread;

/// One step of a story thread. Its state changes only through `Start`, `Finish` and
/// `Initialize`, and each change is announced so that it can be saved and followed.
class StoryPoint : public Engine::Object {
public:
    const Engine::Guid StoryPointId;
    Areas::AreaNames Area = Areas::AreaNames::Undefined;
    std::string Name;
    std::string ShortName;
    /// The placed object that locates the point; none for dialogues.
    Engine::Ref<EditorWorldData::RuntimeObject> RuntimeObjectData;

    Engine::Event<StoryPoint&> StateChanged;
    /// Never cleared by the point: the account's story synchronisation listens here.
    Engine::Event<StoryPoint&> SyncStateChanged;
    Engine::Event<int32_t> Progressed;
    Engine::Event<StoryPoint&> Started;
    /// Never cleared by the point: the owning thread listens here.
    Engine::Event<> Finished;

    StoryState State() const noexcept { return _state; }
    std::optional<StoryThreadNames> ThreadName() const noexcept { return _threadName; }
    /// The registry's thread of that name; looked up on every call, none without a name.
    StoryThread* Thread() const;
    Tech::Flow::Transient* Running() const { return _running.Get(); }

    virtual void Start();
    void Finish();
    /// Sets the state without the point's own events; restoring saved states uses it.
    virtual void Initialize(StoryState state);
    std::string ToString() const override;

protected:
    StoryPoint(std::optional<StoryThreadNames> threadName, Engine::Guid id);
    /// Where the placed object stands; the origin without one.
    glm::vec3 Location() const;
    int32_t Progress() const noexcept { return _progress; }
    void SetProgress(int32_t value);

private:
    void ChangeState(StoryState state);
    void NewRunning();
    void EndRunning();

    StoryState _state = StoryState::NotStarted;
    Engine::Ref<Tech::Flow::Transient> _running;
    std::optional<StoryThreadNames> _threadName;
    int32_t _progress = 0;
};

/// A story point that is one dialogue; free-standing dialogues use it too, with no thread.
class DialogueSequence : public StoryPoint {
public:
    DialogueSequence(std::optional<StoryThreadNames> threadName, Engine::Guid id)
        : StoryPoint(threadName, id) {}
    /// The id, owner, camera flag and copies of the entries; names and participants stay empty.
    DialogueSequence(std::optional<StoryThreadNames> threadName, const DialogueSequence& source);

    std::vector<std::shared_ptr<Dialogue::DialogueEntry>> Entries;
    ActorNames Owner = ActorNames::Mole;
    std::optional<std::set<ActorNames>> Participants;
    bool RevertDefaultCameraOnDialogueFinished = true;

    /// True while the dialogue manager plays this sequence.
    bool InProgress() const;
    Dialogue::DialogueEntry* GetEntryById(int32_t id) const;
    /// The first entry flagged as the start, else the entry with id 0.
    Dialogue::DialogueEntry* GetFirstEntry() const;
    std::string ToString() const override;
};

/// Where the child is: the area it is in and its position.
struct Whereabouts {
    Areas::AreaNames Area = Areas::AreaNames::Undefined;
    glm::vec3 Position{0};
};

/// Where the child is, which the world's runtime installs; the null form, before the world,
/// knows of no child.
class PlayerWhereabouts : public Tech::General::Seam<PlayerWhereabouts> {
public:
    virtual std::optional<Whereabouts> Now() { return std::nullopt; }
};

/// A story point that finishes once its progress reaches the target.
class ActionPoint : public StoryPoint {
public:
    ActionPoint(StoryThreadNames threadName, Engine::Guid id) : StoryPoint(threadName, id) {}

    std::string Description;
    int32_t ProgressTarget = 0;

    /// The routines waiting for the child to come are the runtime scope's.
    /// How near counts as reached when the placed object gives no radius.
    static constexpr float DefaultRadius = 1.5f;

    /// Becomes Current and waits, in the runtime's scope, for the child to come within reach
    /// in the point's area; that advances it by one.
    void Start() override;
    void Initialize(StoryState state) override;
    void Advance(int32_t amount);
    float Radius() const;
    std::string ToString() const override;

private:
    Tech::Flow::Routine WaitForThePlayer();
    Engine::Ref<EditorWorldData::RuntimeObjectActionPoint> _actionPoint;
};

} // namespace Client::Stories
