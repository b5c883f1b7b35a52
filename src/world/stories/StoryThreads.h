#pragma once

#include "world/stories/NPCDialogue.h"
#include "world/stories/StoryThread.h"

#include "GeneratedStoryThreads.h"

#include <map>

namespace Client::Stories {

/// The story threads of one entry into the world, and the story's events. A new registry is
/// made at each world entry; point states survive it only through the account's store.
class StoryThreads : public Engine::Object {
public:
    StoryThreads();

    static StoryThreads* Instance();
    /// A new registry, replacing any earlier one.
    static void Initialize();

    Engine::Event<StoryThread&> StoryThreadStarted;
    Engine::Event<StoryThread&> StoryThreadFinished;
    Engine::Event<StoryPoint&> StoryPointStateChanged;
    std::vector<Engine::Ref<StoryThread>> All;

    Generated::StartActivityStuTest& StartActivityStuTest() const { return *_story; }
    Generated::DefaultThreads& DefaultThreads() const { return *_defaults; }
    /// The thread the story begins with when nothing is current.
    StoryThread* DefaultStoryThread() const { return _story.Get(); }

    static void FireStoryThreadStarted(StoryThread& thread);
    static void FireStoryThreadFinished(StoryThread& thread);
    static void FireStoryPointStateChanged(StoryPoint& point);

private:
    Engine::Ref<Generated::StartActivityStuTest> _story;
    Engine::Ref<Generated::DefaultThreads> _defaults;
};

/// The greeting a character falls back on when it has nothing of its own to say, and a holder
/// of each character's everyday dialogues kept apart from the story's (empty until code adds).
class DefaultDialogue {
public:
    static constexpr const char* Generic = "Hello, [PlayerName].";
    static std::map<ActorNames, Dialogue::NPCDialogue>& All();
};

} // namespace Client::Stories
