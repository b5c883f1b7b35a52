#pragma once

#include "framework/flow/Flow.h"

#include <functional>
#include <vector>

namespace Client::Activities {

/// One thing the developer autoplay may do for the child, and whether it is a right answer.
struct AutomationAction {
    std::function<void()> Action;
    bool IsCorrect = false;
};

/// The developer autoplay's hook in a game. With the switch off every request is an already
/// ended transient, so a game that waits on it goes straight on; with it on, the chosen
/// action runs after `PerActionDelay` seconds and the returned transient ends with it. An
/// action still waiting when the hook goes (the game was quit) never runs.
class Automatable {
public:
    Automatable() = default;
    /// A copy has the delay and none of the waiting actions.
    Automatable(const Automatable& other) : PerActionDelay(other.PerActionDelay) {}
    Automatable& operator=(const Automatable& other);
    ~Automatable();

    /// The developer menu's switch; off in every build until someone turns it on.
    static bool& AutomationEnabled();
    /// How often the autoplay picks a right answer when one is offered.
    static constexpr float CorrectChance = 0.8f;
    /// The chance the autoplay plays with: `CorrectChance` until a tool sets another, in [0, 1]
    /// (1 always picks a right answer where there is one).
    static float& RightAnswerChance();

    float PerActionDelay = 1.0f;

    Engine::Ref<Tech::Flow::Transient> RequiresAction(std::function<void()> action);
    /// A random one of them.
    Engine::Ref<Tech::Flow::Transient> RequiresAction(const std::vector<std::function<void()>>& actions);
    /// A right one when the roll asks for one and there is one, else a random one.
    Engine::Ref<Tech::Flow::Transient> RequiresAction(const std::vector<AutomationAction>& actions);

private:
    /// Ends the actions still waiting.
    void Cancel();

    std::vector<Engine::Weak<Tech::Flow::Transient>> _waiting;
};

} // namespace Client::Activities
