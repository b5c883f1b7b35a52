#pragma once

#include "activities/shop/PlayTimer.h"
#include "activities/shop/SessionScores.h"

#include "framework/scene/Physical.h"

#include "engine/core/Ref.h"

#include <glm/vec3.hpp>

namespace Client::Activities::OrvaneMart {

/// The shift's clock at the top of the screen: 00:00 until the shift starts, then the time
/// left, red in the last seconds; it shakes when time is up.
class TimerUI : public Tech::Vexel::CloneableWrapper<TimerUI, Tech::Vexel::Physical> {
public:
    TimerUI(Tech::Vexel::Scope& scope, PlayTimer& timer);
    TimerUI(const TimerUI& other) = default;
    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    bool CanvasObject() const override { return true; }

    void UpdateTimerText(PlayTimer::Seconds remaining);
    std::string Text() const;

protected:
    void PostInstantiate() override;

private:
    void PlayFinishedAnimation();

    Engine::Weak<PlayTimer> _timer;
};

/// Money and happiness at the top of the screen, with the amount each gain adds.
class SessionScoreUI : public Tech::Vexel::CloneableWrapper<SessionScoreUI, Tech::Vexel::Physical> {
public:
    SessionScoreUI(Tech::Vexel::Scope& scope, SessionScores& scores);
    SessionScoreUI(const SessionScoreUI& other) = default;
    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    bool CanvasObject() const override { return true; }

    /// Where the icons stand on the canvas; the rewards fly there.
    glm::vec3 MoneyIconPosition() const;
    glm::vec3 HappyIconPosition() const;
    std::string MoneyShown() const;
    std::string HappinessShown() const;

protected:
    void PostInstantiate() override;

private:
    void SetMoneyText(int32_t total, int32_t added);
    void SetHappinessText(int32_t total, int32_t added);
    void Feedback(bool money);

    Engine::Weak<SessionScores> _scores;
};

} // namespace Client::Activities::OrvaneMart
