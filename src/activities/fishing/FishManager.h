#pragma once

#include "activities/ActivityBeat.h"

#include "learning/LearningElement.h"

#include "engine/core/Enum.h"

#include <glm/vec3.hpp>

#include <map>
#include <vector>

namespace Client::Activities::Fishing {

class FishBase;
class FishLane;
class FishingActivity;
class PelicanManager;

/// Fills the water with fish: builds the lanes from the banks' spawn points and, at the start
/// of every round, brings three fish, one of them carrying the asking pelican's word, and now and
/// then a special fish for the otter.
class FishManager : public ActivityBeat {
public:
    /// Generic fish brought each round.
    static constexpr int32_t FishMax = 3;

    FishManager(FishingActivity& activity, PelicanManager& pelicanManager);

    /// Lane i joins left point i and right point i; even lanes swim left to right.
    void CreateFishLanes();
    /// Clears the lanes and brings the round's fish.
    void SpawnAllFish();
    /// Every fish of every lane, lane by lane.
    std::vector<Engine::Ref<FishBase>> GetAllFish() const;
    void MakeOtherGenericFishLeave(const FishBase* excludedFish);
    void SetOtherGenericFishTapable(bool tapable, const FishBase* excludedFish);
    const std::vector<Engine::Ref<FishLane>>& Lanes() const noexcept { return _lanes; }
    /// The special fish alive now; a fish leaves the list when it is deleted.
    const std::vector<Engine::Ref<FishBase>>& SpecialFishList() const noexcept { return _specialFishList; }
    const std::vector<Engine::EnumKey>& GenericFishTypes() const noexcept { return _genericFishTypes; }
    const std::vector<Engine::EnumKey>& SpecialFishTypes() const noexcept { return _specialFishTypes; }
    /// One master of every kind, cloned for each fish in the water.
    const std::map<Engine::EnumKey, Engine::Ref<FishBase>>& FishMasterCollection() const noexcept {
        return _fishMasterCollection;
    }
    /// A special fish joins when the draw is under the chance and none is in a lane.
    bool IsAppropriateTimeForSpecialFish() const;

    /// The word for a new fish: the right answer when no fish carries it yet, else a word of
    /// the list that is neither the answer nor carried by a fish. Throws when none is left.
    static GameWorld::Learning::Core::Elements::LearningElementRef
    ChooseWord(const GameWorld::Learning::Core::Elements::LearningElementRef& rightAnswer,
               const std::vector<GameWorld::Learning::Core::Elements::LearningElementRef>& carried,
               const std::vector<GameWorld::Learning::Core::Elements::LearningElementRef>& words);
    /// Draws from the bag, refilling it from `all` when it is empty, so every kind comes once
    /// before any comes again.
    static Engine::EnumKey DrawFromBag(std::vector<Engine::EnumKey>& bag,
                                       const std::vector<Engine::EnumKey>& all);

private:
    Engine::Ref<FishBase> CreateGenericFish();
    Engine::Ref<FishBase> CreateSpecialFish();
    Engine::Ref<FishBase> CloneOf(Engine::EnumKey kind);
    void AddToALane(Engine::Ref<FishBase> fish);

    Engine::Weak<FishingActivity> _activity;
    Engine::Weak<PelicanManager> _pelicanManager;
    std::map<Engine::EnumKey, Engine::Ref<FishBase>> _fishMasterCollection;
    std::vector<Engine::EnumKey> _genericFishTypes;
    std::vector<Engine::EnumKey> _specialFishTypes;
    std::vector<Engine::EnumKey> _genericFishTypesToBeRandomised;
    std::vector<Engine::EnumKey> _specialFishTypesToBeRandomised;
    std::vector<Engine::Ref<FishBase>> _specialFishList;
    std::vector<Engine::Ref<FishLane>> _lanes;
};

} // namespace Client::Activities::Fishing
