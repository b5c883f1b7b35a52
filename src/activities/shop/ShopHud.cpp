/*
 * Drives the shop's on-screen clock and score board from the events of the play timer and the
 * session scores. Each widget registers its handlers in its constructor, before it has a scene
 * node, so the handlers check HasSceneNode first and do nothing without one; PostInstantiate then
 * sets the starting display. Layouts are built from the scene node at each use and not kept, and a
 * part the layout lacks is skipped. Further down, the board is read back: the texts shown, the
 * icons' places and the panels' boxes, added up from anchored positions.
 */
#include "activities/shop/ShopHud.h"

#include "SoundKeys.h"
#include "animations/Activities/OrvaneMart/UI/Internals/Animations/Clock.h"
#include "animations/Activities/OrvaneMart/UI/Internals/Animations/HappinessScore.h"
#include "animations/Activities/OrvaneMart/UI/Internals/Animations/MoneyScore.h"
#include "animations/Activities/OrvaneMart/UI/Internals/Animations/TimerUI.h"
#include "assets/Activities.h"
#include "layouts/RollCallRobotTalkRaceAndShop.h"

#include "activities/shop/OrvaneMartActivitySettings.h"

#include "audio/FMODEvent.h"

#include "engine/animation/Animator.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"
#include "framework/scene/Scope.h"

#include <fmt/format.h>

namespace Client::Activities::OrvaneMart {

using Tech::Vexel::Assets::AssetKey;
namespace A = Client::Assets::Activities::OrvaneMart_;
namespace L = Client::Layouts::Activities::OrvaneMart::UI;
using Sfx = Client::FMOD::Banks::OrvaneMart::sfx::Activities::OrvaneMart;
namespace Anim = Client::Animations::Activities::OrvaneMart::UI::Internals::Animations;

TimerUI::TimerUI(Tech::Vexel::Scope& scope, PlayTimer& timer) : CloneableWrapper(scope), _timer(&timer) {
    timer.Started.Add(this, [this](PlayTimer::Seconds countdown) { StartAnimation(countdown); });
    timer.Ticked.Add(this, [this](PlayTimer::Seconds remaining) { UpdateTimerText(remaining); });
    timer.Finished.Add(this, [this] { PlayFinishedAnimation(); });
}

std::optional<AssetKey> TimerUI::MouldKey() const { return AssetKey(A::UI::TimerUI); }

void TimerUI::PostInstantiate() {
    // Started may have fired while there was no scene node, and StartAnimation ignored it then. A
    // countdown already under way is therefore picked up here, or the hand would stand still for
    // the whole shift.
    if (auto* timer = _timer.Get(); timer && timer->CountdownTimerTrans()) {
        UpdateTimerText(timer->Countdown());
        StartAnimation(timer->Countdown());
    } else {
        UpdateTimerText(PlayTimer::Seconds(0));
    }
}

std::string TimerUI::TimerText(PlayTimer::Seconds remaining) {
    auto total = remaining.count();
    // Whole seconds are split by integer division and remainder: 299 gives 4 and 59, shown as
    // "04:59". The width of two is a minimum, so 100 minutes or more take three digits. The format
    // is a string_view constant passed through fmt::runtime, so a mistake in it throws when the
    // text is made and does not stop the build.
    return fmt::format(fmt::runtime(TimerTextFormat), total / PlayTimer::SecondsPerMinute,
                       total % PlayTimer::SecondsPerMinute);
}

Engine::Color TimerUI::TimerColour(PlayTimer::Seconds remaining) {
    // The limit itself counts as near the end: with a limit of 10, 11 seconds are still white and
    // 10 are red.
    return remaining.count() > OrvaneMartActivitySettings::TimerNearEndTimeInSeconds ? NormalColour
                                                                                     : NearEndColour;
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

void TimerUI::StartAnimation(PlayTimer::Seconds countdown) {
    // A countdown of zero or less has no turn to show and would make the division below
    // meaningless.
    if (!HasSceneNode() || countdown.count() <= 0)
        return;
    L::TimerUI::TimerUILayout layout(SceneNode());
    if (auto* clock = layout.ClockAnimator.Get()) {
        // The multiplier is the share of a turn made per second: a countdown of 240 gives 1/240,
        // about 0.0042. It is set before Play so that the state starts at the right speed.
        clock->SetFloat(Anim::Clock::ClockAnimations::Parameters::CountdownMultiplier,
                        1.0f / static_cast<float>(countdown.count()));
        clock->Play(Anim::Clock::ClockAnimations::Countdown.Name, 0);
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
    if (auto* animator = layout.TimerAnimator.Get())
        animator->SetTrigger(Anim::TimerUI::TimerUIAnimations::Parameters::Shake);
    // The end sound does not depend on the animator; it plays even when the layout has none to
    // shake.
    Tech::FMOD::FMODEvent::PlayOneShot(&GetScope(),
                                       Engine::EnumKey(Client::FMOD::SoundKey(Sfx::Timer_OrvaneMart_End)));
}

SessionScoreUI::SessionScoreUI(Tech::Vexel::Scope& scope, SessionScores& scores)
    : CloneableWrapper(scope), _scores(&scores) {
    // The Updated events carry numbers and only change texts, while the Received events carry none
    // and only play the animation and sound. A total can therefore change without any feedback,
    // and the feedback shows whatever amount was written last.
    scores.MoneyUpdated.Add(this, [this](int32_t total, int32_t added) { SetMoneyText(total, added); });
    scores.HappinessUpdated.Add(this,
                                [this](int32_t total, int32_t added) { SetHappinessText(total, added); });
    scores.MoneyReceived.Add(this, [this] { PlayMoneyReceiveFeedback(); });
    scores.HappinessReceived.Add(this, [this] { PlayHappinessReceiveFeedback(); });
}

std::optional<AssetKey> SessionScoreUI::MouldKey() const { return AssetKey(A::UI::SessionScoresUI); }

void SessionScoreUI::PostInstantiate() {
    // The board starts from "000" and "0" and does not ask the scores for their present totals, so
    // a gain raised before this point is not shown until the next update.
    SetMoneyText(0, 0);
    SetHappinessText(0, 0);
    L::SessionScoresUI::SessionScoresUILayout layout(SceneNode());
    // The gain labels would read "+0" at first, so their objects are switched off. Later updates
    // still write into them but do not switch them on.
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
    // Total and gain are written together, so the label already holds the right amount when the
    // feedback plays after the update.
    if (auto* text = layout.AddAmountMoney.Get())
        text->SetText(AddedText(added));
}

void SessionScoreUI::SetHappinessText(int32_t total, int32_t added) {
    if (!HasSceneNode())
        return;
    L::SessionScoresUI::SessionScoresUILayout layout(SceneNode());
    if (auto* text = layout.HappinessText.Get())
        text->SetText(HappinessText(total));
    if (auto* text = layout.AddAmountHappy.Get())
        text->SetText(AddedText(added));
}

// Three digits are the least, not the most: 31 gives "031" and 1250 stays "1250".
std::string SessionScoreUI::MoneyText(int32_t money) { return fmt::format(fmt::runtime(MoneyFormat), money); }

std::string SessionScoreUI::HappinessText(int32_t happiness) {
    return fmt::format(fmt::runtime(HappinessFormat), happiness);
}

// Money gains go through here too, so they follow HappinessFormat and not MoneyFormat: a gain of 5
// reads "+5" beside a total of "005". Changing HappinessFormat changes both gain labels.
std::string SessionScoreUI::AddedText(int32_t added) { return "+" + HappinessText(added); }

void SessionScoreUI::PlayMoneyReceiveFeedback() {
    if (!HasSceneNode())
        return;
    PlayFeedback(L::SessionScoresUI::SessionScoresUILayout(SceneNode()).MoneyScoreAnimator.Get(),
                 Anim::MoneyScore::MoneyScoreAnimations::MoneyScoreActive.Name,
                 Client::FMOD::SoundKey(Sfx::Event_OrvaneMart_CashRegisterOpen));
}

void SessionScoreUI::PlayHappinessReceiveFeedback() {
    if (!HasSceneNode())
        return;
    PlayFeedback(L::SessionScoresUI::SessionScoresUILayout(SceneNode()).HappinessScoreAnimator.Get(),
                 Anim::HappinessScore::HappinessScoreAnimations::HappinessScoreActive.Name,
                 Client::FMOD::SoundKey(Sfx::Stinger_OrvaneMart_Positive));
}

void SessionScoreUI::PlayFeedback(Engine::Animator* animator, const std::string& state,
                                  Engine::EnumKey sound) {
    // The gain pops from the start each time, also over one still showing.
    if (animator)
        animator->Play(state, 0, 0.0f);
    // The sound plays with or without an animator, and belongs to this widget's scope.
    Tech::FMOD::FMODEvent::PlayOneShot(&GetScope(), sound);
}

namespace {

/// Where an icon of the board stands on the canvas: its place and its panel's, from the board's.
glm::vec3 CanvasPosition(const Engine::SceneObject& board, const Engine::UI::Image* icon) {
    auto* rect = icon ? icon->Owner().GetComponent<Engine::UI::RectTransform>() : nullptr;
    auto* own = board.GetComponent<Engine::UI::RectTransform>();
    // The icon's direct parent is taken as its panel. An icon put one level deeper in the layout
    // would be measured from the wrong object.
    auto* panel = rect && icon->Owner().Parent()
                      ? icon->Owner().Parent()->GetComponent<Engine::UI::RectTransform>()
                      : nullptr;
    // The zero vector also stands for "not found", so a caller can't tell a missing icon from one
    // at the canvas origin.
    if (!rect || !own || !panel)
        return glm::vec3(0);
    // Each anchored position is relative to the parent, so the three are added up. A board at (0,
    // -40), a panel at (-200, 0) and an icon at (-50, 5) give (-250, -35). The sum holds only
    // while the panel hangs directly under the board, and it leaves out scale and rotation.
    const glm::vec2 at = own->AnchoredPosition() + panel->AnchoredPosition() + rect->AnchoredPosition();
    return {at.x, at.y, 0};
}

std::string Shown(const Engine::UI::UIText* text) { return text ? text->GetText() : std::string(); }

/// The panel holding a part of the board, where it stands on the canvas.
std::optional<CanvasBox> PanelOf(const Engine::SceneObject& board, const Engine::SceneObject* part) {
    auto* own = board.GetComponent<Engine::UI::RectTransform>();
    auto* panel =
        part && part->Parent() ? part->Parent()->GetComponent<Engine::UI::RectTransform>() : nullptr;
    if (!own || !panel)
        return std::nullopt;
    // The same sum as in CanvasPosition but without the part's own offset, since the box is the
    // panel's. Unlike there, a missing piece gives nullopt, so that no box at the origin is
    // reported by mistake.
    return CanvasBox{own->AnchoredPosition() + panel->AnchoredPosition(), panel->SizeDelta()};
}

} // namespace

std::vector<CanvasBox> TimerUI::Panels() const {
    if (!HasSceneNode())
        return {};
    // The clock part serves only to find its parent, the panel. The result is a list of one box,
    // or an empty one when the panel can't be found.
    auto panel = PanelOf(SceneNode(), L::TimerUI::TimerUILayout(SceneNode()).Clock.Get());
    return panel ? std::vector<CanvasBox>{*panel} : std::vector<CanvasBox>{};
}

std::vector<CanvasBox> SessionScoreUI::Panels() const {
    std::vector<CanvasBox> panels;
    if (!HasSceneNode())
        return panels;
    L::SessionScoresUI::SessionScoresUILayout layout(SceneNode());
    // Money comes before happiness, but a panel that can't be found is left out, so an index into
    // the result does not tell which panel it is.
    for (auto* icon : {layout.MoneyIcon.Get(), layout.HappyIcon.Get()})
        if (auto panel = PanelOf(SceneNode(), icon ? &icon->Owner() : nullptr))
            panels.push_back(*panel);
    return panels;
}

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
    // Reads the label itself and not the scores, so the result is the formatted text, such as
    // "031", and is empty without a scene node or label.
    return HasSceneNode() ? Shown(L::SessionScoresUI::SessionScoresUILayout(SceneNode()).MoneyText.Get())
                          : std::string();
}

std::string SessionScoreUI::HappinessShown() const {
    return HasSceneNode() ? Shown(L::SessionScoresUI::SessionScoresUILayout(SceneNode()).HappinessText.Get())
                          : std::string();
}

} // namespace Client::Activities::OrvaneMart
