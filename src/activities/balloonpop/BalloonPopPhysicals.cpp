/*
 * Gives the balloon and the sky their templates, their taps and their sounds. A balloon binds its
 * layout and starts its life timer when it is instantiated, so it is coloured and given its
 * picture only after that. A tap runs once through burst, timer, sounds and the BalloonPopped
 * event, and the flag it sets first turns later taps away. The sky keeps no such flag and raises
 * its event on each tap.
 */
#include "activities/balloonpop/BalloonPopPhysicals.h"

#include "activities/activities2d/SpriteLoading.h"
#include "activities/balloonpop/BalloonPopActivitySettings.h"
#include "activities/digital/VocabPhysicals.h"

#include "SoundKeys.h"
#include "assets/Activities.h"
#include "audio/FMODEvent.h"
#include "layouts/SmallActivities.h"
#include "learning/assets/MappingInstances.h"

#include "framework/scene/Physical2DExtensions.h"

#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace Client::Activities::Activities2D::BalloonPop::Physicals {

using Settings = BalloonPopActivitySettings;
using Keys = Client::Assets::Activities::BalloonPop::Physicals;

BalloonPhysical::BalloonPhysical(Tech::Vexel::Scope& scope) : CloneableWrapper(scope) {}
// A copy takes over only what the base class copies. Its colour is white again, it is unpopped,
// and it has no picture, layout or subscribers until it is given its own.
BalloonPhysical::BalloonPhysical(const BalloonPhysical& other) : CloneableWrapper(other) {}
BalloonPhysical::~BalloonPhysical() = default;

std::optional<Tech::Vexel::Assets::AssetKey> BalloonPhysical::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(Keys::BalloonSprite);
}

void BalloonPhysical::PostInstantiate() {
    Physical2D::PostInstantiate();
    SetListenForCollisions(true);
    // Bound to this balloon's own node, so that colouring or popping one balloon leaves the others
    // alone.
    _layout =
        std::make_shared<Layouts::Activities::BalloonPop::Physicals::BalloonSprite::BalloonSpriteLayout>(
            SceneNode());
    NewCoroutine(&BalloonPhysical::DeleteAfter, this, Settings::BalloonLifeSpan);
}

// Runs once for the life span and once more after a pop, and whichever wait ends first deletes the
// balloon. Popped at 3 seconds it goes at 4, popped at 9.5 it goes at 10.
Tech::Flow::Routine BalloonPhysical::DeleteAfter(float seconds) {
    co_yield seconds;
    Delete();
}

// The colour is remembered even when there is no body to tint, so Colour() answers with what was
// last set.
void BalloonPhysical::SetBalloonColour(Engine::Color colour) {
    _colour = colour;
    if (_layout && _layout->BalloonBodySpriteRenderer)
        _layout->BalloonBodySpriteRenderer->SetColor(colour);
}

Engine::SceneObject* BalloonPhysical::LearningObjectPlaceHolder() const {
    return _layout ? _layout->LearningObjectPlaceholderSceneNode.Get() : nullptr;
}

// Takes over the picture and fits it to the balloon. Without a picture or a place for it nothing
// is laid out, and a null word leaves the sprite and audio the picture came with.
void BalloonPhysical::SetVocabPhysical(
    Engine::Ref<DigitalActivities::Common::Physicals::VocabPhysical> picture,
    const GameWorld::Learning::Assets::WordAssets* word) {
    _picture = std::move(picture);
    auto* placeHolder = LearningObjectPlaceHolder();
    if (!_picture || !placeHolder)
        return;
    if (word) {
        _picture->SetSprite(Activities2D::PictureSprite(Engine::Ref<GameWorld::Learning::Assets::WordAssets>(
            const_cast<GameWorld::Learning::Assets::WordAssets*>(word))));
        _picture->Audio = word->AudioClip;
    }
    _picture->SetParent(*placeHolder, false);
    // Taps reach the balloon through the picture.
    _picture->SetListenForCollisions(false);
    for (auto* collider : _picture->SceneNode().GetComponentsInChildren<Engine::Collider2D>(true))
        collider->SetEnabled(false);
    if (auto* rect = _picture->RectTransform()) {
        rect->SetSizeDelta({Settings::PictureSize, Settings::PictureSize});
        rect->SetAnchoredPosition({0, 0});
    }
    _picture->SetLocalPosition(glm::vec3(0, 0, -0.01f));
    // The renderers get the same 0.75 square as the rectangle above, which a picture may lack.
    for (auto* renderer : _picture->SceneNode().GetComponentsInChildren<Engine::SpriteRenderer>(true)) {
        renderer->SetDrawMode(Engine::SpriteDrawMode::Sliced);
        renderer->SetSize({Settings::PictureSize, Settings::PictureSize});
    }
    Tech::Vexel::Physical2DExtensions::BringToFront(*_picture);
}

// The order is worked out once, at the call: with a highest layer of 12 the +1 is drawn at 13.
void BalloonPhysical::BringSuccessToFront() {
    if (_layout && _layout->PlusOneSpriteRenderer)
        _layout->PlusOneSpriteRenderer->SetSortingOrder(Tech::Vexel::Physical2DExtensions::HighestLayer() +
                                                        1);
}

void BalloonPhysical::OnMouseDown() {
    Physical2D::OnMouseDown();
    // A balloon scores once. Its burst still takes the finger, so that a second tap on it
    // neither scores again nor falls through to the sky and costs a heart.
    if (_popped)
        return;
    // Set before the event is raised, so a listener of BalloonPopped already sees Popped() as
    // true.
    _popped = true;
    if (_layout) {
        if (auto* burst = _layout->BalloonBurstParticleSystemRenderer.Get())
            burst->Owner().SetActive(true);
        if (auto* plus = _layout->PlusOneSceneNode.Get())
            plus->SetActive(true);
    }
    NewCoroutine(&BalloonPhysical::DeleteAfter, this, Settings::PopAnimationDuration);
    Tech::FMOD::FMODEvent::PlayOneShot(
        &GetScope(),
        Client::FMOD::SoundKey(Client::FMOD::Banks::SortIt::sfx::Activities::SortIt::CorrectAnswer));
    if (_picture)
        _picture->PlayAudio();
    OnBalloonPopped();
    if (_layout) {
        // Only the body, knot and string are switched off. The balloon itself stays, with its
        // burst and +1, until DeleteAfter removes it.
        for (auto* node : {_layout->BalloonBodySceneNode.Get(), _layout->KnotSceneNode.Get(),
                           _layout->StringSceneNode.Get()})
            if (node)
                node->SetActive(false);
    }
}

ClickableBackgroundPhysical::ClickableBackgroundPhysical(Tech::Vexel::Scope& scope)
    : CloneableWrapper(scope) {}
ClickableBackgroundPhysical::ClickableBackgroundPhysical(const ClickableBackgroundPhysical& other)
    : CloneableWrapper(other) {}

std::optional<Tech::Vexel::Assets::AssetKey> ClickableBackgroundPhysical::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(Keys::ClickableBackground);
}

void ClickableBackgroundPhysical::PostInstantiate() {
    Physical2D::PostInstantiate();
    SetListenForCollisions(true);
    // The sky lies behind the balloons, so it must not cover them.
    Tech::Vexel::Physical2DExtensions::SendToBack(*this);
}

void ClickableBackgroundPhysical::OnMouseDown() {
    Physical2D::OnMouseDown();
    OnBackgroundClicked();
}

} // namespace Client::Activities::Activities2D::BalloonPop::Physicals
