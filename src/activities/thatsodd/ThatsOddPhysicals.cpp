/*
 * Runs the pictures of that's odd, both those the child drags and the small copies kept as a
 * round's record. A picture gets its layout in PostInstantiate, its sprite in Initialise, and
 * becomes ready for dragging when Show has finished fading it in. A press then raises DragStarted
 * and clears the ready flag; ResetPosition sets it again after gliding back, while Submit leaves
 * it cleared. RoundResult clones the same master with dragging turned off.
 */
#include "activities/thatsodd/ThatsOddPhysicals.h"

#include "activities/thatsodd/ThatsOddActivity.h"
#include "activities/thatsodd/ThatsOddActivitySettings.h"

#include "assets/Activities.h"
#include "layouts/DigitalWordTwisterToSortItOut.h"

#include "app/widgets/EventRelays.h"

#include "framework/flow/Timer.h"

#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Image.h"

namespace Client::Activities::DigitalActivities::ThatsOdd::Physicals {

using Settings = ThatsOddActivitySettings;
using Keys = Client::Assets::Activities::DigitalActivities::ThatsOdd_::Physicals;
using Tech::Flow::Routine;

namespace {

Engine::TweenOptions Over(float seconds, Engine::EaseType ease, bool local) {
    Engine::TweenOptions options;
    options.Time = seconds;
    options.Ease = ease;
    options.IsLocal = local;
    return options;
}

/// What a routine waits on while a tween runs.
Engine::Ref<Tech::Flow::Transient> Until(Tech::Flow::Transient& owner, Engine::Ref<Engine::Tween> tween) {
    // A missing tween counts as finished, so a routine never hangs on one that was not made.
    auto ends = Engine::New<Tech::Flow::Sentry>([tween] { return !tween || tween->IsDone(); });
    ends->DependsOn(&owner);
    return ends;
}

} // namespace

DraggableAnswer::DraggableAnswer(Tech::Vexel::Scope& scope) : CloneableWrapper(scope) {}
// A clone starts without a layout, not ready and with no DragStarted listeners. PostInstantiate
// builds its own layout, and whoever wants its drags must subscribe to the clone itself.
DraggableAnswer::DraggableAnswer(const DraggableAnswer& other)
    : CloneableWrapper(other), Correct(other.Correct), _draggable(other._draggable) {}
DraggableAnswer::~DraggableAnswer() = default;

std::optional<Tech::Vexel::Assets::AssetKey> DraggableAnswer::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(Keys::DraggableAnswer);
}

void DraggableAnswer::PostInstantiate() {
    Physical2D::PostInstantiate();
    _layout = std::make_shared<Layout>(SceneNode());
    if (auto* listener = _layout->EventListener.Get())
        listener->PointerDown.Add(this, [this](Engine::UI::PointerEventData&) { OnPointerDown(); });
}

void DraggableAnswer::Initialise(Engine::Ref<Engine::Sprite> sprite, bool draggable) {
    _draggable = draggable;
    if (auto* image = _layout ? _layout->Image.Get() : nullptr) {
        // The picture is made transparent before it gets its sprite, so it stays unseen until a
        // fade. The background image is not touched here.
        image->SetColor(Engine::Color{1, 1, 1, 0});
        image->SetSprite(std::move(sprite));
    }
}

void DraggableAnswer::SetAlpha(float alpha) {
    if (!_layout)
        return;
    for (auto* image : {_layout->BcakgroundImage.Get(), _layout->Image.Get()})
        if (image)
            image->SetColor(Engine::Color{1, 1, 1, alpha});
}

// The fade starts from the opposite end, not from the present alpha: FadeTo(1) runs 0 to 1 and
// FadeTo(0) runs 1 to 0. Called on a half-faded picture, it would jump first. Without a scene node
// there is nothing to fade, and an already deleted transient is returned.
Engine::Ref<Tech::Flow::Transient> DraggableAnswer::FadeTo(float target) {
    if (!HasSceneNode())
        return Tech::Flow::Transient::DeletedTransient();
    auto tween = Engine::Tweener::ValueTo(&SceneNode(), target > 0.5f ? 0.0f : 1.0f, target,
                                          Over(Settings::GlobalFadeTime, Engine::EaseType::Linear, false),
                                          [this](float alpha) { SetAlpha(alpha); });
    return Until(*this, tween);
}

Routine DraggableAnswer::Show() {
    co_yield FadeTo(1);
    _readyToDrag = true;
}

Routine DraggableAnswer::Hide() {
    // Cleared before the fade, so a picture on its way out cannot be picked up. The object deletes
    // itself once the fade is over.
    _readyToDrag = false;
    co_yield FadeTo(0);
    Delete();
}

void DraggableAnswer::ShowCircle() {
    if (!HasSceneNode())
        return;
    auto options = Over(Settings::GlobalFadeTime, Engine::EaseType::Linear, false);
    options.Delay = 0.3f;
    Engine::Tweener::ValueTo(&SceneNode(), 0.0f, 1.0f, options, [this](float fill) {
        if (auto* outline = _layout ? _layout->Outline.Get() : nullptr)
            outline->SetFillAmount(fill);
    });
}

float DraggableAnswer::CircleFill() const {
    auto* outline = _layout ? _layout->Outline.Get() : nullptr;
    return outline ? outline->FillAmount() : 0;
}

void DraggableAnswer::OnPointerDown() {
    if (!_draggable || !_readyToDrag || IsDeleted())
        return;
    // Cleared before the event is raised, so a second press during the drag or the glide back is
    // ignored.
    _readyToDrag = false;
    DragStarted.Raise(*this);
}

// The target is local zero, so the picture returns to whichever holder is its parent. It becomes
// ready only after the glide; without a scene node the flag stays as it was.
Routine DraggableAnswer::ResetPosition() {
    if (!HasSceneNode())
        co_return;
    co_yield Until(*this, Engine::Tweener::MoveTo(
                              SceneNode(), glm::vec3(0),
                              Over(Settings::AnswerReturnMovementTime, Engine::EaseType::OutQuad, true)));
    _readyToDrag = true;
}

// Takes a world position, unlike ResetPosition, because the destination is not relative to the
// picture's holder. The glide is not awaited.
void DraggableAnswer::Submit(glm::vec3 worldPosition) {
    if (HasSceneNode())
        Engine::Tweener::MoveTo(SceneNode(), worldPosition,
                                Over(Settings::AnswerReturnMovementTime, Engine::EaseType::OutQuad, false));
}

RoundResult::RoundResult(Tech::Vexel::Scope& scope, Engine::Ref<DraggableAnswer> answerMaster)
    : CloneableWrapper(scope), _draggableAnswerMaster(std::move(answerMaster)) {}
RoundResult::RoundResult(const RoundResult& other)
    : CloneableWrapper(other), _draggableAnswerMaster(other._draggableAnswerMaster) {}
RoundResult::~RoundResult() = default;

std::optional<Tech::Vexel::Assets::AssetKey> RoundResult::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(Keys::RoundResult);
}

void RoundResult::Initialise(const RoundAssetData& data) {
    _answers.clear();
    for (size_t i = 0; i < data.Sprites.size(); ++i) {
        auto answer = _draggableAnswerMaster->CloneInstantiate<DraggableAnswer>();
        answer->SetParentAndReset(SceneNode());
        answer->Correct = static_cast<int32_t>(i) == data.OddIndex;
        // Passing false keeps the record inert: Show still sets the ready flag, but OnPointerDown
        // also demands the draggable one.
        answer->Initialise(data.Sprites[i], false);
        answer->SetAlpha(0);
        _answers.push_back(std::move(answer));
    }
}

Routine RoundResult::Show() {
    for (const auto& answer : _answers) {
        // Each picture fades in its own coroutine, so all of them appear together. The wait below
        // covers the fade of 0.75 seconds but not the ring, which fills until 1.05.
        NewCoroutine(&DraggableAnswer::Show, answer.Get());
        if (answer->Correct)
            answer->ShowCircle();
    }
    co_yield Settings::GlobalFadeTime;
}

} // namespace Client::Activities::DigitalActivities::ThatsOdd::Physicals
