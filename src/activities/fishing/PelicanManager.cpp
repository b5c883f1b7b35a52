#include "activities/fishing/PelicanManager.h"

#include "activities/ActivityManager.h"
#include "activities/fishing/FishingActivity.h"
#include "activities/fishing/FishingActivitySettings.h"
#include "activities/fishing/Pelican.h"

#include "framework/general/Assert.h"
#include "framework/general/Rand.h"

#include "engine/input/Input.h"
#include "engine/tween/Tweener.h"

#include <algorithm>

namespace Client::Activities::Fishing {

using GameWorld::Learning::Core::Elements::LearningElementRef;

PelicanManager::PelicanManager(FishingActivity& activity)
    : ActivityBeat(activity), _activity(&activity), _pelicanMaster(Engine::New<Pelican>(activity)),
      _pelicans(3) {}

void PelicanManager::SetSpots(std::vector<glm::vec3> spots, std::vector<glm::quat> rotations) {
    _spots = std::move(spots);
    _rotations = std::move(rotations);
    _pelicans.assign(_spots.size(), {});
}

void PelicanManager::SetLearningData(std::vector<LearningElementRef> words) {
    _words = std::move(words);
    Tech::General::Assert::True(
        static_cast<int32_t>(_words.size()) >= FishingActivitySettings::TotalPelicanForMatchingGame,
        "There aren't enough learning elements in the LearningDataCollection for each Pelican");
}

Engine::Ref<Pelican> PelicanManager::CurrentPelican() const {
    if (_pelicans.empty())
        return {};
    return _pelicans[static_cast<size_t>(_currentPelicanIndex)];
}

Engine::Ref<Pelican> PelicanManager::NextPelican() const {
    if (_pelicans.empty())
        return {};
    size_t next = static_cast<size_t>(_currentPelicanIndex) + 1;
    return _pelicans[next >= _pelicans.size() ? 0 : next];
}

Engine::Ref<Pelican> PelicanManager::PreviousPelican() const {
    if (_pelicans.empty())
        return {};
    int32_t previous = _currentPelicanIndex - 1;
    return _pelicans[previous < 0 ? _pelicans.size() - 1 : static_cast<size_t>(previous)];
}

LearningElementRef PelicanManager::NextWord() {
    if (_words.empty())
        return {};
    auto word = _words[static_cast<size_t>(_currentLearningDataIndex)];
    if (++_currentLearningDataIndex >= static_cast<int32_t>(_words.size()))
        _currentLearningDataIndex = 0;
    return word;
}

Tech::Flow::Routine PelicanManager::SpawnPelicans(bool isFirstRound) {
    auto activity = _activity.Lock();
    for (size_t i = 0; i < _pelicans.size(); ++i) {
        if (_pelicans[i])
            continue;
        co_yield PelicanSpawningTime;
        const size_t spot = isFirstRound ? i : _spots.size() - 1;
        auto pelican = _pelicanMaster->CloneInstantiate<Pelican>(_spots[spot]);
        pelican->SetRotation(_rotations[spot]);
        pelican->SetSceneNodeName("Pelican" + std::to_string(i + 1));
        _pelicans[i] = pelican;
        PelicanData data;
        data.Word = NextWord();
        data.Assets = data.Word ? activity->Assets().Get(data.Word->ElementID().ToString()) : nullptr;
        data.QuestionType = activity->ActivityData->QuestionType();
        pelican->SetData(std::move(data));
        if (isFirstRound)
            pelican->NewCoroutine(&Pelican::MoveFromLeftToRight, pelican.Get());
    }
}

void PelicanManager::PromoteNextPelican() {
    if (_pelicans.empty())
        return;
    if (++_currentPelicanIndex >= static_cast<int32_t>(_pelicans.size()))
        _currentPelicanIndex = 0;
    Engine::TweenOptions step;
    step.Ease = Engine::EaseType::Linear;
    if (auto current = CurrentPelican(); current && current->HasSceneNode()) {
        current->PlayBeingPromoted();
        step.Time = 0.5f;
        Engine::Tweener::MoveTo(current->SceneNode(), _spots[0], step);
        current->SetRotation(_rotations[0]);
    }
    if (auto next = NextPelican(); next && next->HasSceneNode() && _spots.size() > 1) {
        step.Time = 1.5f;
        Engine::Tweener::MoveTo(next->SceneNode(), _spots[1], step);
        next->SetRotation(_rotations[1]);
    }
}

void PelicanManager::FlyPelicanAway(Engine::Ref<Pelican> pelican) {
    if (!pelican)
        return;
    pelican->FlyAwayThenDelete();
    if (auto slot = std::ranges::find(_pelicans, pelican); slot != _pelicans.end())
        *slot = {};
}

void PelicanManager::UpdatePelicanAnimation(std::function<void()> onPelicanRejectAnimated) {
    NewCoroutine(&PelicanManager::React, this, std::move(onPelicanRejectAnimated));
}

Tech::Flow::Routine PelicanManager::React(std::function<void()> onPelicanRejectAnimated) {
    auto pelican = CurrentPelican();
    if (!pelican)
        co_return;
    if (_hasAteFish) {
        _hasAteFish = false;
        co_yield pelican->PlayAccept();
        if (auto current = CurrentPelican())
            current->EatFish();
    } else {
        co_yield std::max(pelican->PlayReject() - AnimationLengthSubtractor, 0);
        if (onPelicanRejectAnimated)
            onPelicanRejectAnimated();
    }
}

void PelicanManager::HandleInput() {
    if (!_tapToPlaySound || !Engine::Input::GetMouseButtonDown(0))
        return;
    auto activity = _activity.Lock();
    if (!activity)
        return;
    auto hit = activity->PhysicalUnderPointer();
    auto* pelican = dynamic_cast<Pelican*>(hit.Get());
    if (!pelican)
        return;
    ActivityManager::FireManualVocalisation();
    pelican->PlaySound(true);
}

} // namespace Client::Activities::Fishing
