/*
 * Keeps a ring of pelican slots, one for each spot on the pier, and moves an index round it to say
 * whose turn it is. A feeding round passes through React, which signals the meal, FlyPelicanAway,
 * which empties the slot, PromoteNextPelican, which advances the index and shifts the waiting
 * birds forward, and SpawnPelicans, which refills empty slots. Slots and spots are different
 * things: a pelican keeps its slot for life but walks from spot to spot. Words come from a second
 * ring that advances with each pelican given data.
 */
#include "activities/fishing/PelicanManager.h"

#include "activities/ActivityManager.h"
#include "activities/fishing/FishingActivity.h"
#include "activities/fishing/FishingActivitySettings.h"
#include "activities/fishing/Pelican.h"

#include "SoundKeys.h"

#include "framework/general/Assert.h"
#include "framework/general/Rand.h"

#include "engine/tween/Tweener.h"

#include <algorithm>

namespace Client::Activities::Fishing {

using GameWorld::Learning::Core::Elements::LearningElementRef;
using Sfx = Client::FMOD::Banks::Fishing::sfx::Activities::Fishing;

// The slots start out empty and are filled by SpawnPelicans. The smoke puff is prepared now
// because FlyPelicanAway spawns it later without waiting for it.
PelicanManager::PelicanManager(FishingActivity& activity)
    : ActivityBeat(activity), _activity(&activity), _pelicanMaster(Engine::New<Pelican>(activity)),
      _pelicans(activity.AreaDetail().Pelicans.size()) {
    activity.InitializeEffect(FishingActivity::SmokePuff());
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

// Hands out the words in the given order and starts over at the end: three words come as 0, 1, 2,
// 0. Without words the result is empty, and a pelican given none accepts just special fish.
LearningElementRef PelicanManager::NextWord() {
    if (_words.empty())
        return {};
    auto word = _words[static_cast<size_t>(_currentLearningDataIndex)];
    if (++_currentLearningDataIndex >= static_cast<int32_t>(_words.size()))
        _currentLearningDataIndex = 0;
    return word;
}

glm::vec3 PelicanManager::SpotPosition(size_t spot) const {
    auto activity = _activity.Lock();
    const auto& spots = activity->AreaDetail().Pelicans;
    return spot < spots.size() ? spots[spot]->Position() : glm::vec3(0);
}

void PelicanManager::SetPelicanPosition(Pelican& pelican, bool isFirstRound, size_t index) {
    auto activity = _activity.Lock();
    const auto& spots = activity->AreaDetail().Pelicans;
    if (spots.empty())
        return;
    // In the first round slot and spot agree. Later the birds have moved up, so the newcomer joins
    // the end of the queue whatever its slot.
    pelican.SetRuntimeObject(*spots[isFirstRound ? index : spots.size() - 1]);
}

void PelicanManager::SetPelicanData(Pelican& pelican) {
    auto activity = _activity.Lock();
    PelicanData data;
    data.Word = NextWord();
    data.Assets = data.Word ? activity->Assets().Get(data.Word->ElementID().ToString()) : nullptr;
    data.QuestionType = activity->ActivityData->QuestionType();
    pelican.SetData(std::move(data));
}

void PelicanManager::PlayFlappingSound() {
    if (auto activity = _activity.Lock())
        activity->PlayOneShot(Sfx::flappingbird);
}

Tech::Flow::Routine PelicanManager::SpawnPelicans(bool isFirstRound) {
    for (size_t i = 0; i < _pelicans.size(); ++i) {
        // Occupied slots are passed over without a delay, so a refill after one departure waits a
        // single spawning time.
        if (_pelicans[i])
            continue;
        co_yield PelicanSpawningTime;
        auto pelican = _pelicanMaster->CloneInstantiate<Pelican>();
        pelican->SetSceneNodeName("Pelican" + std::to_string(i + 1));
        _pelicans[i] = pelican;
        // Placing comes first: SetData then turns the sign to the camera, and MoveFromLeftToRight
        // takes the position as its landing place.
        SetPelicanPosition(*pelican, isFirstRound, i);
        SetPelicanData(*pelican);
        PlayFlappingSound();
        // Runs on the pelican itself, so the loop can go on to the next bird during the flight.
        // Later newcomers appear directly at the last spot.
        if (isFirstRound)
            pelican->NewCoroutine(&Pelican::MoveFromLeftToRight, pelican.Get());
    }
}

void PelicanManager::PromoteNextPelican() {
    if (_pelicans.empty())
        return;
    // With three spots and slot 0 just emptied, the index becomes 1: the bird in slot 1 moves to
    // spot 0 and the one in slot 2 to spot 1. That frees spot 2, where the refill of slot 0 will
    // stand.
    if (++_currentPelicanIndex >= static_cast<int32_t>(_pelicans.size()))
        _currentPelicanIndex = 0;
    Engine::TweenOptions step;
    step.Ease = Engine::EaseType::Linear;
    if (auto current = CurrentPelican(); current && current->HasSceneNode()) {
        current->AnimateBeingPromoted();
        step.Time = 0.5f;
        Engine::Tweener::MoveTo(current->SceneNode(), SpotPosition(0), step);
    }
    // With a single pelican NextPelican wraps round to the current one, so the size check keeps it
    // from being sent off to a second spot.
    if (auto next = NextPelican(); next && next->HasSceneNode() && _pelicans.size() > 1) {
        next->Animate("Inactive_Crawl");
        step.Time = 1.5f;
        Engine::Tweener::MoveTo(next->SceneNode(), SpotPosition(1), step);
    }
}

void PelicanManager::FlyPelicanAway(Engine::Ref<Pelican> pelican) {
    if (!pelican)
        return;
    // The puff comes before the departure, while the position can still be read.
    if (auto activity = _activity.Lock(); activity && pelican->HasSceneNode())
        activity->SpawnEffect(FishingActivity::SmokePuff(), pelican->Position());
    pelican->FlyAwayThenDelete();
    if (auto activity = _activity.Lock())
        activity->PlayOneShot(Sfx::flyaway);
    // The slot is freed while the bird is still flying, so a new one can be spawned into it. The
    // index stays put: if this was the current pelican, CurrentPelican is empty until the slot is
    // refilled or the next one is promoted.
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
        // Cleared before the wait, so that a reaction starting during the animation does not count
        // the same fish again.
        _hasAteFish = false;
        co_yield pelican->Animate(Tech::General::Rand::NextBool() ? "Active_Eat_Accept"
                                                                  : "Active_Eat_Accept_Combo");
        // Fetched again because the turn may have passed on, or the slot been emptied, during the
        // animation.
        if (auto current = CurrentPelican())
            current->EatFish();
    } else {
        // The callback comes a little before the end of the clip. The lower bound of 0 covers a
        // missing clip, whose length is 0, and clips shorter than the subtractor. After an
        // accepted fish, or without a current pelican, the callback is not called.
        co_yield std::max(pelican->Animate("Active_Eat_Reject") - AnimationLengthSubtractor, 0);
        if (onPelicanRejectAnimated)
            onPelicanRejectAnimated();
    }
}

Pelican* PelicanManager::TappedPelican() const {
    auto activity = _activity.Lock();
    auto* picked = activity ? activity->Pointer().Picked.Get() : nullptr;
    if (!picked)
        return nullptr;
    // Searching the slots means that a pelican already flying away no longer answers to taps.
    for (const auto& pelican : _pelicans)
        if (pelican.Get() == picked)
            return pelican.Get();
    return nullptr;
}

void PelicanManager::HandleInput() {
    ActivityBeat::HandleInput();
    if (!_tapPlaysSound)
        return;
    if (auto* pelican = TappedPelican()) {
        ActivityManager::FireManualVocalisation();
        // Mandatory, so a tap is answered even right after the word was said; any pelican in a
        // slot can be tapped, not just the current one.
        pelican->PlaySound(true);
    }
}

} // namespace Client::Activities::Fishing
