/*
 * Gives the 2D word games their pressable sprites, their turning cards and a bare sprite in a
 * rectangle. An element becomes usable in stages: construction and loading settle its template and
 * assets, then PostInstantiate binds a layout to the scene object that was built. Before that
 * binding the sprite getters answer with none and the setters throw, so pictures have to be set
 * after instantiation. A press enters through OnMouseDown, which starts the spoken word as a
 * coroutine and then raises the events. The turning card reuses the plain element's code but binds
 * a layout of its own, leaving the inherited one empty.
 */
#include "activities/digital/VocabPhysicals.h"

#include "activities/common/DigitalActivitiesUtil.h"
#include "activities/common/SpokenClips.h"

#include "animations/Activities/DigitalActivities/Common/Animations/VocabFlippableAnimatorController.h"
#include "assets/Activities.h"
#include "layouts/DigitalShared.h"

#include "app/animation/AnimationUtility.h"

#include "framework/flow/Coroutine.h"
#include "framework/flow/Future.h"

#include "engine/animation/Animator.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/sound/AudioClip.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/WorldText.h"

#include <algorithm>

namespace Client::Activities::DigitalActivities::Common::Physicals {

namespace Keys = Client::Assets::Activities::DigitalActivities::Common;
using FlipAnimations = Client::Animations::Activities::DigitalActivities::Common::Animations::
    VocabFlippableAnimatorController::VocabFlippableAnimatorControllerAnimations;

VocabPhysicalBase::VocabPhysicalBase(Tech::Vexel::Scope& scope) : Physical2D(scope) {}
VocabPhysicalBase::VocabPhysicalBase(Engine::SceneObject& sceneNode, Tech::Vexel::Scope& scope)
    : Physical2D(sceneNode, scope, false) {}
// Members missing from this list start at their defaults, so a new field that a clone should keep
// has to be added here by hand.
VocabPhysicalBase::VocabPhysicalBase(const VocabPhysicalBase& other)
    : Physical2D(other), Draggable(other.Draggable), Audio(other.Audio),
      _returnPosition(other._returnPosition) {}

void VocabPhysicalBase::PostInstantiate() {
    Physical2D::PostInstantiate();
    SetListenForCollisions(true);
}

void VocabPhysicalBase::OnMouseDown() {
    // The word starts before the events are raised, so a listener can already ask PlayingAudio()
    // for something to wait on.
    PlayAudio();
    Physical2D::OnMouseDown();
    if (Draggable)
        OnDraggableSelected.Raise();
    OnClick.Raise();
}

// Nothing clears the handle when the word is over; the deleted state is what tells a finished
// coroutine from a running one.
bool VocabPhysicalBase::IsPlayingAudio() const { return _audioCoroutine && !_audioCoroutine->IsDeleted(); }

void VocabPhysicalBase::PlayAudio() {
    if (IsPlayingAudio())
        return;
    _audioCoroutine = NewCoroutine(&VocabPhysicalBase::PlayAudioRoutine, this);
}

Tech::Flow::Routine VocabPhysicalBase::PlayAudioRoutine() {
    // Without a clip the routine ends at once, and the press still raises its events.
    if (Audio)
        co_yield Activities::Common::PlayClipOnce(GetScope(), Audio);
}

VocabPhysical::VocabPhysical(Tech::Vexel::Scope& scope)
    : VocabPhysical(Tech::Vexel::Assets::AssetKey(Keys::Physicals::VocabElement), scope) {}
VocabPhysical::VocabPhysical(Tech::Vexel::Assets::AssetKey mouldKey, Tech::Vexel::Scope& scope)
    : CloneableWrapper(scope), _mouldKey(std::move(mouldKey)) {}
// The plain element's key is set although the object already exists, so MouldKey() answers as it
// does for an element made by the default constructor.
VocabPhysical::VocabPhysical(Engine::SceneObject& sceneNode, Tech::Vexel::Scope& scope)
    : CloneableWrapper(sceneNode, scope),
      _mouldKey(Tech::Vexel::Assets::AssetKey(Keys::Physicals::VocabElement)) {}
// The weak links are copied as they are: a clone points at the same partners as its original until
// a game assigns new ones.
VocabPhysical::VocabPhysical(const VocabPhysical& other)
    : CloneableWrapper(other), SnapToPlaceholder(other.SnapToPlaceholder),
      MatchingVocabPhysical(other.MatchingVocabPhysical), _mouldKey(other._mouldKey) {}
VocabPhysical::~VocabPhysical() = default;

void VocabPhysical::PostInstantiate() {
    VocabPhysicalBase::PostInstantiate();
    // A virtual choice: the turning card answers false, because its scene object is built from
    // another template, and _baseLayout then stays null for good.
    if (LoadBaseLayout())
        _baseLayout = std::make_shared<Layout>(SceneNode());
}

Engine::Ref<Engine::Sprite> RendererSprite(const Engine::SpriteRenderer* renderer) {
    return renderer ? renderer->GetSprite() : Engine::Ref<Engine::Sprite>();
}

void SetRendererSprite(Engine::SpriteRenderer* renderer, bool placed, Engine::Ref<Engine::Sprite> sprite,
                       const char* notPlaced) {
    // Two absences are told apart: an object not yet placed is a caller's mistake and throws,
    // while a placed one that has no renderer ignores the sprite.
    if (!placed)
        throw Engine::InvalidOperationError(notPlaced);
    if (renderer)
        renderer->SetSprite(std::move(sprite));
}

Engine::Ref<Engine::Sprite> VocabPhysical::Sprite() const {
    return RendererSprite(_baseLayout ? _baseLayout->SpriteRenderer.Get() : nullptr);
}

void VocabPhysical::SetSprite(Engine::Ref<Engine::Sprite> sprite) {
    SetRendererSprite(_baseLayout ? _baseLayout->SpriteRenderer.Get() : nullptr, _baseLayout != nullptr,
                      std::move(sprite), "The word element has no sprite before it is instantiated");
}

// Reads the plain layout alone, so a turning card gives null here even after it is placed.
Engine::UI::RectTransform* VocabPhysical::RectTransform() const {
    return _baseLayout ? _baseLayout->VocabElementRectTransform.Get() : nullptr;
}

// Searched anew on each call instead of being cached; the scene node is tested first so that a
// call before instantiation gives null.
Engine::UI::WorldText* VocabPhysical::GetGlyphmeshObject() const {
    return HasSceneNode() ? SceneNode().GetComponentInChildren<Engine::UI::WorldText>(true) : nullptr;
}

void VocabPhysical::SetText(const std::string& text, Engine::Color colour, float maxFontSize) {
    auto* label = GetGlyphmeshObject();
    if (!label)
        return;
    label->SetText(text);
    // The search also finds hidden labels, so both the owning object and the component are
    // switched on, or the new text could stay unseen.
    label->Owner().SetActive(true);
    label->SetEnabled(true);
    label->SetColor(colour);
    // With 36 the label keeps its own auto-size switch and minimum, and its maximum becomes 36.
    // Zero also passes this test and is applied as a maximum.
    if (maxFontSize > -1)
        label->SetAutoSizing(label->EnableAutoSizing(), label->MinFontSize(), maxFontSize);
}

VocabElementFlippablePhysical::VocabElementFlippablePhysical(Tech::Vexel::Scope& scope)
    : VocabPhysical(Tech::Vexel::Assets::AssetKey(Keys::Physicals::VocabElementFlippable), scope) {}
// The chosen back goes along with the copy but the layout does not: it belongs to the original's
// scene object, and the copy binds its own in PostInstantiate.
VocabElementFlippablePhysical::VocabElementFlippablePhysical(const VocabElementFlippablePhysical& other)
    : VocabPhysical(other), _cardBackground(other._cardBackground) {}
VocabElementFlippablePhysical::~VocabElementFlippablePhysical() = default;

// The cloning wrapper is parametrised with VocabPhysical, so the card names its own type here; a
// class derived from the card would need its own override too.
Engine::Ref<Tech::Vexel::Physical> VocabElementFlippablePhysical::CopyForClone() const {
    return Engine::New<VocabElementFlippablePhysical>(*this);
}

Tech::Flow::Routine VocabElementFlippablePhysical::LoadInternal() {
    co_yield VocabPhysical::LoadInternal();
    auto back = Activities::Common::DigitalActivitiesUtil::GetRandomCardBackground(GetScope());
    co_yield back;
    // When no back could be loaded the field stays empty, and PostInstantiate leaves the sprite
    // that the template came with.
    if (back->Available())
        _cardBackground = back->Value();
}

void VocabElementFlippablePhysical::PostInstantiate() {
    VocabPhysical::PostInstantiate();
    _layout = std::make_shared<Layout>(SceneNode());
    if (auto* back = _layout->BackgroundSpriteRenderer.Get(); back && _cardBackground)
        back->SetSprite(_cardBackground);
}

Engine::Ref<Engine::Sprite> VocabElementFlippablePhysical::Sprite() const {
    return RendererSprite(_layout ? _layout->SpriteRenderer.Get() : nullptr);
}

void VocabElementFlippablePhysical::SetSprite(Engine::Ref<Engine::Sprite> sprite) {
    // The picture fits the face, as large as the face's frame, whatever the file's size.
    if (auto* renderer = _layout ? _layout->SpriteRenderer.Get() : nullptr; renderer && sprite) {
        const float largest = std::max(sprite->Size().x, sprite->Size().y);
        // A sprite of 2.6 by 1.3 has 2.6 as its largest side, so the scale is 0.5 and the picture
        // becomes 1.3 by 0.65. A sprite of no size keeps scale 1 instead of dividing by zero.
        const float scale = largest > 0 ? FaceSize / largest : 1.0f;
        renderer->Owner().GetTransform().SetLocalScale({scale, scale, 1});
    }
    // Comes after the scaling because the sprite is moved away here. A null sprite skips the
    // scaling but still reaches the renderer, whose scale stays as the last picture left it.
    SetRendererSprite(_layout ? _layout->SpriteRenderer.Get() : nullptr, _layout != nullptr,
                      std::move(sprite), "The card has no face before it is instantiated");
}

// Before instantiation, or without an animator, both flips do nothing, unlike SetSprite, which
// throws on an unplaced card.
void VocabElementFlippablePhysical::PlayFlipOver() {
    if (auto* animator = _layout ? _layout->VocabElementFlippableAnimator.Get() : nullptr)
        Client::AnimationUtility::Play(*animator, FlipAnimations::VocabFlipOver, 0, 0.0f);
}

void VocabElementFlippablePhysical::PlayFlipDown() {
    if (auto* animator = _layout ? _layout->VocabElementFlippableAnimator.Get() : nullptr)
        Client::AnimationUtility::Play(*animator, FlipAnimations::VocabFlipDown, 0);
}

RectTransformSprite::RectTransformSprite(Tech::Vexel::Scope& scope) : CloneableWrapper(scope) {}
RectTransformSprite::RectTransformSprite(const RectTransformSprite& other) : CloneableWrapper(other) {}
RectTransformSprite::~RectTransformSprite() = default;

std::optional<Tech::Vexel::Assets::AssetKey> RectTransformSprite::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(Client::Assets::Activities::Common::Physicals::SpriteRectTransform);
}

void RectTransformSprite::PostInstantiate() {
    Physical2D::PostInstantiate();
    // Binds the same layout class as the plain word element, though MouldKey() names a different
    // template; that template must therefore carry the parts which this layout looks for.
    _layout = std::make_shared<Layout>(SceneNode());
}

Engine::Ref<Engine::Sprite> RectTransformSprite::Sprite() const {
    return RendererSprite(_layout ? _layout->SpriteRenderer.Get() : nullptr);
}

void RectTransformSprite::SetSprite(Engine::Ref<Engine::Sprite> sprite) {
    SetRendererSprite(_layout ? _layout->SpriteRenderer.Get() : nullptr, _layout != nullptr,
                      std::move(sprite), "The sprite is not instantiated");
}

} // namespace Client::Activities::DigitalActivities::Common::Physicals
