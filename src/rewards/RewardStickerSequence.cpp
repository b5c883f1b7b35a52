/*
 * Counts right answers per word during a run and turns them into sticker progress at its end.
 * StartMonitoringNewStickerPoints subscribes to the registrar, whose results fill one shared
 * table; TryRun adds that table to the store, notes which stickers crossed a level and passes them
 * to the reward screens. TryRun has to come before the run's owner is deleted, because that
 * deletion empties the table.
 */
#include "rewards/RewardStickerSequence.h"

#include "rewards/RewardScreens.h"
#include "rewards/RewardServices.h"

#include "learning/RegisteredResult.h"

#include <algorithm>

namespace Client::Rewards {

namespace {
// The state shared by the static methods. Registrar and owner are held weakly, so monitoring does
// not prolong a run.
struct Monitor {
    std::vector<std::pair<std::string, int32_t>> Points;
    StickerReward Last;
    Engine::Weak<GameWorld::Learning::Core::Services::LearningElementResultRegistrar> Registrar;
    Engine::Subscription Results;
    Engine::Weak<Tech::Flow::Transient> Owner;
    Engine::Subscription OwnerDeleted;

    // Unsubscribes from whichever of the two still exists, then forgets both. Points and Last are
    // left alone.
    void Detach() {
        if (auto registrar = Registrar.Lock())
            registrar->OnResultRegistered.Remove(Results);
        if (auto owner = Owner.Lock())
            owner->Deleted.Remove(OwnerDeleted);
        Registrar = {};
        Owner = {};
    }
};
Monitor& TheMonitor() {
    static Monitor monitor;
    return monitor;
}
} // namespace

void RewardStickerSequence::StartMonitoringNewStickerPoints(
    Tech::Flow::Transient& owner,
    const Engine::Ref<GameWorld::Learning::Core::Services::LearningElementResultRegistrar>& registrar) {
    auto& monitor = TheMonitor();
    // Dropping the earlier subscriptions first keeps a second start from counting each answer
    // twice. Without a registrar the table is left empty and unmonitored.
    monitor.Detach();
    monitor.Points.clear();
    if (!registrar)
        return;
    monitor.Registrar = registrar;
    monitor.Results = registrar->OnResultRegistered.Add(
        [](const GameWorld::Learning::Core::Services::RegisteredResult& result) {
            if (!result.Success || !result.LearningElement)
                return;
            auto id = result.LearningElement->ElementID().ToString();
            auto& points = TheMonitor().Points;
            // A plain search through a vector keeps the order of first points, which a sorted map
            // would lose.
            auto found = std::ranges::find_if(points, [&](const auto& entry) { return entry.first == id; });
            if (found == points.end())
                points.emplace_back(id, 1);
            else
                ++found->second;
        });
    monitor.Owner = Engine::Weak<Tech::Flow::Transient>(&owner);
    monitor.OwnerDeleted = owner.Deleted.Add([](Tech::Flow::Transient&) {
        TheMonitor().Detach();
        TheMonitor().Points.clear();
    });
}

void RewardStickerSequence::ResetNewStickerPoints() { TheMonitor().Points.clear(); }

const std::vector<std::pair<std::string, int32_t>>& RewardStickerSequence::NewStickerPoints() {
    return TheMonitor().Points;
}

const std::vector<std::string>& RewardStickerSequence::LastEarned() { return TheMonitor().Last.Earned; }

const std::vector<std::string>& RewardStickerSequence::LastLevelledUp() {
    return TheMonitor().Last.LevelledUp;
}

Engine::Ref<Tech::Flow::Transient> RewardStickerSequence::TryRun() {
    auto& monitor = TheMonitor();
    // Cleared before the early return, so a run without points reports no stickers from the run
    // before.
    monitor.Last = {};
    auto store = RewardStores::Get().Stickers();
    if (monitor.Points.empty() || !store)
        return {};
    for (const auto& [id, points] : monitor.Points) {
        // A word not yet in the book starts as a new entry with just its id; otherwise the stored
        // entry is copied over it.
        Tech::Fernwick::PlayerSticker sticker;
        sticker.Id = id;
        const auto& entries = store->StickerbookEntries();
        if (auto found = std::ranges::find_if(entries, [&](const auto& e) { return e.Id == id; });
            found != entries.end())
            sticker = *found;
        // Levels are compared across the addition: 2 points plus 2 make 4, level 0 to 1, so
        // earned; 5 plus 1 make 6, level 1 to 2, so levelled up; 3 plus 1 stay at level 1, saved
        // but not shown.
        const int32_t before = LevelOf(sticker.Progression);
        sticker.Progression += points;
        store->Save(sticker);
        const int32_t after = LevelOf(sticker.Progression);
        if (before == 0 && after > 0)
            monitor.Last.Earned.push_back(id);
        else if (before > 0 && after > before)
            monitor.Last.LevelledUp.push_back(id);
    }
    // Emptied once saved, so another TryRun does not add the same points again.
    monitor.Points.clear();
    if (monitor.Last.Empty())
        return {};
    return RewardScreens::Get().PresentStickers(monitor.Last);
}

} // namespace Client::Rewards
