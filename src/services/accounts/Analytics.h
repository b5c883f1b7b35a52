#pragma once

#include "framework/flow/Flow.h"

#include <boost/describe/enum.hpp>

#include <memory>
#include <string>

namespace Tech::Fernwick {

class SecuredHttpClient;

/// Usage reports: named events and daily counters.
class IAnalytics {
public:
    virtual ~IAnalytics() = default;
    /// Adds the play time to `key` every 30 s while `scope` lives.
    virtual void StartTimePoll(Flow::Transient& scope, const std::string& key) = 0;
    virtual void UpdateDailyStatistic(const std::string& statisticKey, int64_t incrementAmount) = 0;
    virtual void SendAnalyticEvent(const std::string& statisticKey) = 0;
};

class Analytics : public IAnalytics {
public:
    static constexpr int TimeBetweenPolls = 30;
    explicit Analytics(std::shared_ptr<SecuredHttpClient> client) : _client(std::move(client)) {}
    void StartTimePoll(Flow::Transient& scope, const std::string& key) override;
    void UpdateDailyStatistic(const std::string& statisticKey, int64_t incrementAmount) override;
    void SendAnalyticEvent(const std::string& statisticKey) override;

private:
    std::shared_ptr<SecuredHttpClient> _client;
};

class AnalyticsOffline : public IAnalytics {
public:
    void StartTimePoll(Flow::Transient&, const std::string&) override {}
    void UpdateDailyStatistic(const std::string&, int64_t) override {}
    void SendAnalyticEvent(const std::string&) override {}
};

/// Turns the child's interactions with the world into analytics events (home edition only).
class InteractiveWorldObserver {
public:
    enum class Action : int32_t {
        JoinHackysack = 0,
        JoinYoyo = 1,
        JoinPicnic = 2,
        JoinTalking = 3,
        InteractWith = 4,
        PlayActivity = 5,
        CompleteActivity = 6,
        RestartActivity = 7,
        QuitActivity = 8,
        ScoreActivity = 9,
    };
    BOOST_DESCRIBE_NESTED_ENUM(Action, JoinHackysack, JoinYoyo, JoinPicnic, JoinTalking, InteractWith,
                               PlayActivity, CompleteActivity, RestartActivity, QuitActivity, ScoreActivity)

    static std::string EventKey(Action act, const std::string& target);
    static void Report(Action act, const std::string& target = {});
};

} // namespace Tech::Fernwick
