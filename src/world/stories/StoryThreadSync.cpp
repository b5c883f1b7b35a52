/*
 * Links the story registry to a store of saved point states. Initialize needs an existing
 * registry; it copies the stored records, subscribes to the points and only then starts the
 * threads, after which OnStateChanged passes changes on to the store.
 */
#include "world/stories/StoryThreadSync.h"

#include "world/stories/StoryThreads.h"

#include "services/accounts/Fernwick.h"
#include "services/accounts/FernwickService.h"
#include "services/accounts/WorldStores.h"

#include "engine/core/StaticReset.h"

namespace Client::Stories {

namespace {
Engine::Ref<StoryThreadSync>& TheSync() {
    static Engine::Ref<StoryThreadSync> sync;
    return sync;
}
} // namespace

void StoryThreadSync::Initialize(Tech::Fernwick::IStoryThreadStore& store) {
    // The reset drops the one static reference to the sync object.
    Engine::StaticReset::Register("StoryThreadSync", [] { TheSync() = nullptr; });
    auto* registry = StoryThreads::Instance();
    if (!registry)
        throw Engine::InvalidOperationError("The story threads are made before their states are restored");
    TheSync() = Engine::New<StoryThreadSync>();
    StoryThreadSync& sync = *TheSync();
    sync._store = &store;

    // The records are converted into a separate list before anything starts, so restoring works
    // from a fixed set.
    std::vector<SerializedStoryState> states;
    for (const auto& record : store.StoryThreads())
        states.emplace_back(record.StoryThreadId, record.StoryPointId, record.State);
    for (const auto& thread : registry->All) {
        if (thread->IsDefaultActorThread)
            continue;
        // Subscribing before the threads start lets the changes made by starting reach the store
        // too. Points of the default-actor thread are left out and so produce no records.
        for (const auto& point : thread->StoryPoints) {
            point->SyncStateChanged.Remove(&sync, &StoryThreadSync::OnStateChanged);
            point->SyncStateChanged.Add(&sync, &StoryThreadSync::OnStateChanged);
        }
    }
    StoryThreadStarter::Start(registry->All, states);
}

void StoryThreadSync::Initialize() {
    auto* world = Tech::Fernwick::Fernwick::WorldService();
    if (!world || !world->StoryThreads)
        throw Engine::InvalidOperationError("The story is restored from the account, which is not started");
    Initialize(*world->StoryThreads);
}

void StoryThreadSync::OnStateChanged(StoryPoint& point) {
    // The store is held weakly; once it is gone, or for a point without a thread, the change is
    // dropped silently.
    auto* store = _store.Get();
    auto* thread = point.Thread();
    if (!store || !thread)
        return;
    Tech::Fernwick::World::StoryThread record;
    record.StoryThreadId = thread->StoryThreadId;
    record.StoryPointId = point.StoryPointId;
    record.State = point.State();
    store->StoryPointChanged(record);
}

} // namespace Client::Stories
