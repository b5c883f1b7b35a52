#include "activities/matchmaster/MatchMasterActivity.h"

#include "activities/RequirementCollection.h"
#include "activities/Requirements.h"
#include "activities/activities2d/SpriteLoading.h"

namespace Client::Activities::DigitalActivities::MatchMaster {

MatchMasterActivity::MatchMasterActivity(const ActivityBlueprint& blueprint) : MatchMasterActivityBase(blueprint) {}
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
            if (assets) {
                item.AudioClip = assets->AudioClip;
                item.Sprite = Activities2D::PictureSprite(assets);
            }
            pool.push_back(std::move(item));
        }
    }
    delivered(std::move(pool));
}

Engine::Ref<Entities::ActivityLauncher::RequirementCollection> ReadOrHeardWords(int32_t minimum) {
    namespace Launcher = Entities::ActivityLauncher;
    auto requirements = Engine::New<Launcher::RequirementCollection>();
    requirements->Filters->push_back(Launcher::Requirements::RequireExclusion::Default());
    requirements->Filters->push_back(Launcher::Requirements::RequireLearningCategory::Both());
    requirements->MinimumLearningElements = minimum;
    return requirements;
}

Engine::Ref<Entities::ActivityLauncher::RequirementCollection> MatchMasterGame::Requirements() {
    return ReadOrHeardWords(MinimumLearningElements);
}

} // namespace Client::Activities::DigitalActivities::MatchMaster

WRENFOLD_GAME(matchmaster, Client::Activities::DigitalActivities::MatchMaster::MatchMasterGame)
