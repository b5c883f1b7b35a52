/*
 * Ties a character's state, props, dialogue reactions and followers to the controller that moves
 * and animates it. PostInstantiate creates that controller, measures the meshes and subscribes to
 * the dialogue manager; Destroy unsubscribes. Until a controller is set, the play calls do
 * nothing, while warping and following throw through Controller(). Dialogue events carry names,
 * and each handler decides from those names or from the actor's own state whether it is concerned.
 * Props are clones of masters made on demand, attached at once or by a coroutine that waits for
 * the load. Followers form a chain in which each one walks behind the one queued before it.
 */
#include "world/actors/Actor.h"

#include "world/data/ActivityNotice.h"

#include "world/actors/Shadow.h"

#include "world/actors/ActorController.h"
#include "world/actors/Prop.h"

#include "world/stories/DialogueManager.h"
#include "world/stories/StoryPoint.h"

#include "app/config/ProductConfiguration.h"
#include "app/config/WrenfoldApp.h"
#include "assets/Activities.h"
#include "assets/World.h"
#include "framework/assets/Asset.h"
#include "framework/flow/Flow.h"
#include "framework/scene/PhysicalTwinerUtility.h"

#include "engine/animation/Animator.h"
#include "engine/core/Enum.h"
#include "engine/core/Errors.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>

namespace Client::Physicals {

using Tech::Flow::Transient;
using Tech::Vexel::GeTransform;

Actor::Actor(Tech::Vexel::Scope& scope, std::string actorName,
             std::optional<Tech::Vexel::Assets::AssetKey> mouldKey)
    : CloneableWrapper(scope), ActorName(std::move(actorName)), _mouldKey(std::move(mouldKey)) {}

// Wraps a scene node that already exists. No mould key is stored, so MouldKey() is empty and
// IsStudent() is false for such an actor.
Actor::Actor(Engine::SceneObject& sceneNode, Tech::Vexel::Scope& scope, std::string actorName)
    : CloneableWrapper(sceneNode, scope, false), ActorName(std::move(actorName)) {}

// Throws rather than returning null; code that may run before PostInstantiate should test
// GetActorController() instead.
ActorController& Actor::Controller() const {
    if (!_controller)
        throw Engine::NullReferenceError(ToString() + " has no controller yet");
    return *_controller;
}

void Actor::SetActorController(Engine::Ref<ActorController> controller) {
    _controller = std::move(controller);
}

Tech::Flow::Routine Actor::LoadInternal() {
    co_yield Interactable::LoadInternal();
    co_yield LoadDialogueIcon();
}

Tech::Flow::Routine Actor::LoadDialogueIcon() {
    using Icons = Client::Assets::World::Physicals::ActorIcons;
    // A name without an icon ends the routine and leaves ActorDialogueIcon untouched.
    auto icon = Engine::TryParseEnum<Icons>(ActorName, true);
    if (!icon)
        co_return;
    // A small picture, decoded once and kept by the texture cache.
    ActorDialogueIcon = Engine::RenderAssets::LoadSprite(
        Tech::Vexel::Assets::Asset::GetMapping<Engine::ImageAsset>(Engine::EnumKey(*icon), true));
}

void Actor::ReloadDialogIcon() {
    // Cleared first, so that an actor whose new name has no icon does not keep the old portrait.
    ActorDialogueIcon = nullptr;
    NewCoroutine(&Actor::LoadDialogueIcon, this);
}

void Actor::AddProp(HandProp prop, bool onFirstBone, float scale) {
    size_t slot = onFirstBone ? 0 : 1;
    // A load still pending for this hand counts as held: it must be cancelled too, or it would
    // later attach its prop over the new one.
    if (_currentProps[slot] || _pendingProps[slot])
        RemoveProp(onFirstBone);
    // The enum value is the index into _masterProps. A negative value becomes a huge size_t and
    // fails the same range check.
    auto index = static_cast<size_t>(prop);
    if (index >= _masterProps.size())
        throw Engine::InvalidOperationError(ToString() + " has no prop " + Engine::EnumName(prop));
    // The master of a prop is made the first time the actor holds one, in the actor's scope.
    using Props = Client::Assets::Activities::Common::Content::Props;
    if (!_masterProps[index])
        _masterProps[index] = Engine::New<Prop>(
            GetScope(), Tech::Vexel::Assets::AssetKey(static_cast<Props>(static_cast<int32_t>(prop))));
    auto& master = *_masterProps[index];
    if (master.IsLoaded()) {
        AttachProp(master, slot, scale);
        return;
    }
    // An actor made after its scope loaded has masters that nobody loaded yet.
    _pendingProps[slot] = NewCoroutine(&Actor::LoadAndAttachProp, this, _masterProps[index], slot, scale);
}

// Holds its own reference to the master across the wait. Only a master in the NotLoaded state is
// loaded here; if the other hand has already started loading the same prop, this routine just
// waits for it.
Tech::Flow::Routine Actor::LoadAndAttachProp(Engine::Ref<Prop> master, size_t slot, float scale) {
    if (master->State() == Tech::Vexel::PhysicalState::NotLoaded)
        co_yield master->Load();
    // The deletion test ends the wait for a master that goes away before it has loaded.
    while (!master->IsLoaded() && !master->IsDeleted())
        co_yield nullptr;
    // Cleared whether or not the prop gets attached, because AddProp and RemoveProp read a set
    // handle as a load still running.
    _pendingProps[slot] = nullptr;
    // The actor may have lost its scene node during the wait, and attaching needs its bones.
    if (master->IsLoaded() && HasSceneNode())
        AttachProp(*master, slot, scale);
}

// Puts a clone in the hand, never the master, so both hands can hold the same prop. The actor's
// class must override the bone getter for the slot, since the base versions throw.
void Actor::AttachProp(Prop& master, size_t slot, float scale) {
    auto prop = Engine::Cast<Prop>(master.CloneInstantiate());
    _currentProps[slot] = prop;
    prop->SetParentAndReset((slot == 0 ? PropBone() : PropBone2()).Owner());
    // Set after the parent's reset, so this is the scale that stands.
    prop->SetLocalScale(glm::vec3(scale));
    SetPropParameter(1.0f);
}

void Actor::RemoveProp(bool onFirstBone) {
    size_t slot = onFirstBone ? 0 : 1;
    if (_pendingProps[slot]) {
        _pendingProps[slot]->Delete();
        _pendingProps[slot] = nullptr;
    }
    if (_currentProps[slot]) {
        _currentProps[slot]->Delete();
        _currentProps[slot] = nullptr;
    }
    // Both hands share one "Prop" parameter. With a brush in the first hand and a bucket in the
    // second, removing the brush leaves it at 1; it drops to 0 once both hands are empty and
    // neither waits for a load.
    if (!_currentProps[0] && !_currentProps[1] && !_pendingProps[0] && !_pendingProps[1])
        SetPropParameter(0.0f);
}

void Actor::SetPropParameter(float value) {
    auto* animator = _controller ? _controller->Animator() : nullptr;
    // Between two controllers the animator has none: the actor's controller keeps the value
    // for the one arriving.
    if (animator && !animator->Controller()) {
        _controller->SetAnimFloat("Prop", value);
        return;
    }
    // Without an animator from the controller, the one under the scene node is used. If there is
    // none either, the value is dropped.
    if (!animator && HasSceneNode())
        animator = SceneNode().GetComponentInChildren<Engine::Animator>();
    if (animator)
        animator->SetFloat("Prop", value);
}

void Actor::CreateController() { SetActorController(Engine::New<ActorController>(*this, SceneNode())); }

void Actor::PostInstantiate() {
    Interactable::PostInstantiate();
    CreateController();
    // Starts as a box of no size at the actor's position, so the union includes that point, and an
    // actor without skinned meshes keeps just the point.
    MeshBounds = Engine::BoundingBox{GetTransform().Position(), glm::vec3(0)};
    for (auto* skinned : SceneNode().GetComponentsInChildren<Engine::SkinnedMeshRenderer>(true))
        MeshBounds.Encapsulate(skinned->Bounds());
    SubscribeDialogueHooks();
    // The callback may come after the actor is gone, so it holds the actor weakly and does nothing
    // in that case.
    Engine::Weak<Actor> self(this);
    Shadow::CreateWhenReady(*this, Shadow::Anchor::Feet, [self](Shadow& shadow) {
        if (auto* actor = self.Get())
            actor->_shadow = Engine::Weak<Shadow>(&shadow);
    });
}

Shadow* Actor::GetShadow() const { return _shadow.Get(); }

void Actor::Destroy() {
    // Done before the base tears the actor down, so that no dialogue event reaches a
    // half-destroyed actor.
    UnsubscribeDialogueHooks();
    Interactable::Destroy();
}

// ---- dialogue hooks ----

namespace {
/// The world's editions talk through the dialogue runner; an edition that says otherwise (the
/// classroom) leaves its characters to their own code.
bool UsesDialogueSystem() {
    // With no product set, the dialogue system counts as in use.
    auto& product = Config::WrenfoldApp::Product;
    return !product || product->UseDialogueSystem();
}
} // namespace

void Actor::SubscribeDialogueHooks() {
    auto* dialogues = Dialogue::DialogueManager::Instance();
    if (!dialogues || !UsesDialogueSystem())
        return;
    // Makes a repeated call harmless: without it each handler would be registered twice and run
    // twice per event.
    UnsubscribeDialogueHooks();
    dialogues->OnPrepareDialogueOwner.Add(this, &Actor::OnPrepareDialogueOwner);
    dialogues->OnPrepareDialogueParticipants.Add(this, &Actor::OnPrepareDialogueParticipants);
    dialogues->OnDialogueEntryStarted.Add(this, &Actor::OnDialogueEntryStarted);
    dialogues->OnDialogueResultSelected.Add(this, &Actor::OnDialogueResultSelected);
    dialogues->OnDialogueFinished.Add(this, &Actor::OnDialogueFinished);
    dialogues->OnDialogueReset.Add(this, &Actor::OnDialogueReset);
}

// Does not ask UsesDialogueSystem, so the handlers come off even if the product has changed since
// they were added.
void Actor::UnsubscribeDialogueHooks() {
    auto* dialogues = Dialogue::DialogueManager::Instance();
    if (!dialogues)
        return;
    dialogues->OnPrepareDialogueOwner.RemoveAll(this);
    dialogues->OnPrepareDialogueParticipants.RemoveAll(this);
    dialogues->OnDialogueEntryStarted.RemoveAll(this);
    dialogues->OnDialogueResultSelected.RemoveAll(this);
    dialogues->OnDialogueFinished.RemoveAll(this);
    dialogues->OnDialogueReset.RemoveAll(this);
}

// Compares without regard to case. The sizes must be compared first, because std::equal reads as
// many characters of ActorName as the enum name has.
bool Actor::IsNamed(Stories::ActorNames name) const {
    auto text = Engine::EnumName(name);
    return text.size() == ActorName.size() &&
           std::equal(text.begin(), text.end(), ActorName.begin(), [](char a, char b) {
               // std::tolower is undefined for negative values, which a plain char can hold, hence
               // the casts.
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

// A given state replaces the fallback entirely: text that Animation::FromText cannot read plays
// nothing. The fallback is used only when no state is given.
void Actor::PlayDialogueAnimation(const std::optional<std::string>& state, const Animation* fallback) {
    // The shared "Default" handle only asks the animator back to rest, so a line that names it
    // plays that very handle.
    std::optional<Animation> named;
    // May come to point into named, which is why that variable is declared outside the branches
    // and lives until the play call.
    const Animation* animation = fallback;
    if (state) {
        if (*state == ActorAnimations::Default().Name)
            animation = &ActorAnimations::Default();
        else if (named = Animation::FromText(*state); named)
            animation = &*named;
        else
            animation = nullptr;
    }
    if (animation && _controller && HasSceneNode())
        PlayAnimation(*animation, 0, std::nullopt, DialogueCrossfadeDuration);
}

void Actor::OnPrepareDialogueOwner(Stories::DialogueSequence& sequence) {
    // The controller is tested here because WarpToDefaultTransform throws without one.
    if (IsNamed(sequence.Owner) && _controller)
        WarpToDefaultTransform();
}

void Actor::OnPrepareDialogueParticipants(Stories::DialogueSequence& sequence) {
    // The owner is left to OnPrepareDialogueOwner, which sends it to its own default place.
    if (IsNamed(sequence.Owner) || !sequence.Participants || !_controller)
        return;
    bool participates = std::any_of(sequence.Participants->begin(), sequence.Participants->end(),
                                    [this](Stories::ActorNames name) { return IsNamed(name); });
    if (!participates)
        return;
    // The place depends on the owner alone, so two participants in one dialogue are sent to the
    // same spot.
    if (auto place = DialoguePlaces::Get().OwnerPlace(sequence.Owner))
        Controller().Warp(place->Position, place->Rotation, false);
}

void Actor::OnDialogueEntryStarted(Stories::DialogueSequence&, Dialogue::DialogueEntry& entry) {
    bool speaks = IsNamed(entry.Actor);
    // An actor named as both speaker and target counts as the speaker.
    bool listens = !speaks && IsNamed(entry.TargetActor);
    // Overwritten at every entry. An actor who speaks in one line but has no part in the next is
    // no longer involved, and OnDialogueFinished then passes it by.
    _isInvolvedInDialogueSequence = speaks || listens;
    if (speaks)
        PlayDialogueAnimation(entry.ActorAnimation, GetDialogueTalkAnimation());
    else if (listens)
        PlayDialogueAnimation(entry.TargetActorAnimation, GetDialogueEndAnimation());
}

void Actor::OnDialogueResultSelected(Dialogue::DialogueResponse& response) {
    // A response without an animation leaves the actor in whatever it is playing.
    if (IsNamed(response.Actor) && response.ActorAnimation)
        PlayDialogueAnimation(response.ActorAnimation, nullptr);
}

void Actor::OnDialogueFinished(Stories::DialogueSequence&) {
    if (!_isInvolvedInDialogueSequence)
        return;
    // A subclass may return null to have no end animation; the interaction is still ended.
    if (auto* end = GetDialogueEndAnimation())
        PlayDialogueAnimation(std::nullopt, end);
    // Cleared before EndInteraction, so code reached from there already sees the actor as not
    // involved.
    _isInvolvedInDialogueSequence = false;
    EndInteraction();
}

// Goes by CurrentState rather than by the involvement flag, so an interacting actor is released
// even if no line has named it yet.
void Actor::OnDialogueReset(Stories::DialogueSequence&) {
    if (CurrentState == ActorState::Interaction)
        FinishInteraction();
}

void Actor::SetActive(bool active) {
    Interactable::SetActive(active);
    // Activation can come before PostInstantiate has made the controller.
    if (!_controller)
        return;
    if (active)
        _controller->Resume();
    else
        _controller->Suspend();
}

// The choice is left to ForceUseDynamicCamera only when the controller is static; a moving actor,
// or one without a controller, gets the dynamic camera.
bool Actor::UseDynamicDialogueCamera() const {
    if (_controller && _controller->IsStatic())
        return ForceUseDynamicCamera();
    return true;
}

glm::vec3 Actor::InteractionPoint() const {
    return CustomInteractionPointTransform ? CustomInteractionPointTransform->Position
                                           : Interactable::InteractionPoint();
}

bool Actor::CanInteract() const { return !ActivityNotice::Running(); }

// Gives the point at the given range from target, on the side where mobile stands and at target's
// height. With target (0,0,0), mobile (0,0,4) and range 2 the angle is 90 degrees and the result
// is (0,0,2).
glm::vec3 Actor::MakeSurroundingPosition(glm::vec3 target, glm::vec3 mobile, float range) {
    float angle = std::atan2(mobile.z - target.z, mobile.x - target.x);
    if (angle < 0)
        angle += 2 * glm::pi<float>();
    return {target.x + range * std::cos(angle), target.y, target.z + range * std::sin(angle)};
}

void Actor::MakeCustomInteractionPoint(float range) {
    // The locator may be an empty function, and calling that would throw, so it is tested first.
    // Without a player the actor's own position stands in, which counts as coinciding below.
    auto* player = PlayerLocator() ? PlayerLocator()() : nullptr;
    glm::vec3 playerPosition = player ? player->Position() : Position();
    glm::vec3 point = MakeSurroundingPosition(Position(), playerPosition, range);
    // Standing on the same spot gives no direction to stand off in.
    bool coincide = playerPosition.x == Position().x && playerPosition.z == Position().z;
    // atan2(0, 0) returns 0 rather than NaN, so the NaN tests alone would miss this case and pick
    // a point along the x axis.
    if (coincide || std::isnan(point.x) || std::isnan(point.y) || std::isnan(point.z))
        point = playerPosition;
    Engine::NavMeshHit hit;
    // Moves the point onto the navigation mesh if there is any within 2 units; otherwise the
    // computed point is kept.
    if (Engine::NavMesh::SamplePosition(point, hit, 2.0f, Engine::NavMesh::AllAreas))
        point = hit.Position;
    CustomInteractionPointTransform = GeTransform(point);
}

bool Actor::IsMoving() const { return _controller && _controller->IsMoving(); }

bool Actor::IsStudent() const { return _mouldKey && _mouldKey->ToString() == KidMould; }

// Returns a turn about the vertical axis only, so a difference in height never tilts the actor.
// From the origin, a target at (0,0,5) gives atan2(-5, 0) = -90, hence 90 - 90 = 0; one at (5,0,0)
// gives -180 - 90 = -270, the same heading as 90.
glm::vec3 Actor::FindLookAtRotation(glm::vec3 target) const {
    glm::vec3 own = Position();
    float y = -glm::degrees(std::atan2(own.z - target.z, own.x - target.x)) - 90.0f;
    return {0, y, 0};
}

Engine::Ref<Transient> Actor::LookAt(glm::vec3 target, bool tweened) {
    // Stops the previous look-at even when the new one is instant, or the old tween would go on
    // turning the actor away from the new target.
    if (_lookAtTransient && !_lookAtTransient->IsDeleted())
        _lookAtTransient->Delete();
    _lookAtTransient = nullptr;
    glm::vec3 rotation = FindLookAtRotation(target);
    // An instant turn returns null, so a caller that waits on the result must allow for that.
    if (!tweened) {
        GetTransform().SetLocalEulerAngles(rotation);
        return nullptr;
    }
    _lookAtTransient = Tech::Vexel::Utility::PhysicalTwinerUtility::RotateTo(
        SceneNode(), rotation, TurnDuration, Engine::EaseType::Linear);
    return _lookAtTransient;
}

Engine::Ref<Transient> Actor::LookAt(const Tech::Vexel::Physical& target, bool tweened) {
    return LookAt(target.Position(), tweened);
}

// The returned turn is not recorded in _lookAtTransient, so the caller holds the only handle this
// class gives out for it.
Engine::Ref<Transient> Actor::RotateTo(glm::vec3 eulerDegrees, bool tweened) {
    if (!tweened) {
        GetTransform().SetLocalEulerAngles(eulerDegrees);
        return nullptr;
    }
    return Tech::Vexel::Utility::PhysicalTwinerUtility::RotateTo(SceneNode(), eulerDegrees, TurnDuration,
                                                                 Engine::EaseType::Linear);
}

void Actor::PlayAnimation(const Animation& animation, int layer, std::optional<float> startTime,
                          std::optional<float> crossfade) {
    if (_controller)
        _controller->PlayAnimation(animation, layer, startTime, crossfade);
}

void Actor::PlayAnimationOnce(const Animation& animation, int layer, std::optional<float> startTime,
                              std::optional<float> crossfade) {
    if (_controller)
        _controller->PlayAnimationOnce(animation, layer, startTime, crossfade);
}

// Throws without a controller, unlike PlayAnimation, because it has a transient to return.
Engine::Ref<Transient> Actor::NewAnimation(const Animation& animation, float crossfade) {
    return Controller().NewAnimation(animation, crossfade);
}

bool Actor::IsPlayingAnimation(const Animation& animation) const {
    return _controller && _controller->IsPlayingAnimation(animation);
}

// Null entries are skipped, and an empty list gives false.
bool Actor::IsPlayingAnimation(const std::vector<const Animation*>& animations) const {
    return std::any_of(animations.begin(), animations.end(),
                       [this](const Animation* a) { return a && IsPlayingAnimation(*a); });
}

void Actor::PauseAnimation() {
    if (auto* animator = Animator())
        animator->SetSpeed(0);
}

// Sets the speed to 1, not to whatever it was before the pause.
void Actor::ResumeAnimation() {
    if (auto* animator = Animator())
        animator->SetSpeed(1);
}

void Actor::SetDefaultTransform(const Engine::Transform& transform) {
    DefaultTransform = GeTransform(transform.Position(), transform.Rotation());
}

// Without a default place the actor is warped to where it already stands. Needs a controller in
// both cases.
void Actor::WarpToDefaultTransform() {
    if (DefaultTransform)
        Controller().Warp(*DefaultTransform);
    else
        Controller().Warp(GetTransform());
}

void Actor::MoveToTransform(const GeTransform& transform) { Controller().Warp(transform); }

// Reached through AttachProp, so a character must override this before it can hold anything in the
// first hand, and PropBone2 for the second.
Engine::Transform& Actor::PropBone() const {
    throw Engine::InvalidOperationError(ToString() + " has no prop bone");
}

Engine::Transform& Actor::PropBone2() const {
    throw Engine::InvalidOperationError(ToString() + " has no second prop bone");
}

GeTransform Actor::GetDefaultLocation() const {
    throw Engine::InvalidOperationError(ToString() + " has no default location");
}

void Actor::Follow(Actor& leader, float catchUpRadius, float followDistance, float repathSeconds,
                   bool joinQueue) {
    // Called before the state changes: if there is no controller this throws and CurrentState
    // stays as it was.
    Controller().Follow(leader, catchUpRadius, followDistance, repathSeconds, joinQueue);
    CurrentState = ActorState::Moving;
}

void Actor::EndFolow() {
    Controller().EndFollow();
    CurrentState = ActorState::Idle;
}

size_t Actor::FollowerCount() const noexcept {
    // Entries of followers that are gone stay in _followers until something removes them, so the
    // size of that list can be larger than this count.
    return static_cast<size_t>(std::count_if(_followers.begin(), _followers.end(), [](const Follower& f) {
        const auto* who = f.Who.Get();
        return who && !who->IsDeleted();
    }));
}

Actor& Actor::JoinFollowerQueue(Actor& follower, float catchUpRadius, float followDistance,
                                float repathSeconds) {
    // A follower that joins again gives up its old place, which closes the gap behind it, and goes
    // to the end with its new distances.
    if (std::any_of(_followers.begin(), _followers.end(),
                    [&](const Follower& f) { return f.Who == &follower; }))
        LeaveFollowerQueue(follower);
    // Chosen before the push, since afterwards the last entry would be the follower itself. With
    // two queued, the third is told to follow the second; with an empty queue, or when the last
    // one no longer exists, it follows this actor.
    Actor* toFollow = this;
    if (!_followers.empty())
        if (auto* last = _followers.back().Who.Get())
            toFollow = last;
    _followers.push_back({Engine::Weak<Actor>(&follower), catchUpRadius, followDistance, repathSeconds});
    return *toFollow;
}

// Removes the follower and links the rest up again. If the second of three leaves, the first is
// told to follow this actor and the third to follow the first. The one leaving gets no call here,
// so stopping it is up to the caller.
void Actor::LeaveFollowerQueue(Actor& follower) {
    std::erase_if(_followers, [&](const Follower& f) { return f.Who == &follower; });
    Actor* ahead = this;
    for (auto& entry : _followers) {
        auto* who = entry.Who.Get();
        // A follower that no longer exists is passed over without moving ahead, so the next one
        // closes up to the last one present.
        if (!who)
            continue;
        // Each keeps the distances it joined with. joinQueue is false because these followers
        // already have their places, and a join would change the list under this loop.
        who->Follow(*ahead, entry.CatchUpRadius, entry.TargetFollowDistance, entry.RepathTimeSeconds, false);
        ahead = who;
    }
}

} // namespace Client::Physicals
