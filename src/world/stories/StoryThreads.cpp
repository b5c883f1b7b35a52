/*
 * Holds the registry of story threads for the current world entry and relays story events through
 * it. Initialize must run before Instance returns anything but null.
 */
#include "world/stories/StoryThreads.h"

#include "engine/core/StaticReset.h"

namespace Client::Stories {

namespace {
Engine::Ref<StoryThreads>& Current() {
    static Engine::Ref<StoryThreads> current;
    return current;
}
} // namespace

StoryThreads::StoryThreads()
    : _story(Engine::New<Generated::StartActivityStuTest>()),
      _defaults(Engine::New<Generated::DefaultThreads>()) {
    // The order matters to searches that take the first match: the story thread precedes the
    // default dialogues.
    All = {_story, _defaults};
}

StoryThreads* StoryThreads::Instance() { return Current().Get(); }

void StoryThreads::Initialize() {
    // The reset empties the reference, after which Instance returns null again.
    Engine::StaticReset::Register("StoryThreads", [] { Current() = nullptr; });
    Current() = Engine::New<StoryThreads>();
}

// Without a registry the event is dropped, as in the two functions below.
void StoryThreads::FireStoryThreadStarted(StoryThread& thread) {
    if (auto* registry = Instance())
        registry->StoryThreadStarted.Raise(thread);
}

void StoryThreads::FireStoryThreadFinished(StoryThread& thread) {
    if (auto* registry = Instance())
        registry->StoryThreadFinished.Raise(thread);
}

void StoryThreads::FireStoryPointStateChanged(StoryPoint& point) {
    if (auto* registry = Instance())
        registry->StoryPointStateChanged.Raise(point);
}

std::map<ActorNames, Dialogue::NPCDialogue>& DefaultDialogue::All() {
    static std::map<ActorNames, Dialogue::NPCDialogue> all;
    return all;
}

} // namespace Client::Stories
