#pragma once

#include "world/stories/StoryPoint.h"

#include <map>

namespace Client::Stories {

/// An ordered list of story points played one after another: when one finishes, the thread
/// starts the next. Its state is derived from its points.
class StoryThread : public Engine::Object {
public:
    explicit StoryThread(Engine::Guid id) : StoryThreadId(id) {}

    const Engine::Guid StoryThreadId;
    std::vector<Engine::Ref<StoryPoint>> StoryPoints;
    StoryThreadNames EnumName{};
    std::string ShortName;
    std::string Name;
    /// The thread of each character's everyday dialogues: always current, its points never
    /// change state.
    bool IsDefaultActorThread = false;
    Engine::Event<> Finished;

    /// The first Current point; asking a default-actor thread is an error.
    StoryPoint* CurrentStoryPoint() const;
    StoryState State() const;

    /// Starts the thread, or resumes it at its Current point.
    void Start();
    /// Starts the next NotStarted point, or announces that the thread is finished.
    void MoveNext();
    /// Every point back to NotStarted, for replaying the thread.
    void Reset();
    std::string ToString() const override { return ShortName; }

    /// The registry's running threads that are not the default-actor thread.
    static std::vector<StoryThread*> GetActiveStoryThreads();
    /// The current story dialogue that the character owns, else its next default dialogue in
    /// turn; none when it has neither.
    static DialogueSequence* GetCurrentDialogueForActor(ActorNames actor);

private:
    /// The registry's first default-actor thread.
    static StoryThread* GetDefaultStoryThread();
    static DialogueSequence* GetDefaultDialogueSequence(ActorNames actor);
    void Follow(StoryPoint& point);

    /// Per character, which of its default dialogues comes next; never saved.
    std::map<ActorNames, int32_t> _currentDefaultDialogueIndex;
};

/// One saved point state, as the account's story-thread store keeps it.
struct SerializedStoryState {
    SerializedStoryState(Engine::Guid thread, Engine::Guid point, StoryState state)
        : State(state), StoryPointID(point), StoryThreadID(thread) {}
    StoryState State;
    Engine::Guid StoryPointID;
    Engine::Guid StoryThreadID;
};

/// Restores saved states at world entry and starts the threads that must run.
class StoryThreadStarter {
public:
    /// States naming threads or points that are not there are skipped.
    static void Start(const std::vector<Engine::Ref<StoryThread>>& threads,
                      const std::vector<SerializedStoryState>& states);

private:
    static void RestoreStates(const std::vector<Engine::Ref<StoryThread>>& threads,
                              const std::vector<SerializedStoryState>& states);
    /// The thread the story begins with when nothing is current.
    static StoryThread* DefaultStoryThread();
    /// Starts it unless it is finished.
    static void StartDefaultStoryThread();
};

} // namespace Client::Stories
