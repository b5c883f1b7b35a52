#include "activities/fishing/FishingTutorial.h"

#include "activities/fishing/FishKinds.h"
#include "activities/fishing/FishingActivity.h"
#include "activities/fishing/FishingActivitySettings.h"
#include "activities/fishing/FishingControl.h"

#include "world/player/Player.h"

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

FishingTutorial::FishingTutorial(FishingActivity& activity)
    : UITutorial(activity), _activity(&activity), _monkeyMaster(Engine::New<FishingMonkey>(activity)) {
    FishPullImp::FishOnTapped().Add(this, [this](bool correct) { FishAnswered(correct); });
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
    if (_monkeyMaster && _monkeyMaster->State() == Tech::Vexel::PhysicalState::NotLoaded)
        co_yield _monkeyMaster->Load();
    auto* player = Physicals::Player::Current();
    if (activity && player && player->HasSceneNode() && _monkeyMaster && _monkeyMaster->IsLoaded() &&
        !activity->Completed) {
        auto& control = *activity->GetFishingControl();
        const bool hadControl = control.HaveControl();
        control.SetHaveControl(false);
        // Beside the child on the jetty, turned towards the camera.
        _monkey = _monkeyMaster->CloneInstantiate<FishingMonkey>(player->Position() + MonkeyOffset);
        _monkey->SetRotation(glm::angleAxis(glm::radians(200.0f), glm::vec3(0, 1, 0)));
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
            control.SetHaveControl(hadControl || control.HaveControl());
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
