#pragma once

#include "activities/shop/PlayTimer.h"
#include "activities/shop/SessionScores.h"
#include "activities/shop/alerts/ScreenClamping.h"

#include "framework/scene/Physical.h"

#include "engine/core/Color.h"
#include "engine/core/Enum.h"
#include "engine/core/Ref.h"

#include <glm/vec3.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class Animator;
}

namespace Client::Activities::OrvaneMart {

/// The shift's clock at the top of the screen: 00:00 until the shift starts, then the time
/// left, red in the last seconds; it shakes when time is up.
class TimerUI : public Tech::Vexel::CloneableWrapper<TimerUI, Tech::Vexel::Physical> {
public:
    /// Minutes and seconds, two digits each ("04:59").
    static constexpr std::string_view TimerTextFormat = "{:02}:{:02}";
    static inline const Engine::Color NormalColour{1, 1, 1, 1};
    static inline const Engine::Color NearEndColour{1, 0, 0, 1};

    TimerUI(Tech::Vexel::Scope& scope, PlayTimer& timer);
    TimerUI(const TimerUI& other) = default;
    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    bool CanvasObject() const override { return true; }

    void UpdateTimerText(PlayTimer::Seconds remaining);
    std::string Text() const;
    /// Where the clock's panel stands on the canvas; the alerts keep off it.
    std::vector<CanvasBox> Panels() const;

    static std::string TimerText(PlayTimer::Seconds remaining);
    /// White, and red from the last few whole seconds on.
    static Engine::Color TimerColour(PlayTimer::Seconds remaining);

protected:
    void PostInstantiate() override;

private:
    /// One turn of the clock's hand lasts the whole countdown.
    void StartAnimation(PlayTimer::Seconds countdown);
    void PlayFinishedAnimation();

    Engine::Weak<PlayTimer> _timer;
};

/// Money and happiness at the top of the screen, with the amount each gain adds.
class SessionScoreUI : public Tech::Vexel::CloneableWrapper<SessionScoreUI, Tech::Vexel::Physical> {
public:
    /// Money shows at least three digits ("031"), happiness and the added amounts at least one.
    static constexpr std::string_view MoneyFormat = "{:03}";
    static constexpr std::string_view HappinessFormat = "{:01}";

    SessionScoreUI(Tech::Vexel::Scope& scope, SessionScores& scores);
    SessionScoreUI(const SessionScoreUI& other) = default;
    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    bool CanvasObject() const override { return true; }

    /// Where the icons stand on the canvas; the rewards fly there.
    glm::vec3 MoneyIconPosition() const;
    glm::vec3 HappyIconPosition() const;
    /// Where the money and happiness panels stand on the canvas; the alerts keep off them.
    std::vector<CanvasBox> Panels() const;
    std::string MoneyShown() const;
    std::string HappinessShown() const;

    static std::string MoneyText(int32_t money);
    static std::string HappinessText(int32_t happiness);
    /// An added amount: "+" and its digits.
    static std::string AddedText(int32_t added);

protected:
    void PostInstantiate() override;

private:
    void SetMoneyText(int32_t total, int32_t added);
    void SetHappinessText(int32_t total, int32_t added);
    void PlayMoneyReceiveFeedback();
    void PlayHappinessReceiveFeedback();
    void PlayFeedback(Engine::Animator* animator, const std::string& state, Engine::EnumKey sound);

    Engine::Weak<SessionScores> _scores;
};

} // namespace Client::Activities::OrvaneMart
