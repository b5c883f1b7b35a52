/*
 * Places an area's activity launchers and replaces the whole set when an activity ends. Establish
 * spawns dynamic launchers from selected learning content and static ones from fixed curriculum
 * documents, starts their places of play, then waits until no launcher is still on its way to
 * being instantiated. Teardown resets those places and empties the lists, and Refresh chains the
 * two, starting Establish only once the resets are over. _launchers and _loads are parallel by
 * index, so they must grow and be cleared together.
 */
#include "activities/launch/ActivityLauncherManager.h"

#include "activities/launch/ActivityDataSourceMapper.h"

#include "world/areas/Area.h"
#include "world/areas/AreaManager.h"
#include "world/launchers/ActivityLauncherPhysical.h"
#include "world/launchers/StorybookSpot.h"
#include "world/player/Player.h"
#include "world/player/PlayerController.h"

#include "screens/common/YesNoPrompt.h"

#include "activities/ActivityConfigurations.h"
#include "activities/ActivityManager.h"
#include "activities/ActivitySequence.h"
#include "activities/LearningContentSelector.h"
#include "app/services/GameManager.h"
#include "learning/Progression.h"
#include "teacher/curriculum/CollectionManager.h"

namespace Client::Entities::ActivityLauncher {

using Physicals::ActivityLauncherPhysical;
using Tech::Flow::Routine;

namespace {

Engine::Subscription& FinishedSubscription() {
    // One for the process however many areas establish launchers: an ended run refreshes them once.
    static Engine::Subscription subscription;
    return subscription;
}

} // namespace

ActivityLauncherManager::ActivityLauncherManager(
    Tech::Vexel::Scope& scope, const Engine::Ref<EditorWorldData::RuntimeObjectGroup>& group)
    : _scope(&scope) {
    // With no group, or an empty one, _runtimeObjects stays unset; a group that holds other
    // objects but no launcher records leaves an empty list. Establish returns early for both.
    if (!group || group->Objects.empty())
        return;
    std::vector<Engine::Ref<LauncherData>> records;
    for (const auto& object : group->Objects)
        if (auto record = Engine::Cast<LauncherData>(object))
            records.push_back(record);
    _runtimeObjects = std::move(records);
}

void ActivityLauncherManager::Install() {
    Areas::Area::MakeLauncherManager() =
        [](Areas::Area& area) -> Engine::Ref<Areas::IActivityLauncherManager> {
        // The area serves as the manager's scope. It is held weakly, so the manager does not keep
        // the area alive, and each later use has to lock it and cope with null.
        return Engine::New<ActivityLauncherManager>(area, area.ActivityLauncherGroup());
    };
    // The avatar stays where it is while the child is asked a question. Start-up wiring of the
    // process, not of a run: installing it again replaces it.
    static Engine::Subscription holding;
    Screens::Common::YesNoPrompt::Opened().Remove(holding);
    holding = Screens::Common::YesNoPrompt::Opened().Add([](Screens::Common::YesNoPrompt& prompt) {
        if (auto* player = Physicals::Player::Current())
            if (auto* controller = player->GetPlayerController())
                controller->InteractBlockers.push_back(Engine::Ref<Tech::Flow::Transient>(&prompt));
    });
    // The bedroom's bookshelf offers the level's storybooks; start-up wiring too.
    static Engine::Subscription shelf;
    Areas::Area::PlayerEntering().Remove(shelf);
    shelf = Areas::Area::PlayerEntering().Add(&Physicals::StorybookSpot::OnAreaEntering);
    // The game mode decides first: in a learning journey the answer is no, whatever is running.
    // Otherwise launchers are arranged when nothing is being played or the current activity is
    // already on its way out.
    Areas::Area::ShouldArrangeLaunchersAndNPCs() = [] {
        if (GameManager::Mode == GameMode::LearningJourney)
            return false;
        if (!Activities::ActivityManager::IsInitialised())
            return true;
        auto current = Activities::ActivityManager::Instance().Current.Lock();
        return !current || current->IsExiting;
    };
}

Routine ActivityLauncherManager::Establish() {
    // A filled _launchers means the area is already placed, so a second call does nothing;
    // Teardown has to clear the list before launchers can be placed again. These early returns do
    // not raise Established.
    if (!_launchers.empty() || !_runtimeObjects || _runtimeObjects->empty())
        co_return;
    if (!ActivityConfigurations::IsInitialised())
        co_return;
    SpawnDynamicLaunchers();
    SpawnStaticLaunchers();
    // Runs after both spawn steps because it walks _launchers. The barrier it returns is not
    // waited for, so Established speaks of the launchers and not of their places of play.
    ExecuteActivityVariations();
    if (Activities::ActivityManager::IsInitialised()) {
        auto& finished = Activities::ActivityManager::Instance().ActivityFinished;
        // Taking off the earlier handler first leaves one registered, however many areas establish
        // and however often each one refreshes.
        finished.Remove(FinishedSubscription());
        FinishedSubscription() = finished.Add(&ActivityLauncherManager::OnActivityFinished);
    }
    // A launcher whose template failed to load was logged by the asset layer and is not waited for.
    auto notReady = [this] {
        // A deleted or instantiated launcher is settled. One that has loaded but is not yet
        // instantiated, or whose load coroutine still runs, keeps the wait going. A load that
        // ended without loading its launcher falls through, so a failure cannot hold up the
        // others.
        for (size_t i = 0; i < _launchers.size(); ++i) {
            const auto& launcher = _launchers[i];
            if (launcher->IsDeleted() || launcher->IsInstatiated())
                continue;
            if (launcher->IsLoaded() || (_loads[i] && !_loads[i]->IsDeleted()))
                return true;
        }
        return false;
    };
    while (notReady())
        co_yield nullptr;
    Established.Raise();
}

void ActivityLauncherManager::SpawnDynamicLaunchers() {
    if (!GameWorld::Core::Progression::IsInitialised())
        return;
    auto adaptive = GameWorld::Core::Progression::Instance().AdaptiveLearning();
    LearningContentSelector selector(adaptive);
    for (const auto& [type, configuration] : ActivityConfigurations::GetInstance().Collection()) {
        if (!configuration->Enabled())
            continue;
        std::vector<Engine::Ref<LauncherData>> matching;
        // Activity types without a dynamic record are dropped before the selector is asked, so
        // content is chosen only for what the area can show.
        for (const auto& record : *_runtimeObjects)
            if (record->ActivityType == configuration->Type() &&
                record->ActivityLauncherType == static_cast<int32_t>(ActivityLauncherType::Dynamic))
                matching.push_back(record);
        if (matching.empty())
            continue;
        auto requirements = configuration->GetRequirements();
        auto content = selector.SelectLearningContent(requirements, configuration->Type());
        // The empty check also covers a minimum of zero, where the size comparison alone would let
        // a launcher through with nothing to teach.
        if (content.empty() || static_cast<int>(content.size()) < requirements->MinimumLearningElements)
            continue;
        // Every launcher of one activity offers the same content.
        auto data = configuration->CreateActivityData(content);
        for (const auto& record : matching)
            Spawn(record, configuration, data);
    }
}

void ActivityLauncherManager::SpawnStaticLaunchers() {
    // Each record stands alone: an unregistered activity type or a document that is not found
    // skips that launcher, and the rest are still placed.
    for (const auto& record : *_runtimeObjects) {
        if (record->ActivityLauncherType != static_cast<int32_t>(ActivityLauncherType::Static))
            continue;
        auto configuration = ActivityConfigurations::GetInstance().TryGet(record->ActivityType);
        if (!configuration || !Teacher::CollectionManager::IsInitialized())
            continue;
        Orvane::Curriculum::Data::DocumentID id(
            Activities::ActivityDataSourceMapper::GetActivityDataSourceGuid(record->ActivityDataSourceName));
        auto document = Teacher::CollectionManager::CurriculumObjects().Find(id);
        if (!document)
            continue;
        auto object = Engine::Cast<Orvane::Curriculum::Data::Objects::CurriculumObject>(document);
        Spawn(record, configuration, configuration->CreateActivityData(object));
    }
}

void ActivityLauncherManager::Spawn(const Engine::Ref<LauncherData>& data,
                                    const Engine::Ref<ActivityConfiguration>& configuration,
                                    const Engine::Ref<Activities::ActivityData>& activityData) {
    auto scope = _scope.Lock();
    if (!scope)
        return;
    // Stays null when there is no progression, and the launcher is then created without a
    // registrar.
    Engine::Ref<GameWorld::Learning::Core::Services::LearningElementResultRegistrar> registrar;
    if (GameWorld::Core::Progression::IsInitialised())
        registrar = GameWorld::Core::Progression::Instance().AdaptiveLearning()->GetResultRegistrar();
    auto launcher =
        ActivityLauncherPhysical::Create(*scope, data, configuration, activityData,
                                         configuration->CreateActivityVariationExecutor(), registrar);
    // The handler is stored in the launcher's own event, so a strong reference here would make the
    // launcher keep itself alive. It is added before the load starts, so the Loaded event cannot
    // be missed.
    Engine::Weak<ActivityLauncherPhysical> weak(launcher.Get());
    launcher->Loaded.Add(launcher.Get(), [weak] {
        if (auto loaded = weak.Lock(); loaded && !loaded->IsDeleted())
            loaded->Instantiate();
    });
    Engine::Ref<Tech::Flow::Coroutine> load;
    // Bound to an object of the scene, a launcher stands where the scene put it and loads nothing.
    if (!launcher->HasSceneNode()) {
        load = scope->NewCoroutine(&Tech::Vexel::Physical::Load,
                                   static_cast<Tech::Vexel::Physical*>(launcher.Get()));
    }
    _launchers.push_back(launcher);
    // Pushed even when null, because Establish looks up a launcher's load by the launcher's index.
    _loads.push_back(load);
}

Engine::Ref<Tech::Flow::Barrier> ActivityLauncherManager::ExecuteActivityVariations() {
    auto scope = _scope.Lock();
    auto barrier = Engine::New<Tech::Flow::Barrier>(std::string("ExecuteActivityVariations"));
    if (scope)
        barrier->DependsOn(scope.Get());
    for (const auto& launcher : _launchers) {
        auto executor = launcher->ActivityVariationExecutor;
        if (!executor || !executor->IsVariantValid())
            continue;
        const auto& record = *launcher->ActivityLauncherRuntimeObject;
        // A record that names a variation sends the activity to that area; without one the
        // executor's own Initialise settles the place. The executor is captured by value, so it
        // outlives the launcher if that is deleted meanwhile.
        if (record.ActivityVariationSpecified) {
            const auto area = static_cast<Areas::AreaNames>(record.ActivityVariation);
            barrier->Add([executor, area] { return executor->SetCustomArea(area); });
        } else {
            barrier->Add([executor] { return executor->Initialise(); });
        }
    }
    barrier->DeleteIfEmpty();
    return barrier;
}

Engine::Ref<Tech::Flow::Barrier> ActivityLauncherManager::Teardown() {
    auto scope = _scope.Lock();
    auto barrier = Engine::New<Tech::Flow::Barrier>();
    if (scope)
        barrier->DependsOn(scope.Get());
    // Found before the loop so that the running activity's executor can be told apart by identity
    // and left out of the resets.
    Engine::Ref<Activities::ActivityVariationExecutor> running;
    if (Activities::ActivityManager::IsInitialised())
        if (auto current = Activities::ActivityManager::Instance().Current.Lock())
            running = current->VariationExecutor;
    for (const auto& launcher : _launchers) {
        auto executor = launcher->ActivityVariationExecutor;
        // The place of the activity that is being played stays as it is.
        if (executor && executor != running)
            barrier->Add([executor] { return executor->Reset(); });
    }
    barrier->DeleteIfEmpty();
    for (const auto& launcher : _launchers)
        if (!launcher->IsDeleted())
            launcher->Delete();
    // Clearing both lists is what lets the next Establish past its first check.
    _launchers.clear();
    _loads.clear();
    return barrier;
}

void ActivityLauncherManager::Refresh() {
    auto barrier = Teardown();
    auto scope = _scope.Lock();
    if (!scope || scope->IsDeleted())
        return;
    // The resets may take a while, so the callback holds the manager weakly and checks both
    // manager and scope again before it starts a new placement.
    Engine::Weak<ActivityLauncherManager> self(this);
    auto establish = [self] {
        auto manager = self.Lock();
        auto scope = manager ? manager->_scope.Lock() : nullptr;
        if (manager && scope && !scope->IsDeleted())
            scope->NewCoroutine(&ActivityLauncherManager::Establish, manager.Get());
    };
    // With nothing to reset, DeleteIfEmpty has already ended the barrier and its Deleted event
    // would come too early to be heard, so placement starts directly.
    if (barrier->IsDeleted())
        establish();
    else
        barrier->Deleted.Add(this, [establish](Tech::Flow::Transient&) { establish(); });
}

void ActivityLauncherManager::OnActivityFinished(Activities::ActivitySequence& sequence) {
    if (sequence.MainLoop && sequence.MainLoop->IsCustomArea())
        return;
    // The area is looked up when the activity ends instead of being captured at subscription,
    // because the process-wide handler can outlast the manager that registered it.
    auto* areas = Areas::AreaManager::Instance();
    auto* area = areas ? areas->Current() : nullptr;
    if (area && area->ActivityLauncherManager)
        area->ActivityLauncherManager->Refresh();
}

} // namespace Client::Entities::ActivityLauncher
