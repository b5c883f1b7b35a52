/*
 * Runs one card: its looks, size, press, turning and spoken word. InitializeCard fills in the
 * content once the node exists, and PrepareScale fixes the resting size that the press, turn and
 * grow animations return to. CurrentState links input and animation: a press moves the card from
 * face down to pressed in, a release over it raises OnFlipCardInteraction, and the listener
 * decides whether the card turns. DisplayCard does the turning in both directions, while FlipCard
 * and UnFlipCard add the sound and skip a card that already lies the right way.
 */
#include "activities/memorymatch/Card.h"

#include "activities/memorymatch/MemoryMatchActivity.h"
#include "activities/memorymatch/MemoryMatchDevSettings.h"

#include "SoundKeys.h"
#include "assets/Activities.h"
#include "layouts/MindfulnessMemoryVideoAndJigsaw.h"

#include "audio/FMODEvent.h"

#include "framework/flow/Coroutine.h"
#include "framework/flow/Timer.h"
#include "framework/scene/Physical2DExtensions.h"

#include "engine/core/Format.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/WorldText.h"

#include <algorithm>

namespace Client::Activities::Activities2D::MemoryMatch::Physicals {

using Tech::Flow::Routine;
using Tech::Vexel::Physical2DExtensions;
using Settings = Client::Activities::MemoryMatch::MemoryMatchDevSettings;
using Sounds = Client::FMOD::Banks::MemoryChallenge::sfx::Activities::MemoryChallenge;

namespace {

/// How long after a release the card looks whether the press was completed over it.
constexpr int64_t ReleaseSettleMS = 30;
/// The sizes the word may take on a card at rest, in world units.
constexpr float MinimumFontSize = 0.05f;
constexpr float MaximumFontSize = 0.4f;

} // namespace

Card::Card(Tech::Vexel::Scope& scope) : CloneableWrapper(scope) {}
Card::Card(const Card& other) = default;
Card::~Card() = default;

std::optional<Tech::Vexel::Assets::AssetKey> Card::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(Client::Assets::Activities::MemoryMatch::Card);
}

std::string Card::ToString() const { return Engine::Format("Card {0}, Pair ID {1}", _cardName, PairID); }

Routine Card::LoadInternal() {
    co_yield Physical2D::LoadInternal();
    auto* scope = &GetScope();
    _flipSound = Engine::New<Tech::FMOD::FMODEvent>(Client::FMOD::SoundKey(Sounds::sfx_CardFlip), scope,
                                                    false, false, true);
    _destroySound = Engine::New<Tech::FMOD::FMODEvent>(Client::FMOD::SoundKey(Sounds::sfx_CardExplode), scope,
                                                       false, false, true);
    _shrinkSound = Engine::New<Tech::FMOD::FMODEvent>(Client::FMOD::SoundKey(Sounds::sfx_CardShrink), scope,
                                                      false, false, true);
}

void Card::PostInstantiate() {
    Physical2D::PostInstantiate();
    SetListenForCollisions(true);
    _layout = std::make_shared<Layouts::Activities::MemoryMatch::Card::CardLayout>(SceneNode());
    _layout->CardFrontParent->SetActive(false);
    _layout->CardBackParent->SetActive(true);
    // The word's box is the text's rectangle.
    if (auto* text = _layout->ContentText.Get())
        if (auto* rect = _layout->ContentTextRectTransform.Get())
            text->SetSize(rect->SizeDelta());
    // The sound hangs on the deletion itself, so it does not matter who deletes the card. The
    // event is tested first because it may already have been deleted.
    Deleted.Add(this, [this](Tech::Flow::Transient&) {
        if (!QuietDelete && _destroySound && !_destroySound->IsDeleted())
            _destroySound->Play(true);
    });
}

bool Card::InFocus() const {
    auto* activity = _activity.Get();
    return activity && !activity->IsDeleted() && activity->InFocus();
}

// Needs the layout that PostInstantiate makes. A sprite decides what the front shows: with one the
// card is a picture card and the name is not drawn, without one it shows the name. A font size of
// 0 or less keeps the text's own size.
void Card::InitializeCard(MemoryMatchActivity& activity, Engine::Ref<Engine::Sprite> cardBackIcon,
                          std::string name, int32_t pairID, Engine::Ref<Engine::Sound::AudioClip> audio,
                          Engine::Ref<Engine::Sprite> frontSprite, Engine::Ref<Engine::Sprite> cardBackBG,
                          float fontSize) {
    _activity = Engine::Weak<MemoryMatchActivity>(&activity);
    _cardName = std::move(name);
    PairID = pairID;
    _frontImage = std::move(frontSprite);
    _cardBackBG = std::move(cardBackBG);
    _cardBackIcon = std::move(cardBackIcon);
    _audioClip = std::move(audio);
    Coordinates = {-1, -1};
    // A clone gets an identity of its own here. IsPair relies on it to tell a card from its
    // partner, as both carry the same PairID.
    Guid = Engine::Guid::New();
    CurrentState = CardState::FaceDown;
    _cardFontSize = fontSize;
    InitializeVisuals();
}

void Card::InitializeVisuals() {
    auto& layout = *_layout;
    auto* text = layout.ContentText.Get();
    text->SetText(_frontImage ? std::string() : _cardName);
    if (_cardFontSize > 0)
        text->SetFontSize(_cardFontSize);
    layout.IdentifierIcon->SetSprite(_cardBackIcon);
    if (_frontImage)
        layout.ContentIcon->SetSprite(_frontImage);
    layout.ContentIcon->Owner().SetActive(_frontImage != nullptr);
    if (_cardBackBG)
        layout.BackBG->SetSprite(_cardBackBG);
    // A name without a space must stay on one line, as wrapping could only break it inside the
    // word.
    if (_cardName.find(' ') == std::string::npos)
        text->SetWordWrap(false);
}

void Card::SetOriginalScale() {
    auto& layout = *_layout;
    _originalCardScale = LocalScale();
    _originalColliderScale = layout.Collider->Size();
    _originalCardSize = layout.FrontBG->Size();
    _originalTextSize = layout.ContentText->Size();
    _originalIconScale = layout.ContentIcon->Owner().GetTransform().LocalScale();
    _originalFontScale = 1;
}

// The boxes are set from the remembered sizes, while the icons and the font are multiplied from
// their present ones. For m = (2, 1.5) the card becomes twice as wide and one and a half times as
// high, and the icons and font grow by 1.5.
void Card::SetNonStretchingScale(glm::vec2 m) {
    auto& layout = *_layout;
    layout.Collider->SetSize(_originalColliderScale * m);
    layout.FrontBG->SetSize(_originalCardSize * m);
    layout.BackBG->SetSize(_originalCardSize * m);
    layout.ContentText->SetSize(_originalTextSize * m);
    // The pictures and the word grow with the shorter side, so they keep their shape.
    const float uniform = std::min(m.x, m.y);
    for (auto* icon : {layout.ContentIcon.Get(), layout.IdentifierIcon.Get()}) {
        auto& transform = icon->Owner().GetTransform();
        transform.SetLocalScale(transform.LocalScale() * glm::vec3(uniform, uniform, 1));
    }
    layout.ContentText->SetFontSize(layout.ContentText->FontSize() * uniform);
}

// The first call takes the present sizes as the base for scaling, and the second makes the scaled
// sizes the new base. A further call therefore multiplies on top: 2 and then 1.5 make 3.
void Card::PrepareScale(glm::vec2 multiplier) {
    SetOriginalScale();
    SetNonStretchingScale(multiplier);
    SetOriginalScale();
}

// A face-up card is left alone, because DisplayCard has switched its back off and drawing it again
// would show both sides.
void Card::SetBackDrawn(bool drawn) {
    if (_layout && CurrentState != CardState::FaceUp)
        _layout->CardBackParent->SetActive(drawn);
}

// Lets the text fit itself to its box, reads the size it chose, and puts the former size back, so
// the card looks as before. The mesh is rebuilt in between because the fitted size has to be
// worked out before it is read. A fit at the upper limit of 0.4 returns 0.4 * 0.925 = 0.37.
float Card::GetAutoTextSize() {
    auto& text = *_layout->ContentText.Get();
    const float remembered = text.FontSize();
    text.SetAutoSizing(true, MinimumFontSize, MaximumFontSize);
    text.ForceMeshUpdate();
    (void)text.TextInfo();
    const float chosen = text.FontSize();
    text.SetAutoSizing(false, MinimumFontSize, MaximumFontSize);
    text.SetFontSize(remembered);
    return chosen * 0.925f;
}

void Card::OnMouseDown() {
    if (InFocus() && CurrentState == CardState::FaceDown) {
        CurrentState = CardState::FaceDownPressedIn;
        if (_shrinkSound && !_shrinkSound->IsDeleted())
            _shrinkSound->Play();
        // One shrink at a time. The target comes from the resting scale and not from the present
        // one, so quick repeated presses do not make the card smaller and smaller.
        if (!_pressedDownRoutine || _pressedDownRoutine->IsDeleted()) {
            auto self = Engine::Ref<Physical2D>(this);
            _pressedDownRoutine =
                NewCoroutine([self, target = _originalCardScale * Settings::ShrinkScaleMultiplier] {
                    return Physical2DExtensions::LerpScale(self, target, Settings::ShrinkTime);
                });
        }
        return;
    }
    // GrowPlaySoundThenShrink holds this flag while it runs, so a press during it does not start
    // the word a second time.
    if (!IsPlayingAudio)
        PlaySound();
}

void Card::OnMouseUpIgnoringRaycast() {
    // Released off the card (a release over it has flipped it by now): a moment later the
    // card comes back up, unless it was flipped meanwhile.
    if (CurrentState != CardState::FaceDownPressedIn)
        return;
    auto timer = NewTimer(ReleaseSettleMS);
    // The weak reference lets the card go away while the timer runs; the state is tested again
    // because a turn may have begun in the meantime.
    timer->Deleted.Add(this, [card = Engine::Weak<Card>(this)](Tech::Flow::Transient&) {
        if (card && !card->IsDeleted() && card->CurrentState == CardState::FaceDownPressedIn) {
            card->CurrentState = CardState::FaceDown;
            card->UndoPressIn();
        }
    });
}

// The shrink is stopped before the scale is reset, otherwise it would go on pulling the card
// towards the smaller size.
void Card::UndoPressIn() {
    if (_pressedDownRoutine && !_pressedDownRoutine->IsDeleted())
        _pressedDownRoutine->Delete();
    if (HasSceneNode())
        SetLocalScale(_originalCardScale);
}

// The state stays FaceDownPressedIn while the event is raised. If the listener turns the card,
// DisplayCard changes it; if the listener ignores the press, the timer of OnMouseUpIgnoringRaycast
// puts it back to FaceDown.
void Card::OnMouseUp() {
    if (!InFocus() || CurrentState != CardState::FaceDownPressedIn || OnFlipCardInteraction.Count() == 0)
        return;
    UndoPressIn();
    OnFlipCardInteraction.Raise(*this);
}

// Without a clip the result is null, so a caller must test it before waiting on it.
Engine::Ref<Tech::Flow::Transient> Card::PlaySound() {
    if (!_audioClip)
        return {};
    _currentAudioRoutine = Tech::FMOD::FMODEvent::PlayOneShotWithAudioClip(&GetScope(), _audioClip);
    return _currentAudioRoutine;
}

// Also resets the scale and the flag, since a grow that was cut short leaves the card enlarged and
// IsPlayingAudio set.
void Card::StopAudioRoutineIfPlaying() {
    if (_currentAudioRoutine && !_currentAudioRoutine->IsDeleted())
        _currentAudioRoutine->Delete();
    _currentAudioRoutine = nullptr;
    if (HasSceneNode())
        SetLocalScale(_originalCardScale);
    IsPlayingAudio = false;
}

// The turn is faked with the width: x shrinks to 0.01, the sides are swapped while the card is
// almost a line, and x grows back. The state changes before the first wait, so a press during the
// animation already meets the new state.
Routine Card::DisplayCard(bool show) {
    Physical2DExtensions::BringToFront(*this);
    StopAudioRoutineIfPlaying();
    CurrentState = show ? CardState::FaceUp : CardState::FaceDown;
    auto self = Engine::Ref<Physical2D>(this);
    co_yield Physical2DExtensions::LerpScale(
        self, glm::vec3(0.01f, _originalCardScale.y, _originalCardScale.z), Settings::CardFlipDuration);
    if (_layout && _layout->CardFrontParent) {
        _layout->CardFrontParent->SetActive(show);
        _layout->CardBackParent->SetActive(!show);
        co_yield Physical2DExtensions::LerpScale(self, _originalCardScale, Settings::CardFlipDuration);
    }
}

Engine::Ref<Tech::Flow::Coroutine> Card::StartDisplayCard(bool show) {
    return NewCoroutine(&Card::DisplayCard, this, show);
}

Routine Card::FlipCard() {
    if (CurrentState == CardState::FaceUp)
        co_return;
    if (_flipSound && !_flipSound->IsDeleted())
        _flipSound->Play();
    co_yield DisplayCard(true);
}

// The flag is cleared even for a card that is face down already, so an interrupted
// GrowPlaySoundThenShrink cannot block the next one.
Routine Card::UnFlipCard() {
    IsPlayingAudio = false;
    if (CurrentState == CardState::FaceDown)
        co_return;
    if (_flipSound && !_flipSound->IsDeleted())
        _flipSound->Play();
    co_yield DisplayCard(false);
}

// A call made while the flag is set returns at once. The flag falls again at the end; if the
// routine is stopped half way, UnFlipCard or StopAudioRoutineIfPlaying clears it.
Routine Card::GrowPlaySoundThenShrink(bool shouldPlaySound) {
    if (IsPlayingAudio)
        co_return;
    Physical2DExtensions::BringToFront(*this);
    IsPlayingAudio = true;
    auto self = Engine::Ref<Physical2D>(this);
    co_yield Physical2DExtensions::LerpScale(self, _originalCardScale * Settings::GrowScaleMultiplier,
                                             Settings::ScaleTime);
    if (shouldPlaySound) {
        co_yield 0.2f;
        if (auto playing = PlaySound())
            co_yield playing;
    }
    co_yield Physical2DExtensions::LerpScale(self, _originalCardScale, Settings::ScaleTime);
    IsPlayingAudio = false;
}

} // namespace Client::Activities::Activities2D::MemoryMatch::Physicals
