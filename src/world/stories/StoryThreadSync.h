#pragma once

#include "world/stories/StoryThread.h"

namespace Tech::Fernwick {
class IStoryThreadStore;
}

namespace Client::Stories {

/// Joins the story to the account's story-thread store: at world entry it restores the stored
/// states and starts the threads, and from then on hands every state change of a story point
/// to the store, which keeps one record per point and posts it for a signed-in account.
class StoryThreadSync : public Engine::Object {
public:
    /// Uses the registry of this world entry; the store is the account's, or a guest's.
    static void Initialize(Tech::Fernwick::IStoryThreadStore& store);
    /// The store of the account service in use, when one is started.
    static void Initialize();

private:
    void OnStateChanged(StoryPoint& point);

    Engine::Weak<Tech::Fernwick::IStoryThreadStore> _store;
};

} // namespace Client::Stories
