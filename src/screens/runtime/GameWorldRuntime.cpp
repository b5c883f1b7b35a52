#include "screens/runtime/GameWorldRuntime.h"

#include "audio/speech/SphinxRecognizer.h"

#include "screens/runtime/RuntimeInstance.h"

#include "activities/ActivityManager.h"
#include "activities/WorldLevels.h"
#include "learning/AdaptiveLearningMemoryStore.h"
#include "learning/Progression.h"
#include "learning/RuntimeCurriculumFilterReader.h"
#include "learning/SessionProgressionTracker.h"
#include "services/accounts/Fernwick.h"
#include "services/accounts/FernwickService.h"
#include "world/actors/KidCustomizer.h"
#include "world/actors/Shadow.h"
#include "world/areas/Area.h"
#include "world/areas/AreaManager.h"
#include "world/areas/transitions/Transition.h"
#include "world/cameras/Cinecamera.h"
#include "world/cameras/Cinegroup.h"
#include "world/cameras/GameCamera.h"
#include "world/crowd/JoinInBehaviours.h"
#include "world/launchers/QuestMarker.h"
#include "world/npcs/NPC.h"
#include "world/npcs/NPCInteractableEffect.h"
#include "world/npcs/WorldQueries.h"
#include "world/player/Player.h"
#include "world/stories/StoryPoint.h"

#include "screens/common/YesNoPrompt.h"

#include "rewards/CelebrateProgressionSequence.h"
#include "rewards/EndGameRewardSequenceManager.h"
#include "rewards/PlayerStickerTracker.h"
#include "rewards/RewardCoinsOrItemSequence.h"
#include "rewards/RewardHatSequence.h"
#include "rewards/RewardServices.h"
#include "world/trail/BreadCrumbs.h"

#include "framework/flow/Flow.h"

namespace Client::Screens::Runtime {

namespace {
Engine::Weak<Physicals::Player>& ThePlayer() {
    static Engine::Weak<Physicals::Player> player;
    return player;
}

/// The child is in the current area, where its avatar stands.
class ChildWhereabouts : public Stories::PlayerWhereabouts {
public:
    std::optional<Stories::Whereabouts> Now() override {
        auto* manager = Areas::AreaManager::Instance();
        auto* area = manager ? manager->Current() : nullptr;
        auto* player = Physicals::Player::Current();
        if (!area || !player || !player->HasSceneNode())
            return std::nullopt;
        return Stories::Whereabouts{area->AreaName(), player->Position()};
    }
};

/// The world is free when no screen stands over its runtime.
class WorldUncovered : public Rewards::RewardWorld {
public:
    bool IsFree() override {
        auto* top = Tech::Vexel::ScreenManager::Current();
        return top && top->IsKindOf(std::type_index(typeid(Client::App::IApplicationRuntime)));
    }
};
} // namespace

GameWorldRuntime::GameWorldRuntime() {
    RuntimeInstance::SetRuntime(*this);
    // A new world may celebrate again, once the child is free to look: no screen over the world.
    Rewards::EndGameRewardSequenceManager::Reset();
    Rewards::RewardWorld::Install(std::make_shared<WorldUncovered>());
    Stories::PlayerWhereabouts::Install(std::make_shared<ChildWhereabouts>());
}

Physicals::Player* GameWorldRuntime::Player() { return ThePlayer().Get(); }

Tech::Flow::Routine GameWorldRuntime::LoadAllContent() {
    co_yield Areas::Transitions::TransitionHelper::Prepare(Engine::Ref<Tech::Vexel::Scope>(this));
    // The children's skin and eye colours come from ramps that must be in before anyone dresses.
    co_yield Character::StudentCustomizer::Initialize(*this);
    if (!Activities::ActivityManager::IsInitialised())
        Activities::ActivityManager::Initialize();
    // The microphone prompt and the record button listen through this recogniser; it becomes
    // the current one once its model is read, and goes with the runtime.
    _recognizer = Engine::New<Tech::Speech::SphinxRecognizer>();
    co_yield _recognizer->Loading;
    co_yield InitialiseGameWorldProgression();
    // One stay in the world is one session of the parents' report; the stickers the world
    // hands out go to the book read now.
    GameWorld::Learning::Core::SessionProgressionTracker::StartTracking();
    Rewards::PlayerStickerTracker::Initialise();
    co_yield BaseLoading();
    // The avatar's garments are in before the world shows it.
    if (auto* player = Player())
        co_yield player->SyncOutfit();
    if (!Areas::AreaManager::Instance())
        Areas::AreaManager::Initialize(); // start-up's world services make it first
    Areas::AreaManager::TransitionScope() = [] { return RuntimeInstance::Runtime(); };
    co_yield Areas::AreaManager::Instance()->CreateWorldArea();
}

Tech::Flow::Routine GameWorldRuntime::InitialiseGameWorldProgression() {
    auto levels = Entities::ProgressionLevels::LevelsFactory::Create();
    auto courses = Entities::ProgressionCourses::CourseProgressionFactory::Create(levels);
    Engine::Ref<Tech::Fernwick::IAdaptiveLearningDataStore> store;
    if (auto* world = Tech::Fernwick::Fernwick::WorldService())
        store = world->LearningData;
    if (!store) {
        // With no account store the results are kept in memory for as long as this runtime.
        store = SetDependant(Engine::New<ClientProgression::AdaptiveLearningMemoryStore>());
        co_yield store->Initialise();
    }
    // Which content each activity may use: without it a game could be offered content of
    // another kind.
    auto filter = ClientProgression::RuntimeCurriculumFilterReader().ReadAsync();
    co_yield filter;
    GameWorld::Core::Progression::Initialize(std::move(courses), store, filter->Value());
    // Clearing the last level (or having cleared it before) brings the celebration, which
    // goes with this runtime.
    Engine::Weak<GameWorldRuntime> runtime(this);
    GameWorld::Core::Progression::Instance().CourseProgression()->AddAllLevelsCleared([runtime] {
        auto* owner = runtime.Get();
        if (!owner || owner->IsDeleted())
            return;
        if (auto* sequence = Rewards::EndGameRewardSequenceManager::StartSequence())
            owner->SetDependant(*sequence);
    });
}

void GameWorldRuntime::CreatePhysicals() {
    // The avatar takes the pointer through this screen, so a screen above it keeps it still.
    auto player = Physicals::Player::CreateInWorld(*this, false);
    ThePlayer() = Engine::Weak<Physicals::Player>(player.Get());
    // The game camera follows the avatar from its instantiation; until then it looks at the
    // entered area's spawn point.
    auto camera = Engine::New<Physicals::GameCamera>(*this, nullptr);
    Engine::Weak<Physicals::GameCamera> weakCamera(camera.Get());
    player->Instantiated.Add(camera.Get(), [weakCamera, weakPlayer = ThePlayer()] {
        auto* following = weakCamera.Get();
        auto* avatar = weakPlayer.Get();
        if (following && !following->IsDeleted() && avatar && avatar->HasSceneNode())
            following->SetTarget(&avatar->GetTransform());
    });
    // Classmates who invite the child to join in frame themselves and the child together, and
    // blend back to the world's camera when the child leaves.
    Physicals::StudentActivities::StudentInvitingPlayer::MakeCloseUp() =
        [](const std::vector<glm::vec3>& positions) -> Engine::Ref<Tech::Flow::Transient> {
        auto* following = Physicals::GameCamera::Instance();
        if (!following)
            return nullptr;
        auto group = following->CreateCloseUpOfPositions(positions, 5.0f, Enums::LerpMode::Smooth);
        group->Cinecamera->BlendOutMode = Enums::LerpMode::Smooth;
        return group;
    };
    // The masters the world's questions and markers are cloned from.
    Screens::Common::YesNoPrompt::Initialize(*this);
    Physicals::QuestMarker::Initialize(*this);
    Physicals::Shadow::Initialize(*this);
    // The markers over the world's characters load with the runtime and last as long.
    Physicals::NPCInteractableEffect::Initialize(*this);
    // The characters hold still while a question is open and call for attention with a game.
    Physicals::WorldQueries::PromptOpen() = [] { return Screens::Common::YesNoPrompt::IsOpen(); };
    Physicals::WorldQueries::NpcHasActivity() = [](const Physicals::NPC& npc) {
        return npc.Actor && Screens::Common::YesNoPrompt::HasActivity(*npc.Actor);
    };
    // A tap on a character while a reward's coins wait picks up the coin nearest it; the
    // classmates leave the child alone while a level is celebrated; the trail hides while the
    // hats are offered.
    Physicals::WorldQueries::CollectRewardNear() = [](Physicals::Actor& actor) {
        return Rewards::RewardCoinsOrItemSequence::DealWithRewardObject(actor);
    };
    Physicals::WorldQueries::CelebrationRunning() = [] {
        return Rewards::CelebrateProgressionSequence::IsRunning();
    };
    Client::BreadCrumbs::RunningHatReward() = []() -> Engine::Ref<Tech::Flow::Transient> {
        return Engine::Ref<Tech::Flow::Transient>(Rewards::RewardHatSequence::Instance());
    };
}

void GameWorldRuntime::InstantiatePhysicals() {
    // The avatar instantiates itself once loaded, where the first entered area places it.
}

void GameWorldRuntime::HandleInput() {
    if (auto* player = Player(); player && player->IsInstatiated())
        player->HandleInput();
}

Tech::Flow::Routine GameWorldRuntime::Destroy(bool) {
    if (auto* runtime = RuntimeInstance::Runtime())
        runtime->DestroyAll(true);
    co_return;
}

} // namespace Client::Screens::Runtime
