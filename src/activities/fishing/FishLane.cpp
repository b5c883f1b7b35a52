/*
 * Keeps the fish of one lane at a common speed and on the lane's list. The speed is drawn at
 * random when the lane is built, handed to each fish as it enters, and passed on again by
 * SetSpeed. Fish drop off the list when deleted, or at once when the lane is cleared.
 */
#include "activities/fishing/FishLane.h"

#include "activities/fishing/FishBase.h"
#include "activities/fishing/FishingActivitySettings.h"

#include "framework/general/Rand.h"

#include <algorithm>

namespace Client::Activities::Fishing {

FishLane::FishLane(ActivityMainLoop& activity, glm::vec3 spawnPoint1, glm::vec3 spawnPoint2,
                   Direction direction)
    : ActivityBeat(activity), _spawnPoint1(spawnPoint1), _spawnPoint2(spawnPoint2), _direction(direction) {
    SetSpeed(Tech::General::Rand::NextFloat(FishingActivitySettings::FishSpeedMin,
                                            FishingActivitySettings::FishSpeedMax));
}

void FishLane::SetSpeed(float speed) {
    _speed = speed;
    for (auto& fish : _fishList)
        fish->Speed = speed;
}

void FishLane::Add(Engine::Ref<FishBase> fish) {
    // The lane's speed reaches the fish it receives, so neighbouring lanes swim at their own pace.
    fish->Speed = _speed;
    fish->SetActive(true);
    const bool leftToRight = _direction == Direction::Left;
    fish->Spawn(leftToRight ? _spawnPoint1 : _spawnPoint2, leftToRight ? _spawnPoint2 : _spawnPoint1, true,
                false);
    fish->Deleted.Add(this, [this](Tech::Flow::Transient& gone) {
        std::erase_if(_fishList, [&](const Engine::Ref<FishBase>& f) { return f.Get() == &gone; });
    });
    _fishList.push_back(std::move(fish));
}

// FishList returns a copy, so a fish deleted while leaving can be erased from _fishList without
// upsetting this loop.
void FishLane::ClearGenericFish() {
    // A fish in flight to a pelican finishes its flight.
    for (auto& fish : FishList())
        if (!fish->IsLeaving && fish->ActionState != FishActonState::Flying)
            fish->Leaves(true);
    // Generic fish still in flight are dropped too; special fish stay listed until deleted.
    std::erase_if(_fishList, [](const Engine::Ref<FishBase>& f) { return !f->IsSpecialFish(); });
}

} // namespace Client::Activities::Fishing
