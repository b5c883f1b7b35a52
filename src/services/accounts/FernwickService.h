#pragma once

#include "services/accounts/Analytics.h"
#include "services/accounts/AvatarData.h"
#include "services/accounts/FlagStore.h"
#include "services/accounts/LearningData.h"
#include "services/accounts/ProductFlags.h"
#include "services/accounts/TaskExtensions.h"
#include "services/accounts/UserRegion.h"
#include "services/accounts/WorldStores.h"
#include "services/client/SecuredHttpClient.h"

#include "framework/flow/Flow.h"
#include "framework/general/Seam.h"

#include <functional>
#include <memory>
#include <optional>

namespace Tech::Fernwick {

/// What the account services leave to the parts above them: where their log lines go (the
/// error reporter's server log) and the guest's store of learning results (the learning
/// model's). The null form reports the lines to the diagnostics and keeps no guest results.
class AccountServiceParts : public General::Seam<AccountServiceParts> {
public:
    virtual void ServerLog(const std::string& message);
    virtual Engine::Ref<IAdaptiveLearningDataStore> GuestLearningStore();
};

/// What both editions' account services share: the product flags, the flag store,
/// analytics, the client and the user's location.
class FernwickService : public Flow::Transient {
public:
    FernwickService(std::string name, std::shared_ptr<SecuredHttpClient> client, LocationData location)
        : Flow::Transient(std::move(name)), _client(std::move(client)), _location(std::move(location)) {}

    std::optional<ProductFlags> ProductFlags;
    Engine::Ref<IInGameFlagStore> FlagStore;
    std::shared_ptr<IAnalytics> Analytics;
    bool Initialized = false;
    bool IsOffline = false;

    const std::shared_ptr<SecuredHttpClient>& HttpClient() const { return _client; }
    const LocationData& Location() const { return _location; }

    virtual Flow::Routine InitialiseOnline() = 0;
    virtual Flow::Routine InitialiseOffline() = 0;
    virtual Flow::Routine RefreshAccount() = 0;

    /// Sends pending writes before quitting or signing out; never opens the sign-in.
    Engine::Ref<Flow::Transient> Flush() {
        return FlagStore ? FlagStore->Flush() : Flow::Transient::DeletedTransient();
    }

protected:
    static void LogToServer(const std::string& message);
    /// Puts a store made for this sign-in in `slot`, as a dependant, and deletes the one an
    /// earlier sign-in of the run put there (a restart signs in again on the same service).
    template <class T, class U>
    void Replace(Engine::Ref<T>& slot, Engine::Ref<U> made) {
        if (slot && slot.Get() != made.Get() && !slot->IsDeleted())
            slot->Delete();
        slot = SetDependant(std::move(made));
    }
    /// Replaces the store in `slot` and gives back the new store's start-up to wait on.
    template <class T, class U>
    Flow::Routine StartStore(Engine::Ref<T>& slot, Engine::Ref<U> made) {
        Replace(slot, std::move(made));
        return slot->Initialise();
    }
    /// Reads the signed-in user's record at `path` into `account`, with the product flags over the
    /// record's own map; a record that asks for the survey registers the device. A failed read
    /// keeps what `account` held.
    template <class User>
    Flow::Routine FetchUser(std::string path, std::shared_ptr<std::optional<User>> account) {
        Orvane::Tech::Fernwick::ParameterBuilder query;
        query.With("deviceId", DeviceInfo::DeviceId())
            .With("Country", std::optional(_location.CountryCode))
            .With("City", std::optional(_location.City));
        auto reply = TaskExtensions::AsFuture(_client->Get<User>(std::move(path), query.BuildParams()));
        co_yield reply;
        const auto& result = reply->Value();
        if (!result.Success() || !result.Result)
            co_return;
        *account = *result.Result;
        ProductFlags.emplace(std::shared_ptr<ProductFlags::Map>(account, &(*account)->Flags));
        if ((*account)->RequiresSurvey)
            _client->Post<std::string>("devices/", DeviceInfo::Info());
    }
    /// Ends a start-up without the service: what the guest does stays on this device.
    void FinishGuestStart() {
        Initialized = true;
        IsOffline = true;
        LogToServer("User Logged In As Guest");
    }
    std::shared_ptr<SecuredHttpClient> _client;
    LocationData _location;
};

/// The home edition's account service.
class WorldService : public FernwickService {
public:
    using WorldUser = Orvane::Wrenfold::World::API::Models::Shared::WorldUser;

    WorldService(std::shared_ptr<SecuredHttpClient> client, LocationData location)
        : FernwickService("WorldService", std::move(client), std::move(location)) {}

    /// The signed-in child's record, shared with the avatar store; empty until loaded.
    std::shared_ptr<std::optional<WorldUser>> Account = std::make_shared<std::optional<WorldUser>>();
    Engine::Ref<IAdaptiveLearningDataStore> LearningData;
    std::shared_ptr<IAvatarData> Avatar;
    Engine::Ref<IOwnedOutfits> OwnedOutfits;
    Engine::Ref<IStoryThreadStore> StoryThreads;
    Engine::Ref<IStickerbookEntryStore> StickerBooks;
    Engine::Ref<IClassMatesStore> ClassMates;

    Flow::Routine InitialiseOnline() override;
    Flow::Routine InitialiseOffline() override;
    Flow::Routine RefreshAccount() override;
    Flow::Routine InitWorldUser();
    Task<APIResultModel<std::string>> DeleteAccount();
    /// Posts the account's learning journey; a successful reply replaces it. Nothing is sent
    /// without a loaded account.
    Engine::Ref<Flow::Transient> SetLearningJourneyComplete();
};

} // namespace Tech::Fernwick
