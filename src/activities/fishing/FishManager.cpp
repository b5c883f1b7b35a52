#include "activities/fishing/FishManager.h"

#include "activities/fishing/FishBase.h"
#include "activities/fishing/FishLane.h"
#include "activities/fishing/FishingActivity.h"
#include "activities/fishing/Pelican.h"
#include "activities/fishing/PelicanManager.h"

#include "framework/general/Rand.h"

#include "engine/core/Errors.h"

#include <algorithm>

namespace Client::Activities::Fishing {

using GameWorld::Learning::Core::Elements::LearningElementRef;

FishManager::FishManager(FishingActivity& activity, PelicanManager& pelicanManager)
    : ActivityBeat(activity), _activity(&activity), _pelicanManager(&pelicanManager),
      _fishMaster(Engine::New<FishBase>(activity)) {}

void FishManager::CreateFishLanes(const std::vector<glm::vec3>& leftPoints,
                                  const std::vector<glm::vec3>& rightPoints) {
    auto activity = _activity.Lock();
    const size_t n = std::min(leftPoints.size(), rightPoints.size());
    for (size_t i = 0; i < n; ++i) {
        auto lane =
            Engine::New<FishLane>(*activity, leftPoints[i], rightPoints[i],
                                  i % 2 == 0 ? FishLane::Direction::Left : FishLane::Direction::Right);
        _lanes.push_back(lane);
    }
}

void FishManager::SpawnAllFish() {
    for (auto& lane : _lanes)
        lane->ClearGenericFish();
    for (int32_t i = 0; i < FishMax; ++i)
        AddToALane(CreateGenericFish());
}

LearningElementRef FishManager::ChooseWord(const LearningElementRef& rightAnswer,
                                           const std::vector<LearningElementRef>& carried,
                                           const std::vector<LearningElementRef>& words) {
    auto carries = [&](const LearningElementRef& word) {
        return std::ranges::any_of(carried,
                                   [&](const LearningElementRef& c) { return c && c->Equals(word.Get()); });
    };
    if (rightAnswer && !carries(rightAnswer))
        return rightAnswer;
    std::vector<LearningElementRef> allowed;
    for (const auto& word : words)
        if (word && !(rightAnswer && word->Equals(rightAnswer.Get())) && !carries(word))
            allowed.push_back(word);
    if (allowed.empty())
        throw Engine::InvalidOperationError("No items in allowedItems collection");
    return Tech::General::Rand::RandomItem(allowed);
}

Engine::Ref<FishBase> FishManager::CreateGenericFish() {
    auto activity = _activity.Lock();
    auto pelicans = _pelicanManager.Lock();
    auto fish = _fishMaster->CloneInstantiate<FishBase>();
    std::vector<LearningElementRef> carried;
    for (const auto& other : GetAllFish())
        if (!other->IsLeaving() && other->Word())
            carried.push_back(other->Word());
    LearningElementRef right;
    if (auto current = pelicans->CurrentPelican())
        right = current->Data().Word;
    auto word = ChooseWord(right, carried, pelicans->CurriculumWords());
    fish->Set(activity->ActivityData->AnswerType(), word,
              activity->Assets().Get(word->ElementID().ToString()));
    return fish;
}

void FishManager::AddToALane(Engine::Ref<FishBase> fish) {
    if (_lanes.empty()) {
        fish->Delete();
        return;
    }
    std::vector<Engine::Ref<FishLane>> empty;
    for (const auto& lane : _lanes)
        if (lane->FishList().empty())
            empty.push_back(lane);
    const auto& lane =
        empty.empty() ? Tech::General::Rand::RandomItem(_lanes) : Tech::General::Rand::RandomItem(empty);
    lane->Add(std::move(fish));
}

std::vector<Engine::Ref<FishBase>> FishManager::GetAllFish() const {
    std::vector<Engine::Ref<FishBase>> all;
    for (const auto& lane : _lanes)
        for (auto& fish : lane->FishList())
            all.push_back(fish);
    return all;
}

void FishManager::MakeOtherGenericFishLeave(const FishBase* excludedFish) {
    for (auto& fish : GetAllFish())
        if (fish.Get() != excludedFish && !fish->IsSpecialFish())
            fish->Leaves();
}

void FishManager::SetOtherGenericFishTapable(bool tapable, const FishBase* excludedFish) {
    for (auto& fish : GetAllFish())
        if (fish.Get() != excludedFish && !fish->IsSpecialFish())
            fish->SetTapable(tapable);
}

} // namespace Client::Activities::Fishing
