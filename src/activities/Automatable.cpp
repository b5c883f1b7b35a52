/*
 * Runs automated actions from timers and remembers those timers weakly, so that destroying a hook
 * or assigning to it deletes the ones still waiting. The two list overloads draw one action and
 * hand it to the single-action overload, which creates the timer. The switch and the right-answer
 * chance are shared by every hook in the process.
 */
#include "activities/Automatable.h"

#include "framework/flow/Timer.h"
#include "framework/general/Rand.h"

#include "engine/core/StaticReset.h"

namespace Client::Activities {

namespace {

Engine::Ref<Tech::Flow::Transient> Ended() {
    auto done = Engine::New<Tech::Flow::Transient>(std::string("no autoplay"));
    done->Delete();
    return done;
}

/// The autoplay's settings, of the process (the automated player on or off), not of a run.
struct AutoplaySettings {
    bool Enabled = false;
    float RightAnswerChance = Automatable::CorrectChance;
};

AutoplaySettings& TheSettings() {
    static AutoplaySettings settings;
    // Registers the settings' reset once.
    static bool registered = [] {
        // Puts both settings back to their defaults on a static reset; the registration happens at
        // the first access to either setting.
        Engine::StaticReset::Register("Automatable", [] { settings = {}; });
        return true;
    }();
    (void)registered;
    return settings;
}

} // namespace

bool& Automatable::AutomationEnabled() { return TheSettings().Enabled; }

float& Automatable::RightAnswerChance() { return TheSettings().RightAnswerChance; }

Automatable& Automatable::operator=(const Automatable& other) {
    if (this != &other) {
        Cancel();
        PerActionDelay = other.PerActionDelay;
    }
    return *this;
}

Automatable::~Automatable() { Cancel(); }

void Automatable::Cancel() {
    // An entry may have lost its timer or point to one already ended, so both are checked before
    // deleting.
    for (auto& waiting : _waiting)
        if (auto* timer = waiting.Get(); timer && !timer->IsDeleted())
            timer->Delete();
    _waiting.clear();
}

Engine::Ref<Tech::Flow::Transient> Automatable::RequiresAction(std::function<void()> action) {
    if (!AutomationEnabled() || !action)
        return Ended();
    // Seconds become whole milliseconds with the fraction cut off: the default 1.0 gives 1000.
    auto timer = Engine::New<Tech::Flow::Timer>(static_cast<int64_t>(PerActionDelay * 1000), false,
                                                std::string("autoplay"));
    timer->Elapsed.Add([action = std::move(action)] { action(); });
    // Drops entries whose timers are gone or ended, so the list does not grow with every request.
    std::erase_if(_waiting, [](const Engine::Weak<Tech::Flow::Transient>& waiting) {
        return !waiting.Get() || waiting.Get()->IsDeleted();
    });
    _waiting.emplace_back(timer.Get());
    return timer;
}

Engine::Ref<Tech::Flow::Transient>
Automatable::RequiresAction(const std::vector<std::function<void()>>& actions) {
    if (!AutomationEnabled() || actions.empty())
        return Ended();
    return RequiresAction(Tech::General::Rand::RandomItem(actions));
}

Engine::Ref<Tech::Flow::Transient> Automatable::RequiresAction(const std::vector<AutomationAction>& actions) {
    if (!AutomationEnabled() || actions.empty())
        return Ended();
    std::vector<std::function<void()>> right;
    for (const auto& action : actions)
        if (action.IsCorrect)
            right.push_back(action.Action);
    // With a chance of 0.8, one right action among four and even draws, the right one comes up in
    // 0.8 + 0.2 / 4 = 0.85 of requests, because the fallback below draws from right and wrong
    // alike.
    if (!right.empty() && Tech::General::Rand::NextBool(RightAnswerChance()))
        return RequiresAction(Tech::General::Rand::RandomItem(right));
    std::vector<std::function<void()>> all;
    for (const auto& action : actions)
        all.push_back(action.Action);
    return RequiresAction(Tech::General::Rand::RandomItem(all));
}

} // namespace Client::Activities
