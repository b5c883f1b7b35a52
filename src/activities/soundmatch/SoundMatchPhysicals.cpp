/*
 * Turns, pulses, shrinks and fills the cards of the board, and spins a found pair's card in and
 * out. Each card binds its layout to its own scene node in PostInstantiate, and the setters then
 * fill that layout. A tap passes through Clicked, which asks the activity for leave, starts the
 * turn through ShowCard and then raises OnClick for the game. Timed steps are coroutines that wait
 * on tweens, so a card can lose its scene node between two steps and is checked again after a
 * wait. ResultsCard needs SetCenterAndHide before its first SpinIn, since both spins are measured
 * from the centre stored there.
 */
#include "activities/soundmatch/SoundMatchPhysicals.h"
#include "activities/soundmatch/SoundMatchActivity.h"

#include "assets/Activities.h"
#include "layouts/DigitalWordTwisterToSortItOut.h"

#include "app/widgets/EventRelays.h"
#include "audio/FMODEvent.h"

#include "framework/flow/Coroutine.h"
#include "framework/general/Rand.h"

#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"

namespace Client::Activities::DigitalActivities::SoundMatch::Physicals {

using Keys = Client::Assets::Activities::DigitalActivities::SoundMatch_::Physicals;
using Tech::Flow::Routine;
using Tech::General::Rand;

namespace {

Engine::TweenOptions Over(float seconds, Engine::EaseType ease, bool local = true) {
    Engine::TweenOptions options;
    options.Time = seconds;
    options.Ease = ease;
    options.IsLocal = local;
    return options;
}

// Polls once per resume until the tween is done; a null tween ends the wait at once. The reference
// is taken by value, so the coroutine keeps the tween alive while it waits.
Routine WaitFor(Engine::Ref<Engine::Tween> tween) {
    while (tween && !tween->IsDone())
        co_yield nullptr;
}

} // namespace

SoundMatchCard::SoundMatchCard(Tech::Vexel::Scope& scope, SoundMatchActivity& activity)
    : CloneableWrapper(scope), _activity(&activity) {}
// A copy takes over the activity alone. Layout, word, clips and running turns start empty, so it
// never drives the other card's node, and it needs its own SetAsGrapheme or SetAsWord.
SoundMatchCard::SoundMatchCard(const SoundMatchCard& other)
    : CloneableWrapper(other), _activity(other._activity) {}
SoundMatchCard::~SoundMatchCard() = default;

std::optional<Tech::Vexel::Assets::AssetKey> SoundMatchCard::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(Keys::SoundMatchCard);
}

void SoundMatchCard::PostInstantiate() {
    Physical2D::PostInstantiate();
    _layout = std::make_shared<Layout>(SceneNode());
    // The press shrinks the card a little and its release brings it back.
    if (auto* button = _layout->Button.Get()) {
        auto* listener = button->Owner().GetComponent<UiExtensions::ScenescriptListener>();
        if (!listener)
            listener = &button->Owner().AddComponent<UiExtensions::ScenescriptListener>();
        listener->PointerDown.Add(this, [this](Engine::UI::PointerEventData&) { Press(ClickScale); });
        listener->PointerUp.Add(this, [this](Engine::UI::PointerEventData&) { Press(1); });
        button->OnClick.Add(this, [this] { Clicked(); });
    }
}

void SoundMatchCard::Press(float scale) {
    // A card that takes no taps keeps its size: a shrinking pair, a dealt card not yet in play.
    if (IsDeleted() || !HasSceneNode() || !Enabled())
        return;
    // The last press or release wins: the earlier wait is dropped before a new one takes its
    // place. The scaling itself starts below, outside the coroutine, which only waits for its end.
    if (_scaleTransient && !_scaleTransient->IsDeleted())
        _scaleTransient->Delete();
    auto tween =
        Engine::Tweener::ScaleTo(SceneNode(), glm::vec3(scale), Over(ClickTime, Engine::EaseType::Linear));
    _scaleTransient = NewCoroutine([tween]() { return WaitFor(tween); });
}

void SoundMatchCard::PutBackOnTop(bool onTop) {
    if (!_layout)
        return;
    if (auto* back = _layout->CradBackTransform.Get()) {
        if (onTop)
            back->Owner().SetAsLastSibling();
        else
            back->Owner().SetAsFirstSibling();
    }
}

// The symbol is read before the word is moved into CurriculumWord; the other order would read an
// emptied word. A word without a phonic or grapheme gives an empty face.
void SoundMatchCard::SetAsGrapheme(PhonicsWordListActivityData::WordWithPhonic word,
                                   Engine::Ref<Engine::Sound::AudioClip> phonicAudio) {
    if (_layout) {
        if (auto* results = _layout->ResultsParent.Get())
            results->SetActive(false);
        if (auto* image = _layout->ImageObject.Get())
            image->SetActive(false);
        if (auto* text = _layout->GraphemeText.Get())
            text->SetText(word && word->Phonic && word->Phonic->Grapheme ? word->Phonic->Grapheme->Symbol
                                                                         : std::string());
    }
    PutBackOnTop(true);
    CurriculumWord = std::move(word);
    _phonicAudio = std::move(phonicAudio);
}

// Swaps the grapheme face for the picture and text, and leaves the back in front, so ShowCard must
// still turn the card up. CurriculumWord is not touched: Grapheme() goes on answering for the
// earlier word.
void SoundMatchCard::SetAsWord(Engine::Ref<Engine::Sprite> sprite, const std::string& text,
                               Engine::Ref<Engine::Sound::AudioClip> wordAudio) {
    if (_layout) {
        if (auto* image = _layout->ImageObject.Get())
            image->SetActive(false);
        if (auto* grapheme = _layout->GraphemeText.Get())
            grapheme->SetText(std::string());
        if (auto* results = _layout->ResultsParent.Get())
            results->SetActive(true);
        if (auto* image = _layout->ResultImage.Get())
            image->SetSprite(std::move(sprite));
        if (auto* word = _layout->ResultText.Get())
            word->SetText(text);
    }
    PutBackOnTop(true);
    _wordAudio = std::move(wordAudio);
}

void SoundMatchCard::DisableCard(bool disable) {
    if (auto* button = _layout ? _layout->Button.Get() : nullptr)
        button->SetInteractable(!disable);
}

bool SoundMatchCard::Enabled() const {
    auto* button = _layout ? _layout->Button.Get() : nullptr;
    return button && button->Interactable();
}

// The pulse is part of the same coroutine as the turn, so a card tapped face up counts as turning
// for about 0.25 + 0.25 + 0.2 + 0.8 + 0.2 = 1.7 seconds, and Clicked ignores taps for that time.
bool SoundMatchCard::Turning() const { return _spinTransient && !_spinTransient->IsDeleted(); }

std::string SoundMatchCard::Grapheme() const {
    return CurriculumWord && CurriculumWord->Phonic && CurriculumWord->Phonic->Grapheme
               ? CurriculumWord->Phonic->Grapheme->Symbol
               : std::string();
}

void SoundMatchCard::Clicked() {
    auto* activity = _activity.Get();
    if (IsDeleted() || Turning() || !activity || activity->IsDeleted() || !activity->AllowInteraction())
        return;
    // A face-down card gives ShowCard(true, true), so it turns up, sounds and pulses; a face-up
    // one gives ShowCard(false, false) and turns back silently. The turn starts before the event,
    // so a handler can already wait on Turn().
    ShowCard(!_showing, !_showing);
    OnClick.Raise(*this);
}

// A turn still running is deleted first, otherwise two coroutines would rotate the same card and
// reorder its back.
void SoundMatchCard::ShowCard(bool show, bool pulse) {
    if (Turning())
        _spinTransient->Delete();
    _spinTransient = NewCoroutine(&SoundMatchCard::Spin, this, show, pulse);
}

// Showing() changes as the turn begins, not when the face can be seen; wait on Turn() for the end
// of the movement.
Routine SoundMatchCard::Spin(bool show, bool pulse) {
    _showing = show;
    auto* card = _layout ? _layout->CardParent.Get() : nullptr;
    if (!card)
        co_return;
    co_yield WaitFor(
        Engine::Tweener::RotateTo(*card, glm::vec3(0, 90, 0), Over(HalfSpinTime, Engine::EaseType::InCirc)));
    // A quit takes the board down at any frame: each half of the turn finds the card again.
    card = _layout ? _layout->CardParent.Get() : nullptr;
    if (!card)
        co_return;
    // At 90 degrees the card is edge-on, so the change of order is not seen. Turning up sends the
    // back behind and goes on to 0 degrees; turning down brings it in front and goes on to 180.
    PutBackOnTop(!show);
    co_yield WaitFor(Engine::Tweener::RotateTo(*card, glm::vec3(0, show ? 0 : 180, 0),
                                               Over(HalfSpinTime, Engine::EaseType::OutCirc)));
    // The sound and pulse wait for the full turn, and the node is checked again because the board
    // may have gone meanwhile. The clip is not waited for, so it plays while the card pulses.
    if (show && pulse && HasSceneNode()) {
        if (_phonicAudio)
            Tech::FMOD::FMODEvent::PlayOneShotWithAudioClip(&GetScope(), _phonicAudio);
        co_yield Pulse();
    }
}

Routine SoundMatchCard::Pulse() {
    co_yield WaitFor(Engine::Tweener::ScaleTo(SceneNode(), glm::vec3(PulseScale),
                                              Over(PulseTime, Engine::EaseType::Linear)));
    co_yield PulseDelay;
    if (!HasSceneNode())
        co_return;
    co_yield WaitFor(
        Engine::Tweener::ScaleTo(SceneNode(), glm::vec3(1), Over(PulseTime, Engine::EaseType::Linear)));
}

// Grows from whatever scale the card has now; a caller that wants it to grow from nothing has to
// set that scale first. The button's state is left alone.
Routine SoundMatchCard::GrowCard() {
    co_yield WaitFor(
        Engine::Tweener::ScaleTo(SceneNode(), glm::vec3(1), Over(ShrinkTime, Engine::EaseType::Linear)));
}

void SoundMatchCard::ShrinkCard() {
    // Disabled before it shrinks, because Press ignores a disabled card: the release of the last
    // tap would otherwise scale it back to 1 against the shrink. The call does not wait, so the
    // card is still visible for up to ShrinkTime afterwards.
    DisableCard(true);
    Engine::Tweener::ScaleTo(SceneNode(), glm::vec3(0), Over(ShrinkTime, Engine::EaseType::Linear));
}

void SoundMatchCard::SetCenter() {
    auto* rect = _layout ? _layout->RectTransform.Get() : nullptr;
    if (!rect)
        return;
    rect->SetAnchorMin(glm::vec2(0.5f));
    rect->SetAnchorMax(glm::vec2(0.5f));
    rect->SetAnchoredPosition(glm::vec2(0));
}

// Splits the height in thirds, two for the picture and one for the text: an area of 300 by 240
// gives a picture of 160 by 160 and a text of 300 by 80. The area must already have its final size
// when this runs.
void SoundMatchCard::ScaleFinalImage() {
    auto* results = _layout ? _layout->ResultsRect.Get() : nullptr;
    if (!results)
        return;
    const glm::vec2 size = results->GetRect().Size();
    const float third = size.y / 3;
    if (auto* image = _layout->ResultImageRect.Get())
        image->SetSizeDelta(glm::vec2(2 * third));
    if (auto* element = _layout->ResultImageLayout.Get()) {
        element->SetMinHeight(2 * third);
        element->SetPreferredHeight(2 * third);
        element->SetPreferredWidth(2 * third);
    }
    if (auto* word = _layout->ResultTextRect.Get())
        word->SetSizeDelta(glm::vec2(size.x, third));
}

Routine SoundMatchCard::PlayWordAudio() {
    if (_wordAudio)
        co_yield Tech::FMOD::FMODEvent::PlayOneShotWithAudioClip(&GetScope(), _wordAudio);
}

ResultsCard::ResultsCard(Tech::Vexel::Scope& scope) : CloneableWrapper(scope) {}
ResultsCard::ResultsCard(const ResultsCard& other)
    : CloneableWrapper(other), _centerPoint(other._centerPoint), _wordAudio(other._wordAudio) {}
ResultsCard::~ResultsCard() = default;

std::optional<Tech::Vexel::Assets::AssetKey> ResultsCard::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(Keys::ResultsCard);
}

void ResultsCard::PostInstantiate() {
    Physical2D::PostInstantiate();
    _layout = std::make_shared<Layout>(SceneNode());
}

// Two coin tosses pick one of four sides: both true gives right, only the first left, only the
// second up, neither down. The card therefore never comes in diagonally.
glm::vec3 ResultsCard::RandomOffset() const {
    const bool first = Rand::NextBool();
    const bool second = Rand::NextBool();
    glm::vec3 direction = first && second ? glm::vec3(1, 0, 0)
                          : first         ? glm::vec3(-1, 0, 0)
                          : second        ? glm::vec3(0, 1, 0)
                                          : glm::vec3(0, -1, 0);
    return direction * SpinDistance;
}

// Call it while the card still stands at its intended place. A second call after the card has
// moved off would store that outer point as the centre.
void ResultsCard::SetCenterAndHide() {
    _centerPoint = Position();
    SetPosition(_centerPoint + RandomOffset());
    SetActive(false);
}

void ResultsCard::SetDetails(Engine::Ref<Engine::Sprite> sprite, const std::string& text,
                             Engine::Ref<Engine::Sound::AudioClip> wordAudio) {
    if (_layout) {
        if (auto* image = _layout->Image.Get())
            image->SetSprite(std::move(sprite));
        if (auto* word = _layout->Text.Get())
            word->SetText(text);
    }
    _wordAudio = std::move(wordAudio);
}

std::string ResultsCard::Word() const {
    auto* word = _layout ? _layout->Text.Get() : nullptr;
    return word ? word->GetText() : std::string();
}

bool ResultsCard::Centred() const {
    return HasSceneNode() && IsActive() && glm::length(Position() - _centerPoint) < 0.01f &&
           !Engine::Tweener::Count(&SceneNode());
}

Routine ResultsCard::SpinIn() {
    // Ends a SpinOut still under way, whose completion would otherwise hide the card that is now
    // coming in.
    Engine::Tweener::Stop(SceneNode());
    SetActive(true);
    SetPosition(_centerPoint + RandomOffset());
    // A spin cut short leaves the card tilted. Starting upright, three turns of 360 degrees make
    // 1080 and end upright again.
    GetTransform().SetLocalRotation(glm::quat(1, 0, 0, 0));
    Engine::Tweener::RotateBy(SceneNode(), glm::vec3(0, 0, 360 * SpinCount),
                              Over(SpinTime, Engine::EaseType::Linear));
    // Only the move is waited for; the rotation takes the same SpinTime, so the word is said when
    // both are due to end. The move is not local because the centre was read from Position().
    co_yield WaitFor(
        Engine::Tweener::MoveTo(SceneNode(), _centerPoint, Over(SpinTime, Engine::EaseType::Linear, false)));
    if (_wordAudio)
        Tech::FMOD::FMODEvent::PlayOneShotWithAudioClip(&GetScope(), _wordAudio);
}

// Returns at once while the card is still leaving, on a side drawn afresh and so not always the
// one it came from.
void ResultsCard::SpinOut() {
    Engine::Tweener::Stop(SceneNode());
    Engine::Tweener::RotateBy(SceneNode(), glm::vec3(0, 0, -360 * SpinCount),
                              Over(SpinTime, Engine::EaseType::Linear));
    // Off the board it goes out of sight: a wide screen would still show its edge.
    auto away = Over(SpinTime, Engine::EaseType::Linear, false);
    // The weak reference lets the card be destroyed during the spin: the callback then finds
    // nothing and does nothing.
    away.OnComplete = [self = Engine::Weak<ResultsCard>(this)] {
        if (auto* card = self.Get(); card && !card->IsDeleted())
            card->SetActive(false);
    };
    Engine::Tweener::MoveTo(SceneNode(), _centerPoint + RandomOffset(), away);
}

} // namespace Client::Activities::DigitalActivities::SoundMatch::Physicals
