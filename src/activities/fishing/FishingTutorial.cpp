#include "activities/fishing/FishingTutorial.h"

#include "activities/fishing/FishingActivity.h"
#include "activities/fishing/FishingActivitySettings.h"
#include "activities/fishing/FishingControl.h"
#include "activities/fishing/FishingStage.h"

#include "assets/Activities.h"

#include "engine/animation/Animator.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/WorldText.h"

namespace Client::Activities::Fishing {

std::optional<Tech::Vexel::Assets::AssetKey> FishingMonkey::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(Client::Assets::Activities::Fishing::FishingMonkey);
}

void FishingMonkey::Say(const std::string& line) {
    if (!HasSceneNode())
        return;
    if (auto* text = SceneNode().Find("Line"))
        if (auto* worldText = text->GetComponent<Engine::UI::WorldText>()) {
            worldText->SetText(line);
            text->GetTransform().SetRotation(glm::quat(1, 0, 0, 0));
        }
    if (auto* animator = Animator())
        animator->SetTrigger("Wave");
}

FishingTutorial::FishingTutorial(FishingActivity& activity) : UITutorial(activity), _activity(&activity) {
    activity.FishAnswered.Add(this, [this](bool correct) { FishAnswered(correct); });
}

void FishingTutorial::FishAnswered(bool correct) {
    if (_helping)
        return;
    _failsInARow = correct ? 0 : _failsInARow + 1;
    if (_failsInARow >= FishingActivitySettings::NumberOfFailTimesBeforeMonkeyShowsUp) {
        _helping = true;
        _encouraging = NewCoroutine(&FishingTutorial::Encourage, this);
    }
}

Tech::Flow::Routine FishingTutorial::Encourage() {
    co_yield SecondsBeforeHelp;
    auto activity = _activity.Lock();
    auto spot = activity && activity->Stage() ? activity->Stage()->Spot("MonkeySpot") : std::nullopt;
    if (activity && spot && activity->MonkeyMaster() && !activity->Completed) {
        auto& control = *activity->GetFishingControl();
        const bool hadControl = control.HaveControl;
        control.HaveControl = false;
        _monkey = activity->MonkeyMaster()->CloneInstantiate<FishingMonkey>(spot->first);
        _monkey->SetRotation(spot->second);
        Engine::TweenOptions pop;
        pop.Time = 0.4f;
        pop.Ease = Engine::EaseType::OutBack;
        Engine::Tweener::ScaleFrom(_monkey->SceneNode(), glm::vec3(0.05f), pop);
        _monkey->Say(std::string(EncouragementLine));
        ++_timesHelped;
        co_yield SecondsOfHelp;
        if (_monkey && !_monkey->IsDeleted())
            _monkey->Delete();
        _monkey = {};
        if (!activity->Completed)
            control.HaveControl = hadControl || control.HaveControl;
    }
    _failsInARow = 0;
    _helping = false;
}

void FishingTutorial::Cleanup() {
    if (_encouraging)
        _encouraging->Delete();
    if (_monkey && !_monkey->IsDeleted())
        _monkey->Delete();
    _monkey = {};
    _helping = false;
}

} // namespace Client::Activities::Fishing
