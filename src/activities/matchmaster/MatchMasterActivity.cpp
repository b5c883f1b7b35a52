/*
 * Supplies the match items of the word game: it loads the assets for the run's words, then turns
 * each word, in list order, into an item of text, sound and picture from which the base class
 * draws its rounds.
 */
#include "activities/matchmaster/MatchMasterActivity.h"

#include "activities/activities2d/SpriteLoading.h"

namespace Client::Activities::DigitalActivities::MatchMaster {

MatchMasterActivity::MatchMasterActivity(const ActivityBlueprint& blueprint)
    : MatchMasterActivityBase(blueprint) {}
MatchMasterActivity::~MatchMasterActivity() = default;

Tech::Flow::Routine
MatchMasterActivity::GetVocabPhysicalData(std::function<void(std::vector<VocabPhysicalData>)> delivered) {
    std::vector<VocabPhysicalData> pool;
    if (ActivityData) {
        co_yield AssetLoader->Load(ActivityData->Words());
        for (const auto& word : ActivityData->Words()) {
            auto assets = AssetLoader->Get(word.Element()->ElementID().ToString());
            VocabPhysicalData item;
            item.Text = word.Target().Text().value_or(std::string());
            // A word without assets still becomes an item with its text alone, so the pool keeps
            // one entry per word.
            if (assets) {
                item.AudioClip = assets->AudioClip;
                item.Sprite = Activities2D::PictureSprite(assets);
            }
            pool.push_back(std::move(item));
        }
    }
    // Without activity data this still runs and delivers an empty pool.
    delivered(std::move(pool));
}

} // namespace Client::Activities::DigitalActivities::MatchMaster

WRENFOLD_GAME(matchmaster, Client::Activities::DigitalActivities::MatchMaster::MatchMasterGame)
