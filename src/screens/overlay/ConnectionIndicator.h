#pragma once

#include "framework/scene/Physical.h"

namespace Client::Layouts::Screens::Common::ConnectionIndicator::ConnectionIndicator {
class ConnectionIndicatorLayout;
}

namespace Client::Screens::Common {

enum class ConnectionIndicatorState : int32_t { Standby = 0, Connecting = 1, Connected = 2, Failed = 3 };

/// The badge that tells the child or parent the game is connecting to the account, has
/// connected or has failed; a finished state hides itself after a while.
class ConnectionIndicator : public Tech::Vexel::CloneableWrapper<ConnectionIndicator, Tech::Vexel::Physical> {
public:
    static constexpr float HideAfterSeconds = 10.0f;

    explicit ConnectionIndicator(Tech::Vexel::Scope& scope);
    ConnectionIndicator(const ConnectionIndicator& other);
    ~ConnectionIndicator() override;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;

    void Display(ConnectionIndicatorState state);
    /// Runs `action` after ten seconds unless another state is shown first.
    void Delay(std::function<void()> action);
    ConnectionIndicatorState Shown() const noexcept { return _state; }
    bool HidePending() const { return _delayRoutine && !_delayRoutine->IsDeleted(); }

protected:
    void PostInstantiate() override;

private:
    Tech::Flow::Routine Wait(std::function<void()> action);

    std::unique_ptr<
        Client::Layouts::Screens::Common::ConnectionIndicator::ConnectionIndicator::ConnectionIndicatorLayout>
        _layout;
    Engine::Ref<Tech::Flow::Coroutine> _delayRoutine;
    ConnectionIndicatorState _state = ConnectionIndicatorState::Standby;
};

} // namespace Client::Screens::Common
