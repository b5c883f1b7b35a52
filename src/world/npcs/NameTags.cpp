/*
 * Runs the floating name tags: a shared base handles showing, hiding, placing and turning to the
 * camera, and three kinds of tag supply texts and animations. ShowNameTag and HideNameTag each
 * start a transient from the derived class, and the end of that transient settles the state flags.
 * UpdateTag runs on each tick and drives the classmate and animal tags itself, while the object
 * tag is shown and hidden through its distance calls. The layout is created in PostInstantiate, so
 * the Initialise methods can set texts only after that.
 */
#include "world/npcs/NameTags.h"

#include "world/actors/Actor.h"
#include "world/actors/ActorController.h"
#include "world/areas/AreaManager.h"
#include "world/cameras/CameraStack.h"
#include "world/cameras/Cinecamera.h"
#include "world/cameras/GameCamera.h"

#include "assets/World.h"
#include "framework/flow/Flow.h"
#include "framework/flow/VexelMessagesProxy.h"
#include "framework/scene/GameCanvas.h"
#include "framework/scene/PhysicalTwinerUtility.h"
#include "layouts/WorldPhysicals.h"
#include "world/data/ActivityNotice.h"

#include "engine/animation/Animator.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/WorldText.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cctype>

namespace Client::Physicals {

using Tech::Flow::Transient;
using Tech::Vexel::Assets::AssetKey;

namespace {

/// Plays a state on layer 0 while the animator's object is active; true when it could.
bool PlayState(Engine::Animator* animator, const char* state) {
    // The object must be active and the controller must know the state before Play is called;
    // callers use a false result to choose another animation.
    if (!animator || !animator->Owner().ActiveInHierarchy() || !animator->Controller() ||
        !animator->HasState(0, state))
        return false;
    animator->Play(state, 0);
    return true;
}

/// Draws the tag's texts after ordinary transparent objects.
void DrawLate(Engine::UI::WorldText* text) {
    if (text)
        text->SetSortingOrder(3004);
}

} // namespace

BaseNameTag::BaseNameTag(Tech::Vexel::Scope& scope) : Physical(scope) {}

// The actor is held weakly, so a tag does not keep its character alive.
void BaseNameTag::Initialise(Actor* actor) { _actor = Engine::Weak<Actor>(actor); }

// Leaves a running show alone, cuts a running hide short, and otherwise starts a new show.
// _isShown turns true only in OnShowFinished, not here.
void BaseNameTag::ShowNameTag() {
    _isHidden = false;
    _isShown = false;
    bool animating = _activeAnimationTransient && !_activeAnimationTransient->IsDeleted();
    if (animating && !_isHiding) {
        _isShowing = true;
        _isHiding = false;
        return;
    }
    if (animating) {
        // If Delete runs the Deleted handler at once, OnHideFinished still finds its animation
        // active and marks the tag hidden. The two flags are therefore cleared after the call, not
        // before it.
        _activeAnimationTransient->Delete();
        _isHidden = false;
        _isShown = false;
    }
    auto animation = ShowAnimationTransient();
    _activeAnimationTransient = animation;
    _isShowing = true;
    _isHiding = false;
    // The handler carries its own animation, so that OnShowFinished can tell whether it is still
    // the active one.
    animation->Deleted.Add(this, [this, animation](Transient&) { OnShowFinished(animation); });
}

// The mirror of ShowNameTag, except that _isShown is not cleared at the start: a fully shown tag
// still counts as shown until OnHideFinished. UpdateTag therefore lets such a hide run out before
// it shows the tag again.
void BaseNameTag::HideNameTag() {
    bool animating = _activeAnimationTransient && !_activeAnimationTransient->IsDeleted();
    if (animating && !_isShowing) {
        _isHiding = true;
        _isShowing = false;
        return;
    }
    if (animating) {
        _activeAnimationTransient->Delete();
        _isHidden = false;
        _isShown = false;
    }
    auto animation = HideAnimationTransient();
    _activeAnimationTransient = animation;
    _isHiding = true;
    _isShowing = false;
    animation->Deleted.Add(this, [this, animation](Transient&) { OnHideFinished(animation); });
}

void BaseNameTag::OnShowFinished(Engine::Ref<Transient> animation) {
    // A later animation has taken over; its own end decides.
    if (_activeAnimationTransient != animation)
        return;
    _activeAnimationTransient = nullptr;
    _isShown = true;
    _isHidden = _isShowing = _isHiding = false;
}

// If ShowNameTag has replaced this hide, the late end is dropped; otherwise it would mark a tag
// hidden that is just appearing.
void BaseNameTag::OnHideFinished(Engine::Ref<Transient> animation) {
    if (_activeAnimationTransient != animation)
        return;
    _activeAnimationTransient = nullptr;
    _isHidden = true;
    _isShown = _isShowing = _isHiding = false;
}

void BaseNameTag::PostInstantiate() {
    Physical::PostInstantiate();
    // Must come before the first show or hide, because the derived animations take their animator
    // from the layout.
    CreateLayout();
    if (DefaultOn())
        ShowNameTag();
    else
        HideNameTag();
    // From here on each tick of the service runs UpdateTag.
    auto service = NewService();
    service->Tick.Add(this, [this] { UpdateTag(); });
}

// With no object it still returns a timer of the same length, so the show or hide ends as usual
// and the flags settle. Popping in jumps to 0.01 and grows to 1, whatever scale the object had
// before; popping out shrinks from the present scale to 0.01.
Engine::Ref<Transient> BaseNameTag::Pop(Engine::SceneObject* object, bool in, float seconds) {
    if (!object)
        return NewTimerf(seconds);
    if (in)
        object->GetTransform().SetLocalScale(glm::vec3(0.01f));
    return Tech::Vexel::Utility::PhysicalTwinerUtility::ScaleTo(
        *object, glm::vec3(in ? 1.0f : 0.01f), seconds,
        in ? Engine::EaseType::OutBack : Engine::EaseType::InBack);
}

// The returned transient lasts the given seconds, not the clip's own length, so the caller's
// constant decides when the tag counts as shown or hidden. A constant shorter than the clip would
// report the end too early.
Engine::Ref<Transient> BaseNameTag::PlayOrPop(Engine::Animator* animator, const char* state, bool in,
                                              float seconds) {
    if (PlayState(animator, state))
        return NewTimerf(seconds);
    return Pop(animator ? &animator->Owner() : nullptr, in, seconds);
}

// Worked out once and then kept: an agent 1.6 high gives 1.9, and no agent gives 1.3. A later
// change of the agent's height is not picked up.
float BaseNameTag::ActorHeight(Actor& actor) {
    // The character's standing height, from the walking agent that carries it, with a little
    // room above the head.
    if (_actorHeight > 0)
        return _actorHeight;
    auto* controller = actor.GetActorController();
    auto* agent = controller ? controller->Agent() : nullptr;
    _actorHeight = (agent ? agent->Height() : 1.0f) + 0.3f;
    return _actorHeight;
}

void BaseNameTag::UpdateTag() {
    if (!HasSceneNode())
        return;
    using Tech::Vexel::App::ApplicationState;
    auto* areas = Areas::AreaManager::Instance();
    auto* current = areas ? areas->Current() : nullptr;
    // In the music room, or while the application is not running, the node is switched off
    // directly, without waiting for a hide animation.
    bool active = Tech::Vexel::App::OrvaneApplication::State == ApplicationState::Running &&
                  !(current && current->AreaName() == Areas::AreaNames::MusicRoom);
    bool visible = EnableNameTags;
    if (active && EnableNameTags) {
        // Only while the world is seen through the game's own camera, not a close-up or a shot.
        auto* stack = GameCamera::CameraStack();
        auto* game = GameCamera::Cinecamera();
        // A missing stack or game camera counts as the world view, so tags are not hidden just
        // because the cameras are not set up yet.
        bool worldCamera = !stack || !game || stack->Peek() == game->VirtualCamera();
        bool noActivity = !ActivityNotice::Running();
        visible = worldCamera && noActivity;
    }
    // The classmate and animal tags answer true. The object tag answers false, so the camera and
    // activity test does not touch it and only `active` decides about its node.
    if (UpdateVisibility()) {
        if (visible) {
            if (!_isShown) {
                if (!_isShowing)
                    ShowNameTag();
                active = false;
            }
        } else if (_isHidden) {
            active = false;
        } else if (!_isHiding) {
            // The node stays active while the hide runs, so the exit can be seen; it is switched
            // off on a tick after OnHideFinished has set _isHidden.
            HideNameTag();
        }
    }
    auto& node = SceneNode();
    // Touches the node only on a change, not on each tick.
    if (node.ActiveSelf() != active)
        node.SetActive(active);
    if (!active)
        return;
    if (auto* camera = Tech::Vexel::GameCanvas::MainCamera()) {
        glm::vec3 from = camera->Owner().GetTransform().Position();
        // Points from the camera to the tag, so the tag's forward axis looks away from the viewer:
        // camera at (0,2,-10) and tag at (0,2,-4) give (0,0,1). When both are at one point the
        // rotation is left as it is, since a zero vector has no direction.
        glm::vec3 forward = node.GetTransform().Position() - from;
        forward = glm::length(forward) <= 1e-5f ? glm::vec3(0) : glm::normalize(forward);
        if (forward != glm::vec3(0))
            node.GetTransform().SetRotation(glm::quatLookAtLH(forward, camera->Owner().GetTransform().Up()));
    }
    // With no live actor the tag keeps its place. That also holds for the object tag, whose own
    // Initialise sets no actor.
    if (auto* actor = _actor.Get(); actor && !actor->IsDeleted() && actor->HasSceneNode())
        node.GetTransform().SetPosition(actor->Position() + glm::vec3(0, ActorHeight(*actor), 0));
}

// ---- The classmate's tag ----

ClassMateNameTag::ClassMateNameTag(Tech::Vexel::Scope& scope) : CloneableWrapper(scope) {}
// The layout is not copied, because it refers to the other tag's scene node; each clone makes its
// own in CreateLayout.
ClassMateNameTag::ClassMateNameTag(const ClassMateNameTag& other) : CloneableWrapper(other) {}
// Defined here because the header only declares the layout class, and unique_ptr needs the full
// type to destroy it.
ClassMateNameTag::~ClassMateNameTag() = default;

std::optional<AssetKey> ClassMateNameTag::MouldKey() const {
    return AssetKey(Client::Assets::World::Physicals::Actors::NameTag);
}

void ClassMateNameTag::CreateLayout() {
    _layout = std::make_unique<Layouts::World::Physicals::Actors::NameTag::NameTagLayout>(SceneNode());
}

// Called before the layout exists, this sets only the actor and drops both names.
void ClassMateNameTag::Initialise(Actor& student, const std::string& englishName,
                                  const std::string& chineseName) {
    BaseNameTag::Initialise(&student);
    if (!_layout)
        return;
    if (auto english = _layout->EnglishName.Lock()) {
        english->SetText(englishName);
        DrawLate(english.Get());
    }
    if (auto chinese = _layout->ChineseName.Lock()) {
        chinese->SetText(chineseName);
        // Without a Chinese name its text object is switched off, while the English one is left as
        // it is.
        chinese->Owner().SetActive(!chineseName.empty());
        DrawLate(chinese.Get());
    }
}

Engine::Ref<Transient> ClassMateNameTag::ShowAnimationTransient() {
    return PlayOrPop(_layout ? _layout->Animator.Get() : nullptr, "NameTagEnter", true, NameTagEnterAnimTime);
}

Engine::Ref<Transient> ClassMateNameTag::HideAnimationTransient() {
    return PlayOrPop(_layout ? _layout->Animator.Get() : nullptr, "NameTagExit", false, NameTagExitAnimTime);
}

// ---- The animal's tag ----

NPCNameTag::NPCNameTag(Tech::Vexel::Scope& scope) : CloneableWrapper(scope) {}
NPCNameTag::NPCNameTag(const NPCNameTag& other) : CloneableWrapper(other) {}
NPCNameTag::~NPCNameTag() = default;

std::optional<AssetKey> NPCNameTag::MouldKey() const {
    return AssetKey(Client::Assets::World::Physicals::Actors::NameTagNPC);
}

void NPCNameTag::CreateLayout() {
    _layout = std::make_unique<Layouts::World::Physicals::Actors::NameTagNPC::NameTagNPCLayout>(SceneNode());
}

void NPCNameTag::Initialise(Actor& actor, const std::string& name, Engine::Ref<Engine::Sprite> icon) {
    BaseNameTag::Initialise(&actor);
    if (!_layout)
        return;
    if (auto text = _layout->Name.Lock()) {
        text->SetText(name);
        DrawLate(text.Get());
    }
    if (auto renderer = _layout->IconSpriteRenderer.Lock()) {
        renderer->SetSprite(icon);
        // An animal without an icon shows its name alone.
        renderer->Owner().SetActive(icon != nullptr);
    }
}

Engine::Ref<Transient> NPCNameTag::ShowAnimationTransient() {
    return PlayOrPop(_layout ? _layout->Animator.Get() : nullptr, "NameTagNPCEnter", true,
                     NameTagEnterAnimTime);
}

// PlayState in the condition is also what starts the exit clip; Pop steps in only when the node is
// active and the clip could not play. Each path lasts 0.533 s, so OnHideFinished comes after the
// same time.
Engine::Ref<Transient> NPCNameTag::HideAnimationTransient() {
    auto* animator = _layout ? _layout->Animator.Get() : nullptr;
    // Hidden while inactive, nothing plays; the hide still takes its time.
    if (HasSceneNode() && SceneNode().ActiveInHierarchy() && !PlayState(animator, "NameTagNPCExit"))
        return Pop(animator ? &animator->Owner() : nullptr, false, NameTagExitAnimTime);
    return NewTimerf(NameTagExitAnimTime);
}

// ---- The word tag of an interactive object ----

InteractiveObjectNameTag::InteractiveObjectNameTag(Tech::Vexel::Scope& scope) : CloneableWrapper(scope) {}
// Unlike the layout, the hidden and enabled flags are carried over to the clone.
InteractiveObjectNameTag::InteractiveObjectNameTag(const InteractiveObjectNameTag& other)
    : CloneableWrapper(other), _nameTagHidden(other._nameTagHidden),
      _setVisibleByDistanceEnabled(other._setVisibleByDistanceEnabled) {}
InteractiveObjectNameTag::~InteractiveObjectNameTag() = default;

std::optional<AssetKey> InteractiveObjectNameTag::MouldKey() const { return AssetKey(ItemTagMould); }

void InteractiveObjectNameTag::CreateLayout() {
    _layout =
        std::make_unique<Layouts::World::Physicals::Environment::Interactables::UI::ItemTag::ItemTagLayout>(
            SceneNode());
}

// Shows the word in lower case, "Apple" as "apple". Needs the scene node to exist, since its scale
// is set here.
void InteractiveObjectNameTag::Initialise(const std::string& word) {
    std::string lower = word;
    // The unsigned char parameter matters: tolower is undefined for negative values other than
    // EOF, which a plain char may hold.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (_layout)
        if (auto text = _layout->NameText.Lock())
            text->SetText(lower);
    SceneNode().GetTransform().SetLocalScale(glm::vec3(0.1f));
    if (auto* animator = _layout ? _layout->Animator.Get() : nullptr) {
        // At a hundred times the speed the exit is over almost at once, so the tag begins in its
        // hidden pose. The next show or hide sets the speed back to 1.
        animator->SetSpeed(100);
        PlayState(animator, "ItemTagBExit");
    }
}

void InteractiveObjectNameTag::SetNameTagEnabled(bool enabled) {
    _setVisibleByDistanceEnabled = enabled;
    if (!enabled)
        HideNameTag();
}

// Unblocked at 2.4 a hidden tag shows, and at 2.6 a visible one hides; at exactly 2.5 an unblocked
// tag stays as it is. A blocked tag hides at any distance. _nameTagHidden changes when an
// animation starts, not when it ends, so repeated calls during the animation do not start it
// again.
void InteractiveObjectNameTag::SetVisibleByDistanceAndBlockers(float distance, bool blocked) {
    if (!_setVisibleByDistanceEnabled)
        return;
    if (distance < VisibleDistance && !blocked && _nameTagHidden)
        ShowNameTag();
    else if ((distance > VisibleDistance || blocked) && !_nameTagHidden)
        HideNameTag();
}

Engine::Ref<Transient> InteractiveObjectNameTag::ShowAnimationTransient() {
    auto* animator = _layout ? _layout->Animator.Get() : nullptr;
    if (!animator)
        return Transient::DeletedTransient();
    // Cleared here rather than in SetVisibleByDistanceAndBlockers, so that direct calls of
    // ShowNameTag keep it right too.
    _nameTagHidden = false;
    animator->SetSpeed(1);
    // A tag whose animator has no clips pops in by scale.
    if (!animator->Controller() || !PlayState(animator, "ItemTagBEnter"))
        return Pop(&animator->Owner(), true, NameTagEnterAnimTime);
    return NewTimerf(NameTagEnterAnimTime);
}

Engine::Ref<Transient> InteractiveObjectNameTag::HideAnimationTransient() {
    auto* animator = _layout ? _layout->Animator.Get() : nullptr;
    if (!animator)
        return Transient::DeletedTransient();
    // The hide started by PostInstantiate passes here as well, which is why the first call from
    // nearby finds the tag hidden and can show it.
    _nameTagHidden = true;
    animator->SetSpeed(1);
    if (!animator->Controller() || !PlayState(animator, "ItemTagBExit")) {
        if (HasSceneNode() && SceneNode().ActiveInHierarchy())
            return Pop(&animator->Owner(), false, NameTagExitAnimTime);
        // On an inactive node the small scale is set directly instead of animated; the timer below
        // still gives the hide its usual length.
        animator->Owner().GetTransform().SetLocalScale(glm::vec3(0.01f));
    }
    return NewTimerf(NameTagExitAnimTime);
}

} // namespace Client::Physicals
