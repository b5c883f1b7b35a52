/*
 * Loads, places and animates a tappable word object, and carries out what a tap on it sets off. A
 * word is checked against the template enum first; loading then fetches its recording ahead of the
 * base class's own loading. Once the scene node exists, PostInstantiate sets up the reaction and
 * sounds, then starts a timer for idle behaviour and a coroutine that turns the picture and drives
 * the name tag. Taps pass through React, which shares the countdown _tappedTagLeft with that
 * coroutine. SetHolder has to come before AttachNameTag, since the tag is parented to the holder.
 */
#include "world/interactives/DynamicInteractable.h"

#include "world/actors/ActorController.h"
#include "world/areas/AreaManager.h"
#include "world/npcs/NameTags.h"
#include "world/player/Player.h"
#include "world/player/PlayerController.h"

#include "SoundKeys.h"
#include "animations/World/Physicals/Actors/Player/StudentAnimController.h"
#include "app/widgets/PlayerReaction.h"
#include "assets/World.h"
#include "audio/FMODController.h"
#include "audio/FMODEvent.h"
#include "audio/components/SoundComponents.h"
#include "curriculum/CurriculumLocale.h"
#include "framework/assets/AssetNames.h"
#include "framework/general/Log.h"
#include "framework/general/Rand.h"
#include "framework/general/StringUtility.h"
#include "framework/scene/GameCanvas.h"
#include "services/accounts/Analytics.h"

#include "engine/animation/Animator.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Enum.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/sound/AudioClip.h"
#include "engine/tween/Tweener.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace Client::InteractiveWorld {

using Misc = Client::FMOD::Banks::World::sfx::World::_Misc_;
using Moulds = Client::Assets::World::Physicals::Environment;
using Tech::Flow::Routine;

namespace {

std::string Lower(std::string text) {
    // The parameter is unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold for bytes above 127.
    std::ranges::transform(text, text.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string MemberOf(const std::string& word) { return Tech::General::StringUtility::Capitalize(word); }

/// The idle or reaction event of a word, matched ignoring case; none for most fruit.
std::optional<Engine::EnumKey> WordSound(const std::string& word, const char* suffix) {
    const auto& type = Client::FMOD::SoundKeyType<Misc>::Get();
    // For "Cat" and "_idle" this looks up "sfx_IW_cat_idle". The true makes the match ignore case,
    // so the lowered word can still meet a member spelt with capitals.
    auto value = type.ValueOf("sfx_IW_" + Lower(word) + suffix, true);
    if (!value)
        return std::nullopt;
    return Engine::EnumKey(type, *value);
}

/// The word said in the teaching language, from the built-in curriculum's recordings.
Engine::Ref<Engine::Sound::AudioClip> LoadSpokenWord(const std::string& word) {
    using Orvane::Curriculum::Data::CurriculumLocale;
    using Orvane::Curriculum::Data::TeachingCulture;
    // Any teaching culture other than US English falls back to the en-gb recordings, so "Cat" then
    // gives "curriculum/words/en-gb/cat.ogg".
    const char* culture =
        CurriculumLocale::CurrentTeachingCulture() == TeachingCulture::EnglishUs ? "en-us" : "en-gb";
    std::string address = "curriculum/words/" + std::string(culture) + "/" + Lower(word) + ".ogg";
    // A recording that can't be loaded is not fatal: the result is null, and React then skips the
    // spoken word but does the rest.
    try {
        auto clip = Engine::AssetStore::Load<Engine::Sound::AudioClip>(address);
        // The object keeps its clip; a count left in the store would grow with every object made.
        Engine::AssetStore::Release(address);
        return clip;
    } catch (const std::exception& error) {
        Tech::General::Log::Warning("#InteractiveWorld#[InteractiveWorld] No spoken word for \"" + word +
                                    "\": " + error.what());
        return nullptr;
    }
}

Engine::TweenOptions Over(float seconds) {
    Engine::TweenOptions options;
    options.Time = seconds;
    return options;
}

} // namespace

DynamicInteractable::DynamicInteractable(Tech::Vexel::Scope& scope, const std::string& word)
    : CloneableWrapper(scope), _word(word), _member(MemberOf(word)) {
    // Refused before an address is built, so an object that finishes construction has a word the
    // template enum knows.
    if (!HasTemplate(word))
        throw Engine::InvalidArgumentError("The word object '" + word + "' has no template");
    _objectToLoad = TemplateAddress(word);
}

// A copy shares the template, the spoken word and the avatar's reaction; its sounds, timers and
// tag are its own.
DynamicInteractable::DynamicInteractable(const DynamicInteractable& other)
    : CloneableWrapper(other), _word(other._word), _member(other._member), _objectToLoad(other._objectToLoad),
      _animation(other._animation), _loadedAudioClip(other._loadedAudioClip), _cloned(true) {}

// Defined here because the header only forward-declares several of the types its Ref members point
// to.
DynamicInteractable::~DynamicInteractable() = default;

bool DynamicInteractable::HasTemplate(const std::string& word) {
    auto member = Engine::TryParseEnum<Moulds>(MemberOf(word));
    // Shine is a member of the enum but does not count as a word object, so "shine" parses and
    // still gives false.
    return member && *member != Moulds::Shine;
}

// Builds the path without checking it: "Cat" ends in "/cat.mould". Callers that need a known word
// ask HasTemplate first, as the constructor does.
std::string DynamicInteractable::TemplateAddress(const std::string& word) {
    return "assets/internalassets/world/physicals/environment/" + Lower(MemberOf(word)) + ".mould";
}

Routine DynamicInteractable::LoadInternal() {
    // A copy made after its source was loaded already carries the clip and skips this. If the
    // earlier load failed, the clip is still null and is tried again.
    if (!_loadedAudioClip)
        _loadedAudioClip = LoadSpokenWord(_word);
    co_yield Interactable::LoadInternal();
}

// The holder is held weakly, so it may vanish first. Without one, AttachNameTag, Show and Hide do
// nothing, while IdleTick and Watch carry on as if the object were visible.
void DynamicInteractable::SetHolder(Engine::SceneObject& holder) {
    _holder = Engine::Weak<Engine::SceneObject>(&holder);
}

// Returns without a tag unless the holder is set, the master is loaded and this object has its
// scene node. Calling it again replaces the earlier tag.
void DynamicInteractable::AttachNameTag(Physicals::InteractiveObjectNameTag& master) {
    auto holder = _holder.Lock();
    if (!holder || !master.IsLoaded() || !HasSceneNode())
        return;
    if (_nameTag && !_nameTag->IsDeleted())
        _nameTag->Delete();
    _nameTag = master.CloneInstantiate<Physicals::InteractiveObjectNameTag>();
    _nameTag->SetParent(*holder, false);
    _nameTag->SetSceneNodeName(_member + "_NameTag");
    _nameTag->Initialise(_member);
    SetDependant(*_nameTag);
    // The tag stands a little over the top of the object's box.
    float top = 0;
    // The tag hangs on the holder, not on this node, so the node's own scale must be applied by
    // hand. With centre y 0.5, size y 1 and scale 2, top is (0.5 + 0.5) * 2 = 2. Without a box it
    // stays 0.
    if (auto* box = SceneNode().GetComponent<Engine::BoxCollider>())
        top = (box->Center().y + box->Size().y * 0.5f) * SceneNode().GetTransform().LocalScale().y;
    auto& tag = _nameTag->GetTransform();
    // The height the clone came with is added on top. Each attach starts from a new clone, so the
    // offset does not pile up.
    auto at = tag.LocalPosition();
    tag.SetLocalPosition({at.x, top + 0.1f + at.y, at.z});
}

void DynamicInteractable::PostInstantiate() {
    Interactable::PostInstantiate();
    // These two steps need the scene node, and IdleTick reads the sound flag that MakeSounds sets,
    // so the timer is made after them.
    LoadReaction();
    MakeSounds();
    _parameterTimer = NewTimer(RandomInterval, true, "dynamic interactable timer: " + _word);
    _parameterTimer->Elapsed.Add(this, &DynamicInteractable::IdleTick);
    _watching = NewCoroutine(&DynamicInteractable::Watch, this);
}

void DynamicInteractable::LoadReaction() {
    using Kid = Client::Animations::World::Physicals::Actors::Player::StudentAnimController::
        StudentAnimControllerAnimations;
    auto* reaction = SceneNode().GetComponent<UiExtensions::PlayerReaction>();
    if (!reaction || reaction->PlayerAnimation.empty())
        return;
    // The result is a plain pointer that this object does not own. Null means a tap leaves the
    // avatar's animation alone.
    _animation = Kid::Table().Find(Tech::General::AssetHelper::SanitizeMemberName(reaction->PlayerAnimation));
    if (!_animation)
        Tech::General::Log::Warning("#InteractiveWorld#[InteractiveWorld] The child has no animation \"" +
                                    reaction->PlayerAnimation + "\" to react to " + _word);
}

void DynamicInteractable::MakeSounds() {
    auto idle = WordSound(_word, "_idle");
    auto reaction = WordSound(_word, "_Reaction");
    auto* area = Areas::AreaManager::Instance() ? Areas::AreaManager::Instance()->Current() : nullptr;
    // All or nothing: a word with only one of its two events gets neither, so the flag also tells
    // that both events were made.
    _hasEnvironmentalSounds = idle && reaction && area && Tech::FMOD::FMODController::IsInitialised();
    if (!_hasEnvironmentalSounds)
        return;
    auto follow = [this] { return Engine::New<Client::FMOD::SceneObjectSoundTransform>(SceneNode()); };
    _idleEvent = Engine::New<Tech::FMOD::FMODEvent>(*idle, area, false, false, true, follow());
    _interactEvent = Engine::New<Tech::FMOD::FMODEvent>(*reaction, area, false, false, true, follow());
    SetDependant(*_idleEvent);
    SetDependant(*_interactEvent);
}

void DynamicInteractable::IdleTick() {
    auto holder = _holder.Lock();
    if (!HasSceneNode() || (holder && !holder->ActiveInHierarchy()))
        return;
    // An animator with a "Random" parameter picks its own idle motion from the number. The hop is
    // only for objects without one, on a draw below 12.
    if (auto* animator = Animator(); animator && animator->HasParameter("Random"))
        animator->SetInteger("Random", Tech::General::Rand::NextInt(0, 100));
    // Now and then the object hops on its spot, so the village looks alive.
    else if (Tech::General::Rand::NextInt(0, 100) < 12)
        if (auto* picture = SceneNode().Find("Picture"))
            Engine::Tweener::PunchPosition(*picture, glm::vec3(0, 0.12f, 0), Over(0.6f));
    // The draw for the sound is separate from the one for the motion, and is made only while the
    // idle sound is not already playing.
    if (_hasEnvironmentalSounds && _idleEvent && !_idleEvent->IsPlaying() &&
        Tech::General::Rand::NextInt(0, 100) < 10)
        _idleEvent->Play();
}

void DynamicInteractable::FaceCamera() {
    auto* camera = Tech::Vexel::GameCanvas::MainCamera();
    if (!camera)
        return;
    auto* picture = SceneNode().Find("Picture");
    if (!picture)
        return;
    // The picture turns about the upright only, so it stands straight; the name tag turns itself.
    glm::vec3 along = picture->GetTransform().Position() - camera->Owner().GetTransform().Position();
    along.y = 0;
    // With the camera straight above or below, the flattened vector has no length and normalising
    // it would divide by zero, so the old rotation stays. Otherwise an offset of (3, -4, 4)
    // becomes (3, 0, 4), and the direction (0.6, 0, 0.8).
    if (glm::length(along) > 0.00001f)
        picture->GetTransform().SetRotation(Engine::Transform::LookRotation(glm::normalize(along)));
}

bool DynamicInteractable::NameTagShown() const {
    return _nameTag && !_nameTag->IsDeleted() && (_nameTag->IsShown() || _nameTag->IsShowing());
}

// Makes one pass per resume, and ends by itself once the object is deleted or loses its scene
// node.
Routine DynamicInteractable::Watch() {
    while (!IsDeleted() && HasSceneNode()) {
        FaceCamera();
        auto holder = _holder.Lock();
        auto* tag =
            _nameTag && !_nameTag->IsDeleted() && _nameTag->IsInstatiated() ? _nameTag.Get() : nullptr;
        auto* player = Physicals::Player::Current();
        // Runs down even while the holder is hidden or there is no player, and stops at zero.
        _tappedTagLeft = std::max(0.0f, _tappedTagLeft - Tech::Flow::Transient::DeltaTimeSeconds());
        if ((!holder || holder->ActiveInHierarchy()) && player && player->IsInstatiated() &&
            player->HasSceneNode()) {
            float distance = glm::length(player->Position() - Position());
            if (tag) {
                bool blocked = false;
                // One blocker that still exists is enough to block; null and deleted entries are
                // passed over.
                if (auto* controller = player->GetPlayerController())
                    blocked = std::ranges::any_of(controller->InteractBlockers,
                                                  [](const auto& t) { return t && !t->IsDeleted(); });
                // A tapped object shows its word for a while wherever the child stands.
                tag->SetVisibleByDistanceAndBlockers(_tappedTagLeft > 0 ? 0.0f : distance,
                                                     blocked && _tappedTagLeft <= 0);
            }
            if (auto* animator = Animator(); animator && animator->HasParameter("Distance"))
                animator->SetFloat("Distance", distance);
        }
        co_yield nullptr;
    }
}

void DynamicInteractable::Interact(Physicals::Actor& actor) {
    // The actor goes only to the base class; React works with the current player instead.
    Interactable::Interact(actor);
    React();
    if (auto* animator = Animator(); animator && animator->HasParameter("Interacted"))
        animator->SetTrigger("Interacted");
}

void DynamicInteractable::React() {
    ++_reactions;
    auto* player = Physicals::Player::Current();
    if (player) {
        // The child is halted before its reaction starts, because the reset timer below takes
        // movement as the sign that the reaction is over.
        player->DismissWorldActivity();
        if (auto* controller = player->GetActorController())
            controller->StopMoving();
    }
    std::string areaName;
    if (auto* area = Areas::AreaManager::Instance() ? Areas::AreaManager::Instance()->Current() : nullptr)
        areaName = Areas::ToString(area->AreaName());
    // Instantiated nodes may carry "(Clone)" in their name; its 7 characters are cut, so
    // "Cat(Clone)" is reported as "Cat".
    std::string name = SceneNodeName();
    if (auto at = name.find("(Clone)"); at != std::string::npos)
        name.erase(at, 7);
    Tech::Fernwick::InteractiveWorldObserver::Report(
        Tech::Fernwick::InteractiveWorldObserver::Action::InteractWith,
        areaName + "/" + Tech::General::AssetHelper::SanitizeMemberName(name));
    if (_loadedAudioClip)
        Tech::FMOD::FMODController::PlayOneShotIfRunning(&GetScope(), _loadedAudioClip);
    if (_hasEnvironmentalSounds && _interactEvent) {
        // Stopped first so that a quick second tap plays the sound from its start.
        if (_interactEvent->IsPlaying())
            _interactEvent->StopEvent();
        _interactEvent->Play();
    }
    if (HasSceneNode()) {
        if (auto* picture = SceneNode().Find("Picture")) {
            Engine::Tweener::PunchPosition(*picture, glm::vec3(0, 0.35f, 0), Over(0.8f));
            Engine::Tweener::PunchScale(*picture, glm::vec3(0.25f), Over(0.8f));
        }
        if (_nameTag && !_nameTag->IsDeleted() && _nameTag->IsInstatiated()) {
            // Showing the tag here gives an answer at once; the countdown stops the next pass of
            // Watch from hiding it again by distance or blockers.
            _tappedTagLeft = TappedTagSeconds;
            _nameTag->SetVisibleByDistanceAndBlockers(0.0f, false);
        }
    }
    // The child reacts to the word, and goes back to rest once it walks on; not while a game's
    // own motions, which have no such reaction, drive the child.
    auto* controller = player ? player->GetActorController() : nullptr;
    auto* animator = controller ? controller->Animator() : nullptr;
    if (player && _animation && animator && animator->HasState(0, _animation->Name)) {
        player->PlayAnimationOnce(*_animation);
        // A new tap replaces the timer of the last one, so only one is waiting to end the
        // reaction.
        if (_resetTimer && !_resetTimer->IsDeleted())
            _resetTimer->Delete();
        _resetTimer = NewTimer(16, true);
        // Both captures are weak: the avatar may go before the timer fires, and a timer whose own
        // callback held a strong reference to it would keep itself alive.
        Engine::Weak<Physicals::Player> avatar(player);
        Engine::Weak<Tech::Flow::Timer> timer(_resetTimer.Get());
        _resetTimer->Elapsed.Add(this, [avatar, timer] {
            auto* child = avatar.Get();
            auto* controller = child ? child->GetActorController() : nullptr;
            // Standing still means the reaction may go on, so the timer keeps polling. If the
            // avatar is gone, it falls through and only removes the timer.
            if (child && controller && !controller->IsMoving())
                return;
            if (child && !child->IsDeleted())
                child->PlayAnimation(Client::ActorAnimations::Default());
            if (auto* self = timer.Get(); self && !self->IsDeleted())
                self->Delete();
        });
    }
}

void DynamicInteractable::StopSounds() {
    // Nothing to do: the idle and reaction events are dependants of the object and stop with it.
}

// Switches the whole holder, so the name tag parented to it appears and disappears with the
// object.
void DynamicInteractable::Show() {
    if (auto holder = _holder.Lock())
        holder->SetActive(true);
}

void DynamicInteractable::Hide() {
    if (auto holder = _holder.Lock())
        holder->SetActive(false);
}

} // namespace Client::InteractiveWorld
