/*
 * Lays crumbs along a navigation path from the goal back to the avatar, and draws, collects and
 * relays them from Step. _finalCrumbs is ordered along the trail: its front lies at the goal and
 * its back nearest the avatar, which the collecting, joining and extending code relies on.
 * Collected or replaced crumbs move to _deadCrumbs, where they shrink before their physicals go
 * back to the pool. A finished activity or an entered area leads to _forceNewPath being set, which
 * the next Step acts on. Step does nothing until LoadPhysical has loaded the template that the
 * pool is cloned from.
 */
#include "world/trail/BreadCrumbs.h"

#include "world/actors/Actor.h"
#include "world/actors/ActorController.h"
#include "world/actors/NavigationHelper.h"
#include "world/areas/Area.h"
#include "world/areas/AreaManager.h"
#include "world/npcs/NPC.h"
#include "world/npcs/NPCConfiguration.h"
#include "world/npcs/NPCManager.h"
#include "world/player/Player.h"
#include "world/player/PlayerController.h"
#include "world/stories/StoryThreads.h"

#include "activities/ActivityMainLoop.h"
#include "activities/ActivityManager.h"
#include "activities/ActivitySequence.h"
#include "activities/launch/ActivityLauncherManager.h"
#include "audio/FMODController.h"
#include "audio/FMODEvent.h"
#include "framework/engine/NavMeshMasks.h"
#include "framework/scene/GameCanvas.h"
#include "framework/scene/Screen.h"

#include "engine/navigation/NavMeshAgent.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/sound/AudioClip.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <limits>

namespace Client {

using Tech::Flow::Routine;
using Tech::Flow::Transient;

namespace {
Engine::Weak<BreadCrumbs>& CurrentTrail() {
    static Engine::Weak<BreadCrumbs> trail;
    return trail;
}

Areas::Area* CurrentArea() {
    auto* manager = Areas::AreaManager::Instance();
    return manager ? manager->Current() : nullptr;
}

float Distance(glm::vec3 a, glm::vec3 b) { return glm::length(a - b); }
} // namespace

BreadCrumbs::BreadCrumbs(Physicals::Player& owner) : Service("bread_crumbs"), _owner(&owner) {
    _validAreas = {Areas::AreaNames::World, Areas::AreaNames::FishingHole, Areas::AreaNames::Observatory,
                   Areas::AreaNames::Formal_Garden, Areas::AreaNames::RobotStation};
    _joiningPath = Engine::New<Engine::NavMeshPath>();
    _newFullPath = Engine::New<Engine::NavMeshPath>();
    _lastCalculatedPath = Engine::New<Engine::NavMeshPath>();
    auto& parent = owner.GetScope().NewSceneNode("BreadCrumbs");
    _breadCrumbParent = Engine::Weak<Engine::SceneObject>(&parent);
    _physicalMaster = Engine::New<BreadCrumbPhysical>(owner.GetScope());
}

BreadCrumbs::~BreadCrumbs() = default;

void BreadCrumbs::OnConstructed() {
    Service::OnConstructed();
    if (auto* manager = Areas::AreaManager::Instance())
        manager->AreaEntered.Add(this, &BreadCrumbs::OnAreaEntered);
    if (Activities::ActivityManager::IsInitialised())
        Activities::ActivityManager::Instance().ActivityFinished.Add(
            this, [this](Activities::ActivitySequence& s) {
                if (s.MainLoop && s.MainLoop->IsCustomArea())
                    return;
                auto* area = CurrentArea();
                auto* launchers = area ? dynamic_cast<Entities::ActivityLauncher::ActivityLauncherManager*>(
                                             area->ActivityLauncherManager.Get())
                                       : nullptr;
                if (!launchers)
                    return;
                // The handler removes itself after firing once, but its subscription exists only
                // after Add returns, so the lambda reads it later through this shared pointer. The
                // launchers are held weakly because they may be gone by then.
                auto subscription = std::make_shared<Engine::Subscription>();
                Engine::Weak<Entities::ActivityLauncher::ActivityLauncherManager> weak(launchers);
                *subscription = launchers->Established.Add(this, [this, weak, subscription] {
                    _forceNewPath = true;
                    if (auto manager = weak.Lock())
                        manager->Established.Remove(*subscription);
                });
            });
    if (auto* stories = Stories::StoryThreads::Instance())
        stories->StoryPointStateChanged.Add(this, [this](Stories::StoryPoint&) { StoryCheck(); });
    for (const auto& type : BlockingScreenTypes())
        if (auto* screen = Tech::Vexel::ScreenManager::GetScreen(type))
            TrackBlockingScreen(*screen);
    Tech::Vexel::ScreenManager::OnScreenPushedWithScreen().Add(this, &BreadCrumbs::OnScreenPushed);
    auto loading = NewCoroutine(&BreadCrumbs::LoadPhysical, this);
    loading->Deleted.Add(this, [this](Transient&) { StoryCheck(); });
}

Engine::Ref<BreadCrumbs> BreadCrumbs::Create(Physicals::Player& player) {
    if (auto* current = Instance())
        current->Delete();
    auto trail = Engine::New<BreadCrumbs>(player);
    CurrentTrail() = Engine::Weak<BreadCrumbs>(trail.Get());
    player.SetDependant(*trail);
    return trail;
}

void BreadCrumbs::Install() {
    Physicals::PlayerController::GuideMaker() = [](Physicals::Player& player) { Create(player); };
}

BreadCrumbs* BreadCrumbs::Instance() {
    auto* trail = CurrentTrail().Get();
    return trail && !trail->IsDeleted() ? trail : nullptr;
}

Routine BreadCrumbs::LoadPhysical() {
    co_yield _physicalMaster->Load();
    _isLoaded = _physicalMaster->IsLoaded();
}

Transient* BreadCrumbs::StepBlocker() const {
    auto* blocker = _stepBlocker.Get();
    return blocker && !blocker->IsDeleted() ? blocker : nullptr;
}

void BreadCrumbs::OnScreenPushed(Tech::Vexel::Screen& screen) {
    const auto& types = BlockingScreenTypes();
    if (std::find(types.begin(), types.end(), std::type_index(typeid(screen))) != types.end())
        TrackBlockingScreen(screen);
}

void BreadCrumbs::TrackBlockingScreen(Tech::Vexel::Screen& screen) { _blockingScreens.emplace_back(&screen); }

int BreadCrumbs::AreaMask() const {
    auto owner = _owner.Lock();
    if (owner && owner->CurrentArea == Areas::AreaNames::World)
        return Tech::Vexel::NavMeshMasks::AllAreas;
    return Tech::Vexel::NavMeshMasks::Area();
}

bool BreadCrumbs::IsInsideCanvas(glm::vec3 point, float borderFraction) {
    auto* camera = Tech::Vexel::GameCanvas::MainCamera();
    if (!camera)
        return false;
    // Behind the camera nothing is on screen, whatever the projection gives.
    if (camera->WorldToViewportPoint(point).z <= 0)
        return false;
    glm::vec2 at = Tech::Vexel::GameCanvas::WorldToCanvas(point);
    // Canvas coordinates have their origin at the centre. A positive fraction narrows the area and
    // a negative one widens it: with canvas and screen both 600 high, 0.02 gives a border of 12,
    // so y must lie strictly between -288 and 288.
    float b = Tech::Vexel::GameCanvas::ScreenHeight() * borderFraction;
    float halfWidth = Tech::Vexel::GameCanvas::CanvasWidth() / 2;
    float halfHeight = Tech::Vexel::GameCanvas::CanvasHeight() / 2;
    return at.x > -halfWidth + b && at.x < halfWidth - b && at.y > -halfHeight + b && at.y < halfHeight - b;
}

void BreadCrumbs::Step() {
    if (!_isLoaded)
        return;
    Service::Step();
    VisibleCrumbs.clear();
    auto owner = _owner.Lock();
    if (!owner || !owner->IsInstatiated() || !owner->HasSceneNode())
        return;
    // Handled before the blocker test, so a request made while the trail is hidden is still taken
    // up; _needNewPath then stays set until a path can be laid.
    if (_forceNewPath)
        ForceNewPath();
    if (StepBlocker())
        return;
    if (auto blocker = VisibilityBlocker()) {
        // Remembered weakly: later steps stop at the test above until this transient ends, without
        // asking for a blocker again. The emptied trail then counts as too far away, which brings
        // a new path.
        _stepBlocker = Engine::Weak<Transient>(blocker.Get());
        ClearFinalCrumbs();
        return;
    }
    glm::vec3 avatar = owner->Position();
    float nearest = std::numeric_limits<float>::max();
    auto* npcManager = Physicals::NPCManager::Of(CurrentArea());
    Physicals::NPC* questNpc = nullptr;
    if (_questNpcConfiguration && npcManager)
        npcManager->TryGet(_questNpcConfiguration->ActorName(), questNpc);
    float dt = DeltaTimeSeconds();
    // Runs from the avatar's end towards the goal. Counting down lets crumbs be erased at or
    // behind the current index without skipping any.
    for (size_t i = _finalCrumbs.size(); i-- > 0;) {
        if (i >= _finalCrumbs.size())
            continue;
        auto crumb = _finalCrumbs[i];
        // A walking character eats the crumbs it passes over.
        if (questNpc && questNpc->Actor && questNpc->Actor->IsMoving() &&
            Distance(crumb->Position, questNpc->Actor->Position()) < 0.5f) {
            ReturnPhysical(*crumb);
            _finalCrumbs.erase(_finalCrumbs.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // The first letter met from this end is the next one to pick up; DrawCrumb compares
        // against it to choose which letter pulses.
        if (crumb->Type == CrumbType::Phoneme && !_closestLetterCrumbToPlayer)
            _closestLetterCrumbToPlayer = crumb;
        // Growth may overshoot, for example 0.98 + 0.04 = 1.02, and the next step brings it back
        // to 1. Negative sizes rise through 0 here, which is how a delayed crumb waits its turn.
        crumb->Size = crumb->Size < 1 ? crumb->Size + dt * crumb->ScaleSpeed : 1.0f;
        float distance = Distance(crumb->Position, avatar);
        // On a trail leading away the distances rise, say 0.6, 1.1, 1.6, and nothing happens here
        // after the first crumb. If they run 1.4, 0.9, the avatar has cut ahead and the 1.4 crumb
        // is collected.
        if (distance < nearest) {
            // The crumbs between this one and the avatar were skipped: they go without a sound.
            if (i + 1 < _finalCrumbs.size()) {
                CollectFrom(i + 1);
                RecalculateNextLetterInMessage();
            }
            nearest = distance;
        }
        if (distance < CollectDistance) {
            CollectCrumb(crumb, true);
            continue;
        }
        // The margin reaches slightly past the canvas edge, while DrawCrumb tests the edge itself.
        // A crumb in between keeps its physical without being updated, so small camera movements
        // at the border do not send it to the pool.
        bool onScreen = IsInsideCanvas(crumb->Position, -0.01f);
        if (onScreen) {
            _anyDotVisible = true;
            DrawCrumb(*crumb);
            VisibleCrumbs.push_back(crumb);
        } else {
            ReturnPhysical(*crumb);
            if (_lastOnScreen)
                _firstOnScreenPoint = _lastPoint;
        }
        _lastOnScreen = onScreen;
        _lastPoint = crumb->Position;
    }
    // A failed attempt leaves _needNewPath set, so it is tried again on the next step.
    if (_needNewPath && Engine::Time::TimeSinceStart() >= _nextPathTime) {
        DetermineQuestCharacter();
        if (!NewPath())
            return;
    }
    // Cleared before the dead crumbs are drawn, so a collected letter stops pulsing while it
    // shrinks.
    _closestLetterCrumbToPlayer = nullptr;
    if (!_finalCrumbs.empty())
        _firstOnScreenPoint = _finalCrumbs.front()->Position;
    UpdateDeadCrumbs();
    // Within 1.0 of a crumb, Spacing plus CollectDistance, the avatar counts as on the trail and a
    // pending path is cancelled. An empty trail leaves nearest at the largest float, so it asks
    // for a path.
    if (nearest < Spacing + CollectDistance) {
        _needNewPath = false;
    } else if (!_needNewPath) {
        _needNewPath = true;
        _nextPathTime = Engine::Time::TimeSinceStart() + WaitTime;
    }
    if (!_anyDotVisible) {
        _needNewPath = true;
        _nextPathTime = 0;
    }
    MovingDestinationCheck();
}

void BreadCrumbs::CollectFrom(size_t index) {
    while (_finalCrumbs.size() > index)
        CollectCrumb(_finalCrumbs.back(), false);
}

void BreadCrumbs::CollectCrumb(const CrumbRef& crumb, bool withSound) {
    // At 6 times GrowSpeed, 12 a second, a full-size crumb shrinks away in about 0.08 s.
    crumb->ScaleSpeed *= PickUpScaleSpeedMultiplier;
    _deadCrumbs.push_back(crumb);
    // If crumb refers to an element of _finalCrumbs, as in CollectFrom, it is no longer valid
    // after this line. Calls with sound therefore pass a copy held outside the list, as Step does.
    std::erase(_finalCrumbs, crumb);
    if (withSound) {
        ++_pickedUp[static_cast<size_t>(crumb->Type)];
        PlayPhonemeFor(*crumb);
        RecalculateNextLetterInMessage();
    }
}

void BreadCrumbs::UpdateDeadCrumbs() {
    float dt = DeltaTimeSeconds();
    for (size_t i = 0; i < _deadCrumbs.size();) {
        auto& crumb = *_deadCrumbs[i];
        crumb.Size -= dt * crumb.ScaleSpeed;
        if (crumb.Size <= 0) {
            // Must come before the erase, which may destroy the crumb that this reference points
            // to. The index stays put because the next crumb moves into this slot.
            ReturnPhysical(crumb);
            _deadCrumbs.erase(_deadCrumbs.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        DrawCrumb(crumb);
        ++i;
    }
}

void BreadCrumbs::DrawCrumb(Crumb& crumb) {
    if (crumb.Size <= 0 || !IsInsideCanvas(crumb.Position, 0))
        return;
    if (!crumb.Physical)
        crumb.Physical = TakePhysical();
    auto& physical = *crumb.Physical;
    glm::vec3 position = crumb.Position;
    if (crumb.Type == CrumbType::Phoneme && HasPhonics)
        position.y += LetterHeightOffset;
    physical.SetPosition(position);
    physical.SetLocalScale(glm::vec3(std::min(crumb.Size, 1.0f)));
    if (auto* camera = Tech::Vexel::GameCanvas::MainCamera()) {
        glm::vec3 along = crumb.Position - camera->Owner().GetTransform().Position();
        float length = glm::length(along);
        // The crumb faces away from the camera, so what it shows is seen from the front.
        if (length > 0.00001f)
            physical.SetRotation(Engine::Transform::LookRotation(along / length));
    }
    if (crumb.Type == CrumbType::Icon && _wordAssetsLoaded && _wordPicture) {
        physical.SetAsIcon(_wordPicture);
    } else if (crumb.Type == CrumbType::Phoneme && HasPhonics) {
        // Sets the letter type first, because EnableAnimator ignores a physical of another type.
        physical.SetAsLetter(crumb.Text, crumb.Color);
        physical.EnableAnimator(_closestLetterCrumbToPlayer.get() == &crumb && crumb.IsVisible());
    } else {
        physical.SetAsDot();
    }
}

Engine::Ref<BreadCrumbPhysical> BreadCrumbs::TakePhysical() {
    if (!_freePhysicals.empty()) {
        auto physical = _freePhysicals.back();
        _freePhysicals.pop_back();
        physical->SetActive(true);
        return physical;
    }
    auto clone = Engine::Cast<BreadCrumbPhysical>(_physicalMaster->CloneInstantiate());
    if (auto parent = _breadCrumbParent.Lock())
        clone->SetParent(*parent, true);
    return clone;
}

void BreadCrumbs::ReturnPhysical(Crumb& crumb) {
    if (!crumb.Physical)
        return;
    auto physical = std::move(crumb.Physical);
    crumb.Physical = nullptr;
    // A physical that was deleted elsewhere must not enter the pool, or TakePhysical would hand it
    // out again.
    if (physical->IsDeleted())
        return;
    physical->SetAsUndefined();
    physical->SetActive(false);
    _freePhysicals.push_back(physical);
}

// Crumbs disappear at once here, unlike in LayCrumbs, which lets replaced ones shrink. Clearing
// the list alone would lose their physicals to the pool.
void BreadCrumbs::ClearFinalCrumbs() {
    for (auto& crumb : _finalCrumbs)
        ReturnPhysical(*crumb);
    _finalCrumbs.clear();
}

void BreadCrumbs::ForceNewPath() {
    _needNewPath = true;
    ClearFinalCrumbs();
    // A zero time makes the path due at once, so when Step calls this and no blocker is found, the
    // new trail can be laid in that same step.
    _nextPathTime = 0;
    _forceNewPath = false;
    DetermineQuestCharacter();
    ChooseLauncherTargetForCurrentArea();
}

float BreadCrumbs::TrailLength() const {
    float length = 0;
    for (size_t i = 1; i < _finalCrumbs.size(); ++i)
        length += Distance(_finalCrumbs[i - 1]->Position, _finalCrumbs[i]->Position);
    return length;
}

// Weighs two routes: a whole new trail, or the present trail plus a short link from the avatar to
// its nearest end. On failure it returns false and leaves _needNewPath as it was.
bool BreadCrumbs::NewPath() {
    auto owner = _owner.Lock();
    auto* controller = owner ? owner->GetActorController() : nullptr;
    auto* agent = controller ? controller->Agent() : nullptr;
    if (!owner || !agent || !agent->IsOnNavMesh())
        return false;
    // Nothing to lead to: no trail rather than one to the scene's origin.
    if (!HasDestination()) {
        ClearFinalCrumbs();
        return false;
    }
    glm::vec3 destination = CalculateDestination();
    glm::vec3 avatar = owner->Position();
    if (!Engine::NavMesh::CalculatePath(avatar, destination, AreaMask(), *_newFullPath) ||
        _newFullPath->Status() == Engine::NavMeshPathStatus::Invalid || _newFullPath->Corners().empty())
        return false;
    _currentDestination = destination;
    if (!_finalCrumbs.empty()) {
        glm::vec3 from = avatar;
        Engine::NavMeshHit hit;
        if (Engine::NavMesh::SamplePosition(avatar, hit, 0.5f, agent->AreaMask()))
            from = hit.Position;
        if (!Engine::NavMesh::CalculatePath(from, _finalCrumbs.back()->Position, AreaMask(), *_joiningPath) ||
            _joiningPath->Status() == Engine::NavMeshPathStatus::Invalid) {
            ClearFinalCrumbs();
            return false;
        }
        // The detour that keeping the trail costs. With a trail of 10, a link of 2 and a direct
        // path of 9 it is 3, under the limit of 4, so the trail is kept; a link of 4 gives 5 and a
        // fresh trail.
        float extra = TrailLength() + Physicals::NavigationHelper::GetTotalDist(*_joiningPath) -
                      Physicals::NavigationHelper::GetTotalDist(*_newFullPath);
        if (extra < JoinPathDistThreshold) {
            std::swap(_lastCalculatedPath, _joiningPath);
            _needNewPath = false;
            LayCrumbs(avatar, true);
            return true;
        }
    }
    std::swap(_lastCalculatedPath, _newFullPath);
    _needNewPath = false;
    LayCrumbs(avatar, false);
    return true;
}

std::vector<glm::vec3> BreadCrumbs::PointsAlong(const std::vector<glm::vec3>& corners, glm::vec3 origin,
                                                bool stopNearOrigin) {
    std::vector<glm::vec3> points;
    float carry = Spacing;
    // Walks the corners from last to first, so the first point lies one Spacing along from the
    // path's end. Fewer than two corners give no points.
    for (size_t i = corners.size(); i-- > 1;) {
        glm::vec3 from = corners[i];
        glm::vec3 to = corners[i - 1];
        glm::vec3 segment = to - from;
        float length = glm::length(segment);
        glm::vec3 direction = length < 0.00001f ? glm::vec3(0.0f) : segment / length;
        float along = carry;
        float last = 0;
        bool placed = false;
        while (along <= length) {
            glm::vec3 point = from + direction * along;
            if (stopNearOrigin && Distance(point, origin) < 0.5f)
                break;
            points.push_back(point);
            last = along;
            placed = true;
            along += Spacing;
        }
        // Carries the leftover over the corner to keep the spacing even: a segment of 1.2 gets
        // points at 0.5 and 1.0, leaving 0.2, so the next starts at 0.3. A segment of 0.2 gets
        // none and lowers a carry of 0.5 to 0.3.
        carry = placed ? Spacing - (length - last) : carry - length;
        // A segment too short for a crumb passes its carry on.
        if (carry <= 0)
            carry = Spacing;
    }
    return points;
}

void BreadCrumbs::LayCrumbs(glm::vec3 origin, bool joinMode) {
    int32_t number = 0;
    bool chaining = false;
    float carried = 0;
    if (!joinMode) {
        if (HasPhonics && _curriculumWord)
            _nextPhonicIndex = static_cast<int32_t>(_curriculumWord->Phonics.size()) - 1;
        for (auto& crumb : _finalCrumbs)
            _deadCrumbs.push_back(crumb);
        _finalCrumbs.clear();
    } else if (!_finalCrumbs.empty()) {
        const auto& last = *_finalCrumbs.back();
        number = last.Number;
        chaining = true;
        // Continues the queue if the last crumb is still growing: at size 0.2 the next starts at
        // -0.3, a quarter of a second behind it at GrowSpeed 2.
        carried = last.Size < 1 && IsInsideCanvas(last.Position, 0.02f) ? last.Size - GrowOffset : 0;
    }
    int mask = Engine::NavMesh::AllAreas;
    if (auto owner = _owner.Lock())
        if (auto* controller = owner->GetActorController(); controller && controller->Agent())
            mask = controller->Agent()->AreaMask();
    std::vector<CrumbRef> laid;
    for (glm::vec3 point : PointsAlong(_lastCalculatedPath->Corners(), origin, true)) {
        glm::vec3 snapped = point;
        Engine::NavMeshHit hit;
        if (Engine::NavMesh::SamplePosition(point, hit, 1.0f, mask))
            snapped = hit.Position;
        auto crumb = std::make_shared<Crumb>();
        crumb->Position = snapped + glm::vec3(0, HeightOffset, 0);
        crumb->Number = ++number;
        crumb->ScaleSpeed = GrowSpeed;
        bool onScreen = IsInsideCanvas(point, 0);
        // On a fresh trail, crumbs off screen before the first visible one start at full size,
        // since nobody sees them grow. From there the sizes fall by GrowOffset, 0, -0.5, -1.0, so
        // crumbs appear one by one towards the avatar, 0.25 s apart.
        if (chaining) {
            crumb->Size = carried;
        } else if (!onScreen) {
            crumb->Size = 1;
        } else {
            crumb->Size = carried;
            carried = 0;
        }
        if (onScreen || chaining) {
            chaining = true;
            carried -= GrowOffset;
        }
        _finalCrumbs.push_back(crumb);
        laid.push_back(crumb);
    }
    // Needs the whole batch, because the marking is counted from the last crumb laid, the one
    // nearest the avatar.
    PlaceWordContent(laid, joinMode);
    if (!joinMode)
        _numBreadcrumbsInDesiredPath = static_cast<int32_t>(_finalCrumbs.size());
}

void BreadCrumbs::MovingDestinationCheck() {
    if (_needNewPath || !HasDestination())
        return;
    _newDestination = CalculateDestination();
    if (Distance(_newDestination, _currentDestination) <= Spacing)
        return;
    auto path = Engine::New<Engine::NavMeshPath>();
    // Searched from the goal to the trail, because PointsAlong walks a path backwards: the points
    // then start at the trail's end of the path and run to the new goal.
    bool found = Engine::NavMesh::CalculatePath(_newDestination, _firstOnScreenPoint, AreaMask(), *path);
    // VisibleCrumbs was filled earlier in this same step, so what the child sees stays in place
    // while the hidden part is dropped.
    std::erase_if(_finalCrumbs, [this](const CrumbRef& crumb) {
        if (std::find(VisibleCrumbs.begin(), VisibleCrumbs.end(), crumb) != VisibleCrumbs.end())
            return false;
        ReturnPhysical(*crumb);
        return true;
    });
    // With no crumb left to join, the next step lays a fresh trail instead.
    if (found && path->Status() == Engine::NavMeshPathStatus::Complete && !_finalCrumbs.empty()) {
        int mask = Engine::NavMesh::AllAreas;
        if (auto owner = _owner.Lock())
            if (auto* controller = owner->GetActorController(); controller && controller->Agent())
                mask = controller->Agent()->AreaMask();
        // Inserting at the front keeps the goal end first, with numbers counting down: ahead of a
        // front crumb numbered 7, three points become 6, 5 and 4, the 4 being nearest the goal.
        // Numbers can fall below 1.
        int32_t number = _finalCrumbs.front()->Number;
        for (glm::vec3 point : PointsAlong(path->Corners(), _newDestination, false)) {
            Engine::NavMeshHit hit;
            glm::vec3 snapped =
                Engine::NavMesh::SamplePosition(point, hit, 1.0f, mask) ? hit.Position : point;
            auto crumb = std::make_shared<Crumb>();
            crumb->Type = CrumbType::Dot;
            crumb->Position = snapped + glm::vec3(0, HeightOffset, 0);
            crumb->ScaleSpeed = GrowSpeed;
            crumb->Size = 0;
            crumb->Number = --number;
            _finalCrumbs.insert(_finalCrumbs.begin(), crumb);
        }
    } else if (_finalCrumbs.empty()) {
        _needNewPath = true;
    }
    _currentDestination = _newDestination;
}

void BreadCrumbs::OnAreaEntered(Areas::Area& area) {
    if (_wordRoutine && !_wordRoutine->IsDeleted())
        _wordRoutine->Delete();
    auto name = area.AreaName();
    _wordRoutine = NewCoroutine(&BreadCrumbs::LoadCurriculumWordAssets, this, name);
    _wordRoutine->Deleted.Add(this, [this, name](Transient& routine) {
        // A routine that has been replaced must not act, and neither must one whose area is no
        // longer the current one, as its word belongs to another place.
        if (_wordRoutine.Get() != &routine)
            return;
        auto* current = CurrentArea();
        if (current && current->AreaName() == name) {
            _forceNewPath = true;
            _inValidArea = _validAreas.contains(name);
        }
    });
}

} // namespace Client
