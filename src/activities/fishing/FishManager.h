#pragma once

#include "activities/ActivityBeat.h"

#include "learning/LearningElement.h"

#include <glm/vec3.hpp>

#include <vector>

namespace Client::Activities::Fishing {

class FishBase;
class FishLane;
class FishingActivity;
class PelicanManager;

/// Fills the water with fish: builds the lanes from the banks' spawn points and, at the start
/// of every round, brings three fish, one of them carrying the asking pelican's word.
class FishManager : public ActivityBeat {
public:
    /// Generic fish brought each round.
    static constexpr int32_t FishMax = 3;

    FishManager(FishingActivity& activity, PelicanManager& pelicanManager);

    /// Lane i joins left point i and right point i; even lanes swim left to right.
    void CreateFishLanes(const std::vector<glm::vec3>& leftPoints, const std::vector<glm::vec3>& rightPoints);
    /// Clears the lanes and brings the round's fish.
    void SpawnAllFish();
    /// Every fish of every lane, lane by lane.
    std::vector<Engine::Ref<FishBase>> GetAllFish() const;
    void MakeOtherGenericFishLeave(const FishBase* excludedFish);
    void SetOtherGenericFishTapable(bool tapable, const FishBase* excludedFish);
    const std::vector<Engine::Ref<FishLane>>& Lanes() const noexcept { return _lanes; }
    /// The fish every fish of the lanes is a copy of.
    const Engine::Ref<FishBase>& FishMaster() const noexcept { return _fishMaster; }

    /// The word for a new fish: the right answer when no fish carries it yet, else a word of
    /// the list that is neither the answer nor carried by a fish. Throws when none is left.
    static GameWorld::Learning::Core::Elements::LearningElementRef
    ChooseWord(const GameWorld::Learning::Core::Elements::LearningElementRef& rightAnswer,
               const std::vector<GameWorld::Learning::Core::Elements::LearningElementRef>& carried,
               const std::vector<GameWorld::Learning::Core::Elements::LearningElementRef>& words);

private:
    Engine::Ref<FishBase> CreateGenericFish();
    void AddToALane(Engine::Ref<FishBase> fish);

    Engine::Weak<FishingActivity> _activity;
    Engine::Weak<PelicanManager> _pelicanManager;
    Engine::Ref<FishBase> _fishMaster;
    std::vector<Engine::Ref<FishLane>> _lanes;
};

} // namespace Client::Activities::Fishing
