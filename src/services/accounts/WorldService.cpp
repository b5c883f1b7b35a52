/*
 * Starts the world service in one of two forms, signed in or guest, by filling the same members
 * with either account-backed or offline stores. Both routines run step by step, each yield holding
 * back the next store until the current step ends. The account record comes first in both, because
 * the avatar or the product flags are built from it. Later calls work on that shared record.
 */
#include "services/accounts/FernwickService.h"
#include "services/accounts/TaskExtensions.h"
#include "services/client/SecuredHttpClient.h"

#include "engine/core/Diagnostics.h"

namespace Tech::Fernwick {

using Engine::New;
using Orvane::Tech::Fernwick::ParameterBuilder;
namespace World = Orvane::Wrenfold::World::API::Models::Shared;

void AccountServiceParts::ServerLog(const std::string& message) {
    Engine::Diagnostics::Report(Engine::Severity::Info, "Fernwick", message);
}

// The empty reference makes InitialiseOffline skip its learning-store step.
Engine::Ref<IAdaptiveLearningDataStore> AccountServiceParts::GuestLearningStore() { return {}; }

void FernwickService::LogToServer(const std::string& message) {
    AccountServiceParts::Get().ServerLog(message);
}

Flow::Routine WorldService::InitWorldUser() { return FetchUser("worlduser/", Account); }

Flow::Routine WorldService::InitialiseOnline() {
    Analytics = std::make_shared<Tech::Fernwick::Analytics>(_client);
    co_yield InitWorldUser();
    co_yield StartStore(LearningData, New<Tech::Fernwick::LearningData>(_client));
    // Flushes the flag store about to be replaced, since its pending timers would end with it. The
    // wait is bounded by the store's own flush limit.
    if (FlagStore && !FlagStore->IsDeleted())
        co_yield FlagStore->Flush();
    co_yield StartStore(FlagStore, New<InGameFlagStore>(_client));
    Avatar = std::make_shared<AvatarData>(_client, Account);
    // Account may hold no user at this point, in which case the avatar starts from none.
    Avatar->Initialise(*Account ? (*Account)->Avatar : std::nullopt);
    co_yield StartStore(OwnedOutfits, New<Tech::Fernwick::OwnedOutfits>(_client));
    co_yield StartStore(StoryThreads, New<StoryThreadStore>(_client));
    co_yield StartStore(StickerBooks, New<StickerbookEntryStore>(_client));
    co_yield StartStore(ClassMates, New<ClassMatesStore>(_client));
    // Covers a user fetch that set no flags: a null map becomes an empty one, so later lookups
    // find a usable object.
    if (!ProductFlags)
        ProductFlags.emplace(nullptr);
    Initialized = true;
}

Flow::Routine WorldService::InitialiseOffline() {
    WorldUser guest;
    guest.LearningJourney = World::LearningJourney{};
    *Account = guest;
    // An aliasing pointer: it shares ownership of Account but points at the Flags inside the guest
    // record. The guest must therefore be assigned first, and the SetFlag below writes into the
    // account record itself.
    ProductFlags.emplace(std::shared_ptr<ProductFlags::Map>(Account, &(*Account)->Flags));
    ProductFlags->SetFlag("OrvaneMartDisabled", "true");
    Analytics = std::make_shared<AnalyticsOffline>();
    if (auto store = AccountServiceParts::Get().GuestLearningStore())
        co_yield StartStore(LearningData, store);
    co_yield StartStore(FlagStore, New<InGameFlagMemoryStore>());
    Avatar = std::make_shared<AvatarDataOffline>();
    Avatar->Initialise(std::nullopt);
    co_yield StartStore(OwnedOutfits, New<OwnedOutfitsOffline>());
    co_yield StartStore(StoryThreads, New<StoryThreadStoreOffline>());
    co_yield StartStore(StickerBooks, New<StickerboookEntryStoreOffline>());
    co_yield StartStore(ClassMates, New<ClassMatesStoreOffline>());
    FinishGuestStart();
}

// Repeats the user fetch only; the stores made by InitialiseOnline stay in place.
Flow::Routine WorldService::RefreshAccount() { co_yield InitWorldUser(); }

Task<APIResultModel<std::string>> WorldService::DeleteAccount() {
    return _client->Delete<std::string>("worlduser/");
}

Engine::Ref<Flow::Transient> WorldService::SetLearningJourneyComplete() {
    // With no user or no journey there is nothing to post, and a finished transient lets a waiting
    // caller go on at once.
    if (!*Account || !(*Account)->LearningJourney)
        return Flow::Transient::DeletedTransient();
    auto task = _client->Post<World::LearningJourney>("learningjourney", *(*Account)->LearningJourney);
    // The handler holds the shared record, not `this`, so a late reply doesn't depend on the
    // service still existing. It checks the record again because it may have been emptied
    // meanwhile; a failed post leaves the journey as it was.
    auto account = Account;
    task.OnDone([task, account] {
        if (!task.IsFailed() && task.Result().Success() && task.Result().Result && *account)
            (*account)->LearningJourney = task.Result().Result;
    });
    // Ends on success and failure alike, so the caller learns only that the post is over.
    return TaskExtensions::AsTransient(task);
}

} // namespace Tech::Fernwick
