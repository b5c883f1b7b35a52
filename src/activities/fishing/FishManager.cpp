/*
 * Builds a master for each kind of fish, lays out the lanes and fills them with clones.
 * CreateFishLanes has to run before SpawnAllFish, because a fish with no lane to go to is deleted.
 * Kinds are drawn from bags, and words are chosen by the current pelican's word and the words
 * already in the lanes, so each fish must be in its lane before the next is made. A master that is
 * not loaded gives no fish, and AddToALane accepts that.
 */
#include "activities/fishing/FishManager.h"

#include "activities/fishing/FishKinds.h"
#include "activities/fishing/FishLane.h"
#include "activities/fishing/FishingActivity.h"
#include "activities/fishing/FishingActivitySettings.h"
#include "activities/fishing/Pelican.h"
#include "activities/fishing/PelicanManager.h"

#include "framework/general/Rand.h"

#include "engine/core/Errors.h"

#include <algorithm>

namespace Client::Activities::Fishing {

using GameWorld::Learning::Core::Elements::LearningElementRef;

FishManager::FishManager(FishingActivity& activity, PelicanManager& pelicanManager)
    : ActivityBeat(activity), _activity(&activity), _pelicanManager(&pelicanManager) {
    const auto& variant = activity.ActivityVariant();
    _fishMasterCollection[variant.GoldFish] = Engine::New<GoalFish>(activity);
    _fishMasterCollection[variant.EelFish] = Engine::New<EelFish>(activity);
    _specialFishTypes = {variant.GoldFish, variant.EelFish};
    for (const auto& kind : variant.GenericFishGroup) {
        _fishMasterCollection[kind] = Engine::New<GenericFish>(activity, kind);
        _genericFishTypes.push_back(kind);
    }
}

// Spawn points are paired by index and any without a partner are ignored: 3 on the left and 4 on
// the right give 3 lanes. Lanes 0 and 2 start from the left, lane 1 from the right.
void FishManager::CreateFishLanes() {
    auto activity = _activity.Lock();
    if (!activity)
        return;
    const auto& detail = activity->AreaDetail();
    const size_t n = std::min(detail.LeftSpawnPoints.size(), detail.RightSpawnPoints.size());
    for (size_t i = 0; i < n; ++i)
        _lanes.push_back(Engine::New<FishLane>(
            *activity, detail.LeftSpawnPoints[i]->Position(), detail.RightSpawnPoints[i]->Position(),
            i % 2 == 0 ? FishLane::Direction::Left : FishLane::Direction::Right));
}

void FishManager::SpawnAllFish() {
    for (auto& lane : _lanes)
        lane->ClearGenericFish();
    // Creating and adding alternate on purpose: CreateGenericFish reads the lanes, so a fish not
    // yet added would have its word handed out again.
    for (int32_t i = 0; i < FishMax; ++i)
        AddToALane(CreateGenericFish());
    if (IsAppropriateTimeForSpecialFish())
        AddToALane(CreateSpecialFish());
}

// The random draw comes first, and the lanes are searched only if it succeeds. A special fish
// already in a lane rules out another.
bool FishManager::IsAppropriateTimeForSpecialFish() const {
    if (Tech::General::Rand::NextFloat(0.0f, 1.0f) > FishingActivitySettings::SpecialFishChance)
        return false;
    const auto all = GetAllFish();
    return std::ranges::none_of(all, [](const Engine::Ref<FishBase>& fish) { return fish->IsSpecialFish(); });
}

// Draws without putting back and refills the bag when it is empty, so with kinds A, B and C all
// three come up before one repeats. A repeat across a refill is possible, such as C, then C again.
Engine::EnumKey FishManager::DrawFromBag(std::vector<Engine::EnumKey>& bag,
                                         const std::vector<Engine::EnumKey>& all) {
    if (bag.empty())
        bag = all;
    if (bag.empty())
        throw Engine::InvalidOperationError("No items in allowedItems collection");
    const auto at = static_cast<size_t>(Tech::General::Rand::NextInt(0, static_cast<int32_t>(bag.size())));
    const auto kind = bag[at];
    bag.erase(bag.begin() + static_cast<std::ptrdiff_t>(at));
    return kind;
}

// With the words cat, dog and sun and cat as the answer, the first fish gets cat. Once cat is
// carried the choice is dog or sun, with dog carried too it is sun, and with all three carried it
// throws.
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

// Gives an empty reference for an unknown kind or a master still loading, so callers must test the
// result.
Engine::Ref<FishBase> FishManager::CloneOf(Engine::EnumKey kind) {
    auto master = _fishMasterCollection.find(kind);
    if (master == _fishMasterCollection.end() || !master->second->IsLoaded())
        return {};
    return Engine::Cast<FishBase>(master->second->CloneInstantiate());
}

Engine::Ref<FishBase> FishManager::CreateGenericFish() {
    auto activity = _activity.Lock();
    auto pelicans = _pelicanManager.Lock();
    auto fish = CloneOf(DrawFromBag(_genericFishTypesToBeRandomised, _genericFishTypes));
    if (!fish || !activity || !pelicans)
        return fish;
    std::vector<LearningElementRef> carried;
    for (const auto& other : GetAllFish())
        if (other->Answer)
            carried.push_back(other->Answer);
    // Stays empty when no pelican is current; ChooseWord then picks among all the words not yet
    // carried.
    LearningElementRef right;
    if (auto current = pelicans->CurrentPelican())
        right = current->Data().Word;
    auto word = ChooseWord(right, carried, pelicans->CurriculumWords());
    fish->Set(activity->ActivityData->AnswerType(), word,
              activity->Assets().Get(word->ElementID().ToString()));
    return fish;
}

Engine::Ref<FishBase> FishManager::CreateSpecialFish() {
    auto fish = CloneOf(DrawFromBag(_specialFishTypesToBeRandomised, _specialFishTypes));
    if (!fish)
        return fish;
    _specialFishList.push_back(fish);
    // The list holds a strong reference, so the fish has to be taken off it when deleted.
    fish->Deleted.Add(this, [this](Tech::Flow::Transient& gone) {
        std::erase_if(_specialFishList, [&](const Engine::Ref<FishBase>& f) { return f.Get() == &gone; });
    });
    return fish;
}

void FishManager::AddToALane(Engine::Ref<FishBase> fish) {
    if (!fish)
        return;
    if (_lanes.empty()) {
        fish->Delete();
        return;
    }
    // Empty lanes are preferred, which spreads the fish out: with 0, 2 and 0 fish the choice is
    // between the first and third lanes. When none is empty any lane may be drawn.
    std::vector<Engine::Ref<FishLane>> empty;
    for (const auto& lane : _lanes)
        if (lane->FishList().empty())
            empty.push_back(lane);
    const auto& lane =
        empty.empty() ? Tech::General::Rand::RandomItem(_lanes) : Tech::General::Rand::RandomItem(empty);
    lane->Add(std::move(fish));
}

// Fish that a lane dropped when it was cleared are not included, even if they are still swimming
// away.
std::vector<Engine::Ref<FishBase>> FishManager::GetAllFish() const {
    std::vector<Engine::Ref<FishBase>> all;
    for (const auto& lane : _lanes)
        for (auto& fish : lane->FishList())
            all.push_back(fish);
    return all;
}

// A null excludedFish matches nothing, so all generic fish leave. The list is a copy, so lanes may
// change during the loop.
void FishManager::MakeOtherGenericFishLeave(const FishBase* excludedFish) {
    for (auto& fish : GetAllFish())
        if (fish.Get() != excludedFish && !fish->IsSpecialFish())
            fish->Leaves(true);
}

void FishManager::SetOtherGenericFishTapable(bool tapable, const FishBase* excludedFish) {
    for (auto& fish : GetAllFish())
        if (fish.Get() != excludedFish && !fish->IsSpecialFish())
            fish->SetTapable(tapable);
}

} // namespace Client::Activities::Fishing
