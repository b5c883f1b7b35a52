/*
 * Runs the pictures the child drags, the kids that name their colour and the praise banner. A
 * picture has to be instantiated and then given loaded data before it is used. Pressing it speaks
 * and ties it to the mouse; the drop is judged by AtCorrectLocation, which either ends the Sorted
 * transient or slides the picture back. Pictures cloned from one master share a speech slot, so a
 * new one cuts off the last, while each bucket has a slot of its own.
 */
#include "activities/sortit/SortItPhysicals.h"

#include "activities/activities2d/SpriteDrag.h"

#include "assets/Activities.h"
#include "layouts/SortItSongsAndShadows.h"

#include "framework/flow/Coroutine.h"
#include "framework/general/Assert.h"
#include "framework/scene/Physical2DExtensions.h"

#include "engine/animation/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/WorldText.h"

#include <glm/geometric.hpp>

namespace Client::Activities::Activities2D::SortIt {

using Tech::Flow::Routine;
using Tech::General::Assert;
using Tech::Vexel::Physical2DExtensions;

namespace {

// Lets a sequence step over a missing clip: the audio methods return null then, and there is
// nothing to wait for.
Routine WaitFor(Engine::Ref<Tech::Flow::Transient> playing) {
    if (playing)
        co_yield playing;
}

} // namespace

Sortable::Sortable(Tech::Vexel::Scope& scope) : CloneableWrapper(scope) {}
// Copying member by member shares the _speech pointer, which is what gives the clones of one
// master a common speech slot.
Sortable::Sortable(const Sortable& other) = default;
Sortable::~Sortable() = default;

std::optional<Tech::Vexel::Assets::AssetKey> Sortable::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(Client::Assets::Activities::SortIt::Physicals::Sortable);
}

void Sortable::PostInstantiate() {
    Physical2D::PostInstantiate();
    _layout = std::make_shared<Layouts::Activities::SortIt::Physicals::Sortable::Sortable::SortableLayout>(
        SceneNode());
    SetListenForCollisions(true);
    // Until this exists IsSorted returns true, since a null Sorted counts as sorted.
    Sorted = NewTransient();
}

void Sortable::SetData(Engine::Ref<ColourData> data, glm::vec3 targetLocation) {
    Assert::True(IsInstatiated(), "Ensure instantiated before applying data");
    Assert::True(data && data->IsLoaded, "Load the data before providing it to the instantiated physical");
    _data = std::move(data);
    SceneNode().SetName(_data->NarratorColourKey.ToString() + " - " + _data->NarratorElementKey.ToString());
    _targetLocation = targetLocation;
    if (_layout && _layout->SpriteRenderer)
        _layout->SpriteRenderer->SetSprite(_data->ElementSprite);
}

void Sortable::SetAnimState(State state) {
    // The enum's numbers are what the animator receives in StatePosition, so they must stay in
    // step with its transitions.
    if (auto* animator = _layout ? _layout->SpriteAnimator.Get() : nullptr)
        animator->SetInteger("StatePosition", static_cast<int>(state));
}

bool Sortable::WithinDropDistance(glm::vec3 position, glm::vec3 target) {
    // The comparison is strict and includes depth. An offset of (3, 3, 0) is about 4.24 away and
    // counts; (4, 3, 0) is 5 away and does not.
    return glm::distance(position, target) < DropDistance;
}

bool Sortable::AtCorrectLocation() {
    if (WithinDropDistance(Position(), _targetLocation)) {
        // Raised before Sorted is deleted, so handlers still see IsSorted as false.
        CorrectActionTaken.Raise();
        SetAnimState(State::Sorted);
        // This makes the sorting final: IsSorted turns true, and anything waiting on the transient
        // can go on.
        if (Sorted && !Sorted->IsDeleted())
            Sorted->Delete();
        return true;
    }
    IncorrectActionTaken.Raise();
    SetAnimState(State::Idle);
    // The drag ends before the slide begins, so that the mouse and the tween do not both move the
    // picture.
    if (_attachment && !_attachment->IsDeleted())
        _attachment->Delete();
    Engine::TweenOptions back;
    back.Time = ReturnTime;
    back.Ease = Engine::EaseType::Linear;
    Engine::Tweener::MoveTo(SceneNode(), ReturnPosition, back);
    return false;
}

void Sortable::OnMouseDown() {
    // Comes before the check so that a sorted picture still says its name, though it can no longer
    // be picked up.
    PlayAudio();
    if (IsSorted() || IsDragged())
        return;
    Physical2DExtensions::BringToFront(*this);
    SetAnimState(State::Held);
    // The callback holds the picture weakly, as it may be deleted while it is held, and skips one
    // already sorted so that no drop is judged twice.
    _attachment = SpriteDrag::AttachToMouse(*this, [self = Engine::Weak<Sortable>(this)] {
        if (auto* sortable = self.Get(); sortable && !sortable->IsDeleted() && !sortable->IsSorted())
            sortable->AtCorrectLocation();
    });
}

void Sortable::OnMouseEnter() {
    // Without this check, passing the mouse over a held or sorted picture would overwrite its
    // state.
    if (!IsDragged() && !IsSorted())
        SetAnimState(State::Hover);
}

void Sortable::OnMouseExit() {
    if (!IsDragged() && !IsSorted())
        SetAnimState(State::Idle);
}

// Whether to say the colour is settled when the sequence is created, so a picture sorted while it
// speaks still finishes both lines.
Routine Sortable::Speak(Engine::Ref<ColourData> data, bool sayColour) {
    if (sayColour)
        co_yield WaitFor(data->PlayColourAudio());
    co_yield WaitFor(data->PlayElementAudio());
}

Engine::Ref<Tech::Flow::Transient> Sortable::PlayAudio() {
    Assert::True(_data && _data->IsLoaded, "The data is not loaded");
    auto& speech = Speech();
    const std::string name = _data->ToString();
    // Pressing the same picture while it speaks joins the running sequence instead of starting it
    // again.
    if (speech && !speech->IsDeleted() && speech->Name == name)
        return speech;
    if (speech && !speech->IsDeleted())
        speech->Delete();
    auto sequence = NewCoroutine(&Sortable::Speak, this, _data, !IsSorted());
    sequence->Name = name;
    // Empties the shared slot when the sequence ends, but not if a newer one has taken its place.
    // Both captures are weak because the slot already holds the sequence, and strong ones would
    // form a cycle.
    sequence->Deleted.Add([shared = std::weak_ptr(_speech), sequence = Engine::Weak<Tech::Flow::Transient>(
                                                                sequence.Get())](Tech::Flow::Transient&) {
        if (auto speaking = shared.lock(); speaking && speaking->Get() == sequence.Get())
            *speaking = nullptr;
    });
    speech = sequence;
    return sequence;
}

Bucket::Bucket(Engine::SceneObject& kid, Tech::Vexel::Scope& scope) : Physical2D(kid, scope, true) {}
Bucket::~Bucket() = default;

// A bucket wraps a kid that is already in the scene and has no mould, so it is set up on
// construction.
void Bucket::OnConstructed() {
    Physical2D::OnConstructed();
    SetColliders(true);
    SetListenForCollisions(true);
}

void Bucket::OnMouseUp() {
    // The kid hears taps from the start of the game, while its colour still loads (or after
    // its load failed): it says nothing until it knows its colour.
    if (_data && _data->IsLoaded)
        PlayAudio();
}

Routine Bucket::Speak(Engine::Ref<ColourData> data) { co_yield WaitFor(data->PlayColourAudio()); }

// Works like Sortable::PlayAudio, but a finished sequence stays in _speech, so IsDeleted must be
// checked before it is reused.
Engine::Ref<Tech::Flow::Transient> Bucket::PlayAudio() {
    Assert::True(_data && _data->IsLoaded, "The data is not loaded");
    const std::string name = _data->ToString();
    if (_speech && !_speech->IsDeleted() && _speech->Name == name)
        return _speech;
    if (_speech && !_speech->IsDeleted())
        _speech->Delete();
    _speech = NewCoroutine(&Bucket::Speak, this, _data);
    _speech->Name = name;
    return _speech;
}

EndEffect::EndEffect(Tech::Vexel::Scope& scope) : CloneableWrapper(scope) {}
EndEffect::EndEffect(const EndEffect& other) = default;
EndEffect::~EndEffect() = default;

std::optional<Tech::Vexel::Assets::AssetKey> EndEffect::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(
        Client::Assets::Activities::SortIt::Physicals_::Effects::ActivityEnd);
}

void EndEffect::PostInstantiate() {
    Physical2D::PostInstantiate();
    _layout =
        std::make_shared<Layouts::Activities::SortIt::Physicals::Effects::ActivityEnd::ActivityEndLayout>(
            SceneNode());
    if (auto* title = _layout->TitleText.Get()) {
        // Rich text is needed for the colour tags of the praise to show as colours.
        title->SetRichText(true);
        title->SetWordWrap(false);
    }
}

std::string EndEffect::TitleText() const { return _text; }

// Call this after instantiation for the text to appear; before that it is just remembered for
// TitleText.
void EndEffect::SetTitleText(std::string text) {
    _text = std::move(text);
    if (_layout && _layout->TitleText)
        _layout->TitleText->SetText(_text);
}

} // namespace Client::Activities::Activities2D::SortIt
