#include "services/accounts/Analytics.h"

#include "services/accounts/Fernwick.h"
#include "services/client/SecuredHttpClient.h"
#include "services/models/WorldModels.h"

#include "engine/core/Enum.h"
#include "engine/core/Format.h"

namespace Tech::Fernwick {

using Orvane::Tech::Fernwick::ParameterBuilder;
namespace World = Orvane::Wrenfold::World::API::Models::Shared;

void Analytics::StartTimePoll(Flow::Transient& scope, const std::string& key) {
    auto timer = scope.NewTimer(TimeBetweenPolls * 1000, true, "PlaytimeCounterPoll");
    auto client = _client;
    timer->Elapsed.Add([client, key] {
        client->Post<std::string>("Analytics/IncrementDailyStatistic",
                                  World::DailyStatistic{key, TimeBetweenPolls});
    });
}

void Analytics::UpdateDailyStatistic(const std::string& statisticKey, int64_t incrementAmount) {
    _client->Post<std::string>("Analytics/IncrementDailyStatistic",
                               World::DailyStatistic{statisticKey, incrementAmount});
}

void Analytics::SendAnalyticEvent(const std::string& statisticKey) {
    _client->Post<std::string>("Analytics/CreateAnalyticsEvent", std::string(),
                               ParameterBuilder().With("key", std::optional(statisticKey)).BuildParams());
}

std::string InteractiveWorldObserver::EventKey(Action act, const std::string& target) {
    std::string name = Engine::EnumName(act);
    return target.empty() ? name : Engine::Format("{0}/{1}", name, target);
}

void InteractiveWorldObserver::Report(Action act, const std::string& target) {
    if (Fernwick::Product() != Client::Product::WrenfoldWorld)
        return;
    auto* service = Fernwick::WorldService();
    if (service && service->Analytics)
        service->Analytics->SendAnalyticEvent(EventKey(act, target));
}

} // namespace Tech::Fernwick
