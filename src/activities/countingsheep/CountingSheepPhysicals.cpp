/*
 * Moves and animates the animals and the answer clouds, and switches the screen between question,
 * win and play-again button. Animals and clouds share the same helpers: a state is cross-faded in
 * and a timer as long as its clip is yielded, so a routine goes on when the clip has ended. Each
 * class reads its layout from its scene node once that node exists. Taps on clouds and on
 * play-again leave as events for the owner to act on, while an animal answers a tap itself with a
 * clip and a sound.
 */
#include "activities/countingsheep/CountingSheepPhysicals.h"

#include "SoundKeys.h"
#include "animations/Activities/CountingSheep/Internals/Animations/Button_CountingSheep.h"
#include "animations/Activities/CountingSheep/Physicals/Animal_CountingSheep.h"
#include "assets/Activities.h"
#include "layouts/SmallActivities.h"

#include "app/animation/AnimationUtility.h"
#include "app/widgets/RteRectTools.h"

#include "audio/FMODEvent.h"

#include "framework/flow/Timer.h"
#include "framework/general/Log.h"

#include "engine/animation/Animator.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Enum.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"
#include "engine/ui/WorldText.h"

#include <cmath>

namespace Client::Activities::Activities2D::CountingSheep::Physicals {

using Tech::Flow::Routine;
using Sounds = Client::FMOD::Banks::CountingSheep::sfx::Activities::CountingSheep;
using AnimalAnimations = ::Client::Animations::Activities::CountingSheep::Physicals::Animal_CountingSheep::
    AnimalCountingSheepAnimations;
using CloudAnimations = ::Client::Animations::Activities::CountingSheep::Internals::Animations::
    Button_CountingSheep::ButtonCountingSheepAnimations;

namespace {

/// Cross-fades of a tenth of the state, on the first layer.
constexpr float CrossFade = 0.1f;

// A null animator is ignored, so callers can pass on whatever their layout holds.
void PlayOn(Engine::Animator* animator, const Client::Animation& animation) {
    if (animator)
        Client::AnimationUtility::Play(*animator, animation, 0, CrossFade);
}

/// The length of the state's clip; the clip playing now when the state has none of that name.
float LengthOf(const Engine::Animator* animator, const Client::Animation& animation) {
    // Without an animator the length is 0, so the timer made from it has no clip to wait for.
    if (!animator)
        return 0;
    const float own = Client::AnimationUtility::GetAnimationLengthSeconds(*animator, animation.Name);
    return own > 0 ? own : Client::AnimationUtility::GetCurrentClipLengthSeconds(*animator);
}

/// Cross-fades to the state and gives a timer of the owner's that lasts as long as its clip.
Engine::Ref<Tech::Flow::Timer> PlayTimed(Tech::Vexel::Physical& owner, Engine::Animator* animator,
                                         const Client::Animation& animation) {
    // Only the cross-fade depends on the node. The timer is made either way, so a routine that
    // yields the result still has something to wait on.
    if (owner.HasSceneNode())
        PlayOn(animator, animation);
    return owner.NewTimerf(LengthOf(animator, animation));
}

// Tests the tween again at each resume. A null tween counts as finished, so the routine then ends
// at once.
Routine WaitForTween(Engine::Ref<Engine::Tween> tween) {
    while (tween && !tween->IsDone())
        co_yield nullptr;
}

} // namespace

Animal::Animal(Tech::Vexel::Scope& scope) : CloneableWrapper(scope) {}
Animal::Animal(const Animal& other) = default;
Animal::~Animal() = default;

std::optional<Tech::Vexel::Assets::AssetKey> Animal::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(Client::Assets::Activities::CountingSheep_::Physicals::Animal);
}

void Animal::PostInstantiate() {
    Physical2D::PostInstantiate();
    // The layout looks its parts up in the scene node, so it comes after the base call. Until then
    // _layout is null, which is why SetAnimal and Play test it.
    _layout =
        std::make_shared<Layouts::Activities::CountingSheep::Physicals::Animal::AnimalLayout>(SceneNode());
    SetListenForCollisions(true);
}

// Kind is stored even when there is no renderer to show the sprite, since OnMouseUp picks the
// sound from it.
void Animal::SetAnimal(AnimalType type, Engine::Ref<Engine::Sprite> sprite) {
    Kind = type;
    if (_layout && _layout->SpriteRenderer)
        _layout->SpriteRenderer->SetSprite(std::move(sprite));
}

// The start is kept as the way out too: MoveOffScreen later runs the animal back to this same
// point.
void Animal::SetPositions(glm::vec3 start, glm::vec3 destination) {
    SetPosition(start);
    OffScreenPosition = start;
    DestinationPosition = destination;
}

void Animal::SetCustomScale(glm::vec3 scale) { SetLocalScale(scale); }

// Mirrors the animal by the sign of its x scale and keeps its size. At scale 0.8, going from x =
// -5 to 2 gives 0.8 and going from 2 to -5 gives -0.8; equal x values also give the negative one.
// SetCustomScale replaces the whole scale, sign included, so it belongs before this call.
void Animal::SetDirectionalScale(glm::vec3 origin, glm::vec3 destination) {
    glm::vec3 scale = LocalScale();
    scale.x = origin.x < destination.x ? std::abs(scale.x) : -std::abs(scale.x);
    SetLocalScale(scale);
}

void Animal::Play(const Client::Animation& animation) {
    if (HasSceneNode())
        PlayOn(_layout ? _layout->Animator.Get() : nullptr, animation);
}

Routine Animal::MoveOnScreen() {
    // Cleared for the whole run, so that a tap on the way in goes back to Run and not to Idle.
    _standing = false;
    SetDirectionalScale(OffScreenPosition, DestinationPosition);
    Play(AnimalAnimations::Run);
    Engine::TweenOptions run;
    run.Time = 1.5f;
    run.Ease = Engine::EaseType::Linear;
    co_yield WaitForTween(Engine::Tweener::MoveTo(SceneNode(), DestinationPosition, run));
    // The node can be destroyed during the 1.5 seconds of the run. The routine then stops, and
    // _standing stays false.
    if (!HasSceneNode())
        co_return;
    Play(AnimalAnimations::Idle);
    _standing = true;
}

// Starts the run and returns at once, unlike MoveOnScreen. A caller that removes the animals has
// to leave the 2 seconds of the tween first, or they vanish on the way.
void Animal::MoveOffScreen() {
    _standing = false;
    SetDirectionalScale(DestinationPosition, OffScreenPosition);
    Engine::TweenOptions run;
    run.Time = 2.0f;
    run.Ease = Engine::EaseType::Linear;
    Engine::Tweener::MoveTo(SceneNode(), OffScreenPosition, run);
    Play(AnimalAnimations::Run);
}

// Ends in Idle without looking at _standing, so it suits an animal that has already arrived.
Routine Animal::PlayBounceAnimation() {
    co_yield PlayAnimationAndWait(AnimalAnimations::Bounce);
    Play(AnimalAnimations::Idle);
}

Routine Animal::PlayClickAnimation() {
    co_yield PlayAnimationAndWait(AnimalAnimations::Click);
    // A tap while it runs leaves it running.
    Play(_standing ? AnimalAnimations::Idle : AnimalAnimations::Run);
}

void Animal::PlayRunAnimation() { Play(AnimalAnimations::Run); }
void Animal::PlayIdleAnimation() { Play(AnimalAnimations::Idle); }

// The animation is taken by value so that the coroutine frame owns a copy; a reference could
// dangle if the body runs after the caller's argument is gone.
Routine Animal::PlayAnimationAndWait(Client::Animation animation) {
    _animationTimer = PlayTimed(*this, _layout ? _layout->Animator.Get() : nullptr, animation);
    co_yield _animationTimer;
}

void Animal::OnMouseUp() {
    NewCoroutine(&Animal::PlayClickAnimation, this);
    // The sound is found by name: Sheep looks for SheepReaction. A new kind therefore needs a
    // sound named after its enum entry.
    const std::string name = Engine::EnumName(Kind) + "Reaction";
    const auto& sounds = Client::FMOD::SoundKeyType<Sounds>::Get();
    // Stands in when the kind has no sound of its own, so the tap is still heard while the gap is
    // logged.
    Engine::EnumKey reaction = Client::FMOD::SoundKey(Sounds::SelectionFailure);
    if (auto value = sounds.ValueOf(name))
        reaction = Engine::EnumKey(sounds, *value);
    else
        Tech::General::Log::Error("Couldn't find a sound effect for the animal :" + Engine::EnumName(Kind));
    Tech::FMOD::FMODEvent::PlayOneShot(&GetScope(), reaction);
}

// Wraps a cloud that already exists in the scene, where Animal names a mould to be built from.
Button::Button(Engine::SceneObject& cloud, Tech::Vexel::Scope& scope) : Physical2D(cloud, scope, false) {}
Button::~Button() = default;

void Button::OnConstructed() {
    Physical2D::OnConstructed();
    _layout = std::make_shared<Layouts::Activities::CountingSheep::Cloud::ButtonLayout>(SceneNode());
    ChangeAllLayersTo(SceneNode(), InteractLayer());
    // Ties the node's life to the wrapper: deleting the button removes its cloud. The test covers
    // a node that has already gone.
    Deleted.Add(this, [this](Tech::Flow::Transient&) {
        if (HasSceneNode())
            Engine::SceneObject::Destroy(SceneNode());
    });
    SetColliders(true);
    SetListenForCollisions(true);
    IsHidden = false;
}

// AnimalCount is the answer this cloud stands for and is set even if the layout has no text to
// show it.
void Button::SetAnimalCount(int32_t count) {
    AnimalCount = count;
    if (_layout && _layout->CharacterText)
        _layout->CharacterText->SetText(std::to_string(count));
}

// Raises the event without looking at _raiseClick, unlike OnMouseUp.
void Button::OnButtonClicked() { ButtonClicked.Raise(*this); }

// A tap counts only while _raiseClick is set and someone is subscribed; otherwise it is dropped,
// not kept for later.
void Button::OnMouseUp() {
    if (_raiseClick && ButtonClicked.Count() > 0)
        ButtonClicked.Raise(*this);
}

void Button::Play(const Client::Animation& animation) {
    if (HasSceneNode())
        PlayOn(_layout ? _layout->Animator.Get() : nullptr, animation);
}

// Waits for the entrance clip before going to Idle, as starting Idle earlier would cut the
// entrance short.
Routine Button::PlayEnterAnimation() {
    co_yield PlayAnimationAndWait(CloudAnimations::EnterButtonCountingSheep);
    Play(CloudAnimations::IdleButtonCountingSheep);
}

// Leaves IsHidden as it was and starts no further state, so the cloud still counts as shown after
// the clip.
Routine Button::PlayCorrectAnimation() {
    co_yield PlayAnimationAndWait(CloudAnimations::CorrectButtonCountingSheep);
}

Routine Button::PlayIncorrectAnimation() {
    co_yield PlayAnimationAndWait(CloudAnimations::IncorrectButtonCountingSheep);
    // Set after the wait, so the cloud counts as visible for as long as the clip runs.
    IsHidden = true;
}

Routine Button::PlayDisappearAnimation() {
    co_yield PlayAnimationAndWait(CloudAnimations::DisappearButtonCountingSheep);
    IsHidden = true;
}

void Button::PlayIdleAnimation() { Play(CloudAnimations::IdleButtonCountingSheep); }

Routine Button::PlayAnimationAndWait(Client::Animation animation) {
    _animationTimer = PlayTimed(*this, _layout ? _layout->Animator.Get() : nullptr, animation);
    co_yield _animationTimer;
}

} // namespace Client::Activities::Activities2D::CountingSheep::Physicals

namespace Client::Activities::CountingSheep {

using Tech::Flow::Routine;
namespace UILayouts = Client::Layouts::Activities::CountingSheep::Physicals;

CountingSheepUI::CountingSheepUI(Tech::Vexel::Scope& scope) : CloneableWrapper(scope) {}
CountingSheepUI::CountingSheepUI(const CountingSheepUI& other) = default;
CountingSheepUI::~CountingSheepUI() = default;

std::optional<Tech::Vexel::Assets::AssetKey> CountingSheepUI::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(
        Client::Assets::Activities::CountingSheep_::Physicals::CountingSheepUI);
}

void CountingSheepUI::PostInstantiate() {
    Physical2D::PostInstantiate();
    _layout = std::make_shared<UILayouts::CountingSheepUI::CountingSheepUILayout>(SceneNode());
    if (auto* rect = SceneNode().GetComponent<Engine::UI::RectTransform>())
        Client::RteRectTools::SetFullScreen(*rect);
    // Starts out hidden and stays so until ShowPlayAgain(true).
    _layout->PlayAgainSceneNode->SetActive(false);
    _layout->PlayAgainButton->OnClick.Add(this, [this] {
        if (PlayAgainClicked.Count() > 0)
            PlayAgainClicked.Raise();
    });
}

// Can be called again: the earlier win object is destroyed before the new one is made, so two
// never pile up. A theme without a win leaves the current one in place.
void CountingSheepUI::SetTheme(const Activities2D::CountingSheep::Physicals::CountingTheme& theme) {
    if (!theme.Wow)
        return;
    if (_wow)
        Engine::SceneObject::Destroy(*_wow);
    _wow = Client::RteRectTools::CreateFullScreenGO(*theme.Wow, SceneNode());
    // Kept inactive until SetUIStateAndTitle reports the finish.
    _wow->SetActive(false);
    // The win lies under the header and the play-again button.
    if (_layout->Header)
        _layout->Header->SetAsLastSibling();
    if (_layout->PlayAgainSceneNode)
        _layout->PlayAgainSceneNode->SetAsLastSibling();
}

void CountingSheepUI::EnableHeader(bool enable) { _layout->Header->SetActive(enable); }

// Header and win take turns: one is switched on as the other goes off. With isFinished true the
// title argument is ignored, so Title() still gives the last text the header showed.
void CountingSheepUI::SetUIStateAndTitle(const std::string& title, bool isFinished) {
    _layout->Header->SetActive(!isFinished);
    if (_wow)
        _wow->SetActive(isFinished);
    if (!isFinished) {
        _title = title;
        _layout->HeaderText->SetText(title);
    }
}

// Puts the same picture on the images found below the animals rect. It needs the win made by
// SetTheme and does nothing before that.
void CountingSheepUI::SetAnimalImageInWoWMoment(const Engine::Ref<Engine::Sprite>& sprite) {
    if (!_wow)
        return;
    Layouts::Activities::CountingSheep::Physicals::Themes::WowLayout wow(*_wow);
    auto* animals = wow.AnimalsRectTransform.Get();
    if (!animals)
        return;
    for (auto* image : animals->Owner().GetComponentsInChildren<Engine::UI::Image>(true))
        image->SetSprite(sprite);
}

void CountingSheepUI::ShowPlayAgain(bool enable) {
    auto& button = *_layout->PlayAgainSceneNode;
    button.SetActive(enable);
    // Hiding takes effect at once and leaves the scale alone; the next showing sets it back to 0
    // before growing.
    if (!enable)
        return;
    button.SetAsLastSibling();
    button.GetTransform().SetLocalScale(glm::vec3(0));
    Engine::TweenOptions grow;
    grow.Time = 1.0f;
    grow.Ease = Engine::EaseType::Linear;
    Engine::Tweener::ScaleTo(button, glm::vec3(1), grow);
}

// Shrinks the button to nothing in half a second but leaves its object active;
// ShowPlayAgain(false) is what switches it off.
Routine CountingSheepUI::FadePlayAgainButton() {
    Engine::TweenOptions shrink;
    shrink.Time = 0.5f;
    shrink.Ease = Engine::EaseType::Linear;
    auto tween = Engine::Tweener::ScaleTo(*_layout->PlayAgainSceneNode, glm::vec3(0), shrink);
    while (tween && !tween->IsDone())
        co_yield nullptr;
}

const std::string& CountingSheepUI::Title() const { return _title; }
bool CountingSheepUI::HeaderShown() const { return _layout && _layout->Header->ActiveSelf(); }
bool CountingSheepUI::WowShown() const { return _wow && _wow->ActiveSelf(); }
// Active is not enough: the button must also have grown to nearly full size. With linear growth
// from 0 to 1 in one second, this turns true after about 0.99 seconds, and it turns false again
// soon after FadePlayAgainButton starts.
bool CountingSheepUI::PlayAgainShown() const {
    return _layout && _layout->PlayAgainSceneNode->ActiveSelf() &&
           _layout->PlayAgainSceneNode->GetTransform().LocalScale().x > 0.99f;
}
// Gives null while the button is hidden, still growing or shrinking, so a caller has to be ready
// for no object.
Engine::SceneObject* CountingSheepUI::PlayAgainObject() const {
    return PlayAgainShown() ? _layout->PlayAgainSceneNode.Get() : nullptr;
}

} // namespace Client::Activities::CountingSheep
