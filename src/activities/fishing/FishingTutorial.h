#pragma once

#include "activities/UITutorial.h"

#include "framework/scene/Physical.h"

#include <glm/vec3.hpp>

namespace Client::Activities::Fishing {

class FishingActivity;

/// The monkey who pops up on the bank to help.
class FishingMonkey : public Tech::Vexel::CloneableWrapper<FishingMonkey, Tech::Vexel::Physical> {
public:
    using CloneableWrapper::CloneableWrapper;
    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    void Say(const std::string& line);
};

/// The fishing game's tutorial: after two wrong fish in a row the monkey comes, a few
/// seconds later, with a word of encouragement while the rod rests; a right fish in between
/// starts the count again. It is ready again for the next two wrong fish once it has gone.
class FishingTutorial : public UITutorial {
public:
    /// What the monkey says when it comes to help.
    static constexpr std::string_view EncouragementLine = "Listen, then find the picture!";
    static constexpr float SecondsBeforeHelp = 3.0f;
    static constexpr float SecondsOfHelp = 3.5f;
    static constexpr glm::vec3 MonkeyOffset{1.4f, -0.1f, 0.9f};

    explicit FishingTutorial(FishingActivity& activity);

    /// Told of every hooked fish that is not special.
    void FishAnswered(bool correct);
    int32_t FailsInARow() const noexcept { return _failsInARow; }
    /// Whether the monkey is on its way or helping now.
    bool IsHelping() const noexcept { return _helping; }
    int32_t TimesHelped() const noexcept { return _timesHelped; }
    void Cleanup() override;

private:
    Tech::Flow::Routine Encourage();

    Engine::Weak<FishingActivity> _activity;
    Engine::Ref<FishingMonkey> _monkeyMaster;
    Engine::Ref<FishingMonkey> _monkey;
    Engine::Ref<Tech::Flow::Coroutine> _encouraging;
    int32_t _failsInARow = 0;
    int32_t _timesHelped = 0;
    bool _helping = false;
};

} // namespace Client::Activities::Fishing
