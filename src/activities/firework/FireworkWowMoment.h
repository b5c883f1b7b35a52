#pragma once

#include "activities/ActivityWowMoment.h"

namespace Client::Activities::Firework {

class FireworkActivity;

/// The closing show: one big firework over the sea for every round won at the first launch,
/// 300 ms apart, while the child turns round to watch.
class FireworkWowMoment : public ActivityWowMoment {
public:
    static constexpr int32_t MillisecondsBetweenRockets = 300;
    explicit FireworkWowMoment(FireworkActivity& activity);

    /// The show's rockets so far.
    int32_t RocketsLaunched() const noexcept { return _launched; }
    Tech::Flow::Routine Cleanup() override;

protected:
    Tech::Flow::Routine RunWowSequenceInternal() override;

private:
    Engine::Weak<FireworkActivity> _fireworkActivity;
    int32_t _launched = 0;
    bool _pushed = false;
};

} // namespace Client::Activities::Firework
