#include "activities/shop/ShopHud.h"

#include "SoundKeys.h"
#include "assets/Activities.h"
#include "layouts/RollCallRobotTalkRaceAndShop.h"

#include "audio/FMODEvent.h"

#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"

namespace Client::Activities::OrvaneMart {

using Tech::Vexel::Assets::AssetKey;
namespace A = Client::Assets::Activities::OrvaneMart_;
namespace L = Client::Layouts::Activities::OrvaneMart::UI;
using Sfx = Client::FMOD::Banks::OrvaneMart::sfx::Activities::OrvaneMart;

TimerUI::TimerUI(Tech::Vexel::Scope& scope, PlayTimer& timer) : CloneableWrapper(scope), _timer(&timer) {
    timer.Ticked.Add(this, [this](PlayTimer::Seconds remaining) { UpdateTimerText(remaining); });
    timer.Finished.Add(this, [this] { PlayFinishedAnimation(); });
}

std::optional<AssetKey> TimerUI::MouldKey() const { return AssetKey(A::UI::TimerUI); }

void TimerUI::PostInstantiate() {
    if (auto* timer = _timer.Get(); timer && timer->CountdownTimer())
        UpdateTimerText(timer->Countdown());
    else
        UpdateTimerText(PlayTimer::Seconds(0));
}

void TimerUI::UpdateTimerText(PlayTimer::Seconds remaining) {
    if (!HasSceneNode())
        return;
    L::TimerUI::TimerUILayout layout(SceneNode());
    if (auto* text = layout.TimerText.Get()) {
        text->SetColor(TimerColour(remaining));
        text->SetText(TimerText(remaining));
    }
}

std::string TimerUI::Text() const {
    if (!HasSceneNode())
        return {};
    L::TimerUI::TimerUILayout layout(SceneNode());
    auto* text = layout.TimerText.Get();
    return text ? text->GetText() : std::string();
}

void TimerUI::PlayFinishedAnimation() {
    if (!HasSceneNode())
        return;
    L::TimerUI::TimerUILayout layout(SceneNode());
    if (auto* clock = layout.Clock.Get()) {
        Engine::TweenOptions shake;
        shake.Time = 0.8f;
        Engine::Tweener::PunchScale(*clock, glm::vec3(0.4f), shake);
    }
    Tech::FMOD::FMODEvent::PlayOneShot(&GetScope(),
                                       Engine::EnumKey(Client::FMOD::SoundKey(Sfx::Timer_OrvaneMart_End)));
}

SessionScoreUI::SessionScoreUI(Tech::Vexel::Scope& scope, SessionScores& scores)
    : CloneableWrapper(scope), _scores(&scores) {
    scores.MoneyUpdated.Add(this, [this](int32_t total, int32_t added) { SetMoneyText(total, added); });
    scores.HappinessUpdated.Add(this,
                                [this](int32_t total, int32_t added) { SetHappinessText(total, added); });
    scores.MoneyReceived.Add(this, [this] { Feedback(true); });
    scores.HappinessReceived.Add(this, [this] { Feedback(false); });
}

std::optional<AssetKey> SessionScoreUI::MouldKey() const { return AssetKey(A::UI::SessionScoresUI); }

void SessionScoreUI::PostInstantiate() {
    SetMoneyText(0, 0);
    SetHappinessText(0, 0);
    L::SessionScoresUI::SessionScoresUILayout layout(SceneNode());
    for (auto* added : {layout.AddAmountMoney.Get(), layout.AddAmountHappy.Get()})
        if (added)
            added->Owner().SetActive(false);
}

void SessionScoreUI::SetMoneyText(int32_t total, int32_t added) {
    if (!HasSceneNode())
        return;
    L::SessionScoresUI::SessionScoresUILayout layout(SceneNode());
    if (auto* text = layout.MoneyText.Get())
        text->SetText(MoneyText(total));
    if (auto* text = layout.AddAmountMoney.Get())
        text->SetText(AddedText(added));
}

void SessionScoreUI::SetHappinessText(int32_t total, int32_t added) {
    if (!HasSceneNode())
        return;
    L::SessionScoresUI::SessionScoresUILayout layout(SceneNode());
    if (auto* text = layout.HappinessText.Get())
        text->SetText(std::to_string(total));
    if (auto* text = layout.AddAmountHappy.Get())
        text->SetText(AddedText(added));
}

void SessionScoreUI::Feedback(bool money) {
    if (!HasSceneNode())
        return;
    L::SessionScoresUI::SessionScoresUILayout layout(SceneNode());
    auto* icon = money ? layout.MoneyIcon.Get() : layout.HappyIcon.Get();
    auto* added = money ? layout.AddAmountMoney.Get() : layout.AddAmountHappy.Get();
    if (icon) {
        Engine::TweenOptions punch;
        punch.Time = 0.5f;
        Engine::Tweener::PunchScale(icon->Owner(), glm::vec3(0.5f), punch);
    }
    if (added) {
        // The gain shows for a moment beside its score.
        added->Owner().SetActive(true);
        Engine::Weak<Engine::SceneObject> shown(&added->Owner());
        NewScheduleOncef(1.5f, [shown] {
            if (auto* object = shown.Get())
                object->SetActive(false);
        });
    }
    Tech::FMOD::FMODEvent::PlayOneShot(
        &GetScope(), Engine::EnumKey(Client::FMOD::SoundKey(money ? Sfx::Event_OrvaneMart_CashRegisterOpen
                                                                  : Sfx::Stinger_OrvaneMart_Positive)));
}

namespace {

/// Where an icon of the board stands on the canvas: its place and its panel's, from the board's.
glm::vec3 CanvasPosition(const Engine::SceneObject& board, const Engine::UI::Image* icon) {
    auto* rect = icon ? icon->Owner().GetComponent<Engine::UI::RectTransform>() : nullptr;
    auto* own = board.GetComponent<Engine::UI::RectTransform>();
    auto* panel = rect && icon->Owner().Parent()
                      ? icon->Owner().Parent()->GetComponent<Engine::UI::RectTransform>()
                      : nullptr;
    if (!rect || !own || !panel)
        return glm::vec3(0);
    const glm::vec2 at = own->AnchoredPosition() + panel->AnchoredPosition() + rect->AnchoredPosition();
    return {at.x, at.y, 0};
}

std::string Shown(const Engine::UI::UIText* text) { return text ? text->GetText() : std::string(); }

} // namespace

glm::vec3 SessionScoreUI::MoneyIconPosition() const {
    if (!HasSceneNode())
        return glm::vec3(0);
    return CanvasPosition(SceneNode(),
                          L::SessionScoresUI::SessionScoresUILayout(SceneNode()).MoneyIcon.Get());
}

glm::vec3 SessionScoreUI::HappyIconPosition() const {
    if (!HasSceneNode())
        return glm::vec3(0);
    return CanvasPosition(SceneNode(),
                          L::SessionScoresUI::SessionScoresUILayout(SceneNode()).HappyIcon.Get());
}

std::string SessionScoreUI::MoneyShown() const {
    return HasSceneNode() ? Shown(L::SessionScoresUI::SessionScoresUILayout(SceneNode()).MoneyText.Get())
                          : std::string();
}

std::string SessionScoreUI::HappinessShown() const {
    return HasSceneNode() ? Shown(L::SessionScoresUI::SessionScoresUILayout(SceneNode()).HappinessText.Get())
                          : std::string();
}

} // namespace Client::Activities::OrvaneMart
