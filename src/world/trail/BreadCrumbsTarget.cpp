/*
 * Decides where the trail leads and what keeps it from showing. The target is either the character
 * of an active story dialogue, which takes precedence, or an activity launcher drawn at random
 * from those not used lately. CalculateDestination turns that choice into a point, so
 * DetermineQuestCharacter or ChooseLauncherTarget has to run first. VisibilityBlocker answers with
 * an object whose end means that the reason for hiding has passed, and SetActive works by creating
 * or deleting one such object.
 */
#include "world/trail/BreadCrumbs.h"

#include "world/actors/Actor.h"
#include "world/actors/ActorController.h"
#include "world/areas/Area.h"
#include "world/areas/AreaManager.h"
#include "world/launchers/ActivityLauncherPhysical.h"
#include "world/npcs/NPC.h"
#include "world/npcs/NPCConfiguration.h"
#include "world/npcs/NPCManager.h"
#include "world/player/Player.h"
#include "world/stories/DialogueManager.h"
#include "world/stories/StoryPoint.h"
#include "world/stories/StoryThread.h"
#include "world/stories/StoryThreads.h"

#include "activities/ActivityManager.h"
#include "activities/ActivitySequence.h"
#include "activities/launch/ActivityLauncherManager.h"
#include "framework/general/Rand.h"
#include "framework/scene/FinalCamera.h"
#include "framework/scene/Screen.h"

#include "engine/navigation/NavMeshAgent.h"

#include <algorithm>

namespace Client {

using Tech::Flow::Transient;

namespace {
Areas::Area* CurrentArea() {
    auto* manager = Areas::AreaManager::Instance();
    return manager ? manager->Current() : nullptr;
}

std::vector<glm::vec3> LauncherPositions(Areas::Area* area) {
    std::vector<glm::vec3> positions;
    auto* manager = area ? dynamic_cast<Entities::ActivityLauncher::ActivityLauncherManager*>(
                               area->ActivityLauncherManager.Get())
                         : nullptr;
    if (manager)
        for (const auto& launcher : manager->Launchers())
            if (launcher && !launcher->IsDeleted())
                positions.push_back(launcher->Position());
    return positions;
}

/// A sentry made a dependant of the trail, so it steps and goes with it.
Engine::Ref<Transient> Until(Transient& owner, std::function<bool()> condition) {
    // Each call makes a new sentry.
    auto sentry = Engine::New<Tech::Flow::Sentry>(std::move(condition));
    owner.SetDependant(*sentry);
    return sentry;
}
} // namespace

std::vector<std::type_index>& BreadCrumbs::BlockingScreenTypes() {
    static std::vector<std::type_index> types;
    return types;
}

// VisibilityBlocker compares these with the exact runtime type of the top screen, so a class
// derived from a listed one needs its own entry.
std::vector<std::type_index>& BreadCrumbs::HidingTopScreenTypes() {
    static std::vector<std::type_index> types;
    return types;
}

std::function<Engine::Ref<Transient>()>& BreadCrumbs::RunningHatReward() {
    static std::function<Engine::Ref<Transient>()> running;
    return running;
}

// Being inactive is held as a living transient rather than a bool, so that VisibilityBlocker can
// hand it out and its deletion ends the wait. A second SetActive(false) keeps the first transient.
void BreadCrumbs::SetActive(bool active) {
    bool alive = _disabled && !_disabled->IsDeleted();
    if (!active && !alive) {
        _disabled = Engine::New<Transient>("Breadcrumbs Disabled");
        SetDependant(*_disabled);
    } else if (active && alive) {
        _disabled->Delete();
        _disabled = nullptr;
    }
}

void BreadCrumbs::DetermineQuestCharacter() {
    // Cleared first, so that without a dialogue among the active threads the launcher target
    // applies. The first dialogue found wins.
    _questNpcConfiguration = nullptr;
    for (auto* thread : Stories::StoryThread::GetActiveStoryThreads()) {
        auto* point = thread ? thread->CurrentStoryPoint() : nullptr;
        if (auto* dialogue = dynamic_cast<Stories::DialogueSequence*>(point)) {
            _questNpcConfiguration = Physicals::NPCConfigurationsFactory::CreateSingle(dialogue->Owner);
            return;
        }
    }
}

void BreadCrumbs::ResetTargets() {
    _recentTargetedPositions.clear();
    _targetedActivityLauncherActive = false;
}

void BreadCrumbs::ChooseLauncherTarget(const std::vector<glm::vec3>& launchers) {
    if (launchers.empty()) {
        _targetedActivityLauncherActive = false;
        return;
    }
    auto& recent = _recentTargetedPositions;
    // Trimming comes before the new entry is pushed, so between calls the history can be one
    // longer than the limit.
    while (static_cast<int32_t>(recent.size()) > RecentTargetedPositionTrackingLength)
        recent.erase(recent.begin());
    std::vector<glm::vec3> candidates;
    for (glm::vec3 at : launchers)
        if (std::find(recent.begin(), recent.end(), at) == recent.end())
            candidates.push_back(at);
    // Every launcher was visited lately, so a new round starts. With launchers A, B, C and history
    // A, C, B, the latest, B, is dropped from the candidates, and A and C leave the history. If A
    // is drawn, the history becomes B, A, and next time just C is fresh.
    if (candidates.empty()) {
        candidates = launchers;
        // Never the same one twice in a row while there are others.
        if (candidates.size() > 1 && !recent.empty())
            std::erase(candidates, recent.back());
        for (glm::vec3 at : candidates)
            std::erase(recent, at);
    }
    glm::vec3 chosen = Tech::General::Rand::RandomItem(candidates);
    // The last entry doubles as the current target, which CalculateDestination reads with back().
    recent.push_back(chosen);
    _targetedActivityLauncherActive = true;
}

void BreadCrumbs::ChooseLauncherTargetForCurrentArea() {
    ChooseLauncherTarget(LauncherPositions(CurrentArea()));
}

// Needs _questNpcConfiguration to be set; CalculateDestination checks that before calling. Where
// no way is found it answers the avatar's own position, or the origin without an owner.
glm::vec3 BreadCrumbs::CharacterDestination() {
    auto owner = _owner.Lock();
    glm::vec3 avatar = owner ? owner->Position() : glm::vec3(0.0f);
    auto* area = CurrentArea();
    auto hotspot = _questNpcConfiguration->Location();
    if (!hotspot || !area)
        return avatar;
    if (hotspot->Area != area->AreaName()) {
        // The character is elsewhere: lead to the doorway toward its area, else toward the hub.
        auto* doorway = area->GetDoorwayToArea(hotspot->Area);
        if (!doorway)
            doorway = area->GetDoorwayToArea(Areas::AreaNames::World);
        return doorway ? doorway->InteractionPoint : avatar;
    }
    // A character on the move may be away from its hotspot, so the trail aims near its actual
    // position. Otter is exempt and is sought at the hotspot.
    Physicals::NPC* npc = nullptr;
    if (auto* npcs = Physicals::NPCManager::Of(area);
        npcs && npcs->TryGet(_questNpcConfiguration->ActorName(), npc) && npc && npc->Actor &&
        npc->Actor->IsMoving() && _questNpcConfiguration->ActorName() != Stories::ActorNames::Otter)
        return Physicals::Actor::MakeSurroundingPosition(npc->Actor->Position(), avatar, 0.5f);
    return hotspot->PlayerPosition ? hotspot->PlayerPosition->Position() : hotspot->Position();
}

// Has to keep the same conditions as CalculateDestination, which is left with the world origin
// when neither source applies.
bool BreadCrumbs::HasDestination() const {
    return _questNpcConfiguration || (_targetedActivityLauncherActive && !_recentTargetedPositions.empty());
}

glm::vec3 BreadCrumbs::CalculateDestination() {
    glm::vec3 destination(0.0f);
    if (_questNpcConfiguration)
        destination = CharacterDestination();
    else if (_targetedActivityLauncherActive && !_recentTargetedPositions.empty())
        destination = _recentTargetedPositions.back();
    // The mask of the owner's agent, where there is one, limits the mesh areas searched. If
    // nothing is found within 10 units, the raw point is returned.
    int mask = Engine::NavMesh::AllAreas;
    if (auto owner = _owner.Lock())
        if (auto* controller = owner->GetActorController(); controller && controller->Agent())
            mask = controller->Agent()->AreaMask();
    Engine::NavMeshHit hit;
    if (Engine::NavMesh::SamplePosition(destination, hit, 10.0f, mask))
        destination = hit.Position;
    return destination;
}

// Returns the first reason found, in the order tested, or null when nothing hides the trail. Once
// the returned object has ended, the caller has to ask again, since a later reason may still hold.
Engine::Ref<Transient> BreadCrumbs::VisibilityBlocker() {
    if (_disabled && !_disabled->IsDeleted())
        return _disabled;
    // Dead screens are dropped first, since front() is handed out below without another check.
    std::erase_if(_blockingScreens, [](const auto& screen) {
        auto* alive = screen.Get();
        return !alive || alive->IsDeleted();
    });
    if (!_blockingScreens.empty())
        return Engine::Ref<Transient>(_blockingScreens.front().Get());
    // A plain flag has no end to wait for, so a sentry watches it. A camera that disappears also
    // counts as released.
    if (auto* finalCamera = Tech::Vexel::FinalCamera::Instance(); finalCamera && !finalCamera->DrawUI)
        return Until(*this, [] {
            auto* camera = Tech::Vexel::FinalCamera::Instance();
            return !camera || camera->DrawUI;
        });
    if (auto& hat = RunningHatReward())
        if (auto running = hat(); running && !running->IsDeleted())
            return running;
    if (!_inValidArea)
        return Until(*this, [this] { return _inValidArea; });
    if (Activities::ActivityManager::IsInitialised())
        if (auto* activity = Activities::ActivityManager::Instance().Current.Get();
            activity && !activity->IsDeleted())
            return Engine::Ref<Transient>(activity);
    if (auto* dialogues = Dialogue::DialogueManager::Instance())
        if (auto* dialogue = dialogues->Dialogue(); dialogue && !dialogue->IsDeleted())
            return Engine::Ref<Transient>(dialogue);
    if (auto* top = Tech::Vexel::ScreenManager::Current()) {
        const auto& types = HidingTopScreenTypes();
        if (std::find(types.begin(), types.end(), std::type_index(typeid(*top))) != types.end())
            return Engine::Ref<Transient>(top);
    }
    std::erase_if(VisibleBlockers, [](const auto& blocker) { return !blocker || blocker->IsDeleted(); });
    if (!VisibleBlockers.empty())
        return VisibleBlockers.back();
    return nullptr;
}

// Leaves the trail's state untouched when no current thread qualifies, so this can switch the
// trail on but not off.
void BreadCrumbs::StoryCheck() {
    auto* stories = Client::Stories::StoryThreads::Instance();
    if (!stories)
        return;
    for (const auto& thread : stories->All)
        if (thread && thread->State() == Stories::StoryState::Current && !thread->IsDefaultActorThread) {
            _forceNewPath = true;
            SetActive(true);
            return;
        }
}

} // namespace Client
