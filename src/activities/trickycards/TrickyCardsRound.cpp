/*
 * Plays one round as a chain of coroutines over the cards that the activity owns. StartRound
 * deals, turns the cards down, says the target and waits for Shuffle; only then does it open the
 * cards and the activity to taps. A tap passes through CardClicked to Selected, which closes the
 * table, shows the face, releases Answer and hands over to EndRound, which deletes the round. The
 * activity is held weakly and locked afresh by each routine, so no step relies on it having
 * outlived the one before.
 */
#include "activities/trickycards/TrickyCardsRound.h"

#include "activities/trickycards/FlippableCard.h"
#include "activities/trickycards/TrickyCardsActivitySettings.h"

#include "SoundKeys.h"
#include "layouts/DigitalWordTwisterToSortItOut.h"

#include "app/services/Layers.h"
#include "audio/FMODEvent.h"
#include "world/actors/Effect.h"

#include "framework/animation/Lerper.h"
#include "framework/engine/SceneNodeExtensions.h"
#include "framework/flow/Coroutine.h"
#include "framework/general/Rand.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <cmath>

namespace Client::Activities::DigitalActivities::TrickyCards {

using Settings = TrickyCardsActivitySettings;
using Tech::Flow::Routine;
using Tech::General::Rand;
using MemorySounds = Client::FMOD::Banks::MemoryChallenge::sfx::Activities::MemoryChallenge;

namespace {

void Play(const Engine::Ref<Tech::FMOD::FMODEvent>& sound) {
    if (sound && !sound->IsDeleted())
        sound->Play();
}

/// An angle in degrees within 0 and 360.
float Normalised(float degrees) {
    // fmod keeps the sign of its input, so a negative remainder is lifted by one turn: -90 becomes
    // 270, and 450 becomes 90.
    float angle = std::fmod(degrees, 360.0f);
    return angle < 0 ? angle + 360.0f : angle;
}

} // namespace

Round::Round(TrickyCardsActivity& activity, std::vector<CardData> data, int32_t difficulty)
    : _activity(&activity), _data(std::move(data)),
      _showSFX(Client::FMOD::SoundKey(MemorySounds::sfx_CardShrink)), _difficulty(difficulty) {
    // A round without words has no target, and _correctId keeps its default value.
    if (!_data.empty())
        _correctId = Rand::RandomItem(_data).Id;
    Answer = Engine::New<Tech::Flow::Future<bool>>();
}

Round::~Round() = default;

Routine Round::StartRound() {
    auto activity = _activity.Lock();
    if (!activity)
        co_return;
    const auto& cards = activity->Cards;
    for (size_t i = 0; i < _data.size() && i < cards.size(); ++i) {
        auto& card = cards[i];
        card->SetSprite(_data[i].Sprite);
        card->WordId = _data[i].Id;
        card->Clicked.Add(this, [this](const Orvane::Curriculum::Data::DocumentID& id) { CardClicked(id); });
        card->PlayFlipOver();
        Tech::FMOD::FMODEvent::PlayOneShot(activity.Get(), _showSFX);
        if (_data[i].Audio)
            co_yield Tech::FMOD::FMODEvent::PlayOneShotWithAudioClip(activity.Get(), _data[i].Audio);
        co_yield Settings::SecondsBetweenCardReveal;
    }
    for (const auto& card : cards) {
        card->PlayFlipDown();
        Tech::FMOD::FMODEvent::PlayOneShot(activity.Get(), _showSFX);
        co_yield Settings::SecondsBetweenCardReveal / 2;
    }
    co_yield Settings::SecondsBetweenCardReveal;
    // The target word is started but not waited for, so the swaps begin 1.5 seconds later whatever
    // the length of the clip.
    for (const auto& data : _data)
        if (data.Id == _correctId && data.Audio)
            Tech::FMOD::FMODEvent::PlayOneShotWithAudioClip(activity.Get(), data.Audio);
    co_yield Settings::SecondsBetweenCardReveal;
    co_yield Shuffle();
    // Taps open only after the last swap, because a card tapped in flight would be judged while
    // the others still move.
    for (const auto& card : activity->Cards)
        card->Selectable = true;
    activity->TakeAnswers(true);
}

Routine Round::Shuffle() {
    auto activity = _activity.Lock();
    auto* layout = activity ? activity->SceneLayout() : nullptr;
    if (!layout || activity->Cards.size() < 2)
        co_return;
    // Held weakly: a run quit mid-swap takes the scene down while this routine still waits.
    const Engine::Weak<Engine::Transform> shuffler = layout->ShufflerTransform;
    const Engine::Weak<Engine::Transform> anchor0 = layout->ShufflerPos0;
    const Engine::Weak<Engine::Transform> anchor1 = layout->ShufflerPos1;
    // Difficulty 1 gives 4 swaps of 1100 ms and difficulty 5 gives 8 swaps of 700 ms, so later
    // rounds are both longer and faster.
    const int32_t swaps = Settings::SwapsFor(_difficulty);
    const int32_t duration = Settings::SwapMsFor(_difficulty);
    for (int32_t swap = 0; swap < swaps; ++swap) {
        auto pair = Rand::RandomItems(activity->Cards, 2);
        Engine::Ref<Physicals::FlippableCard> a = pair[0], b = pair[1];
        if (!shuffler || !anchor0 || !anchor1 || !a->HasSceneNode() || !b->HasSceneNode())
            co_return;
        const glm::vec3 from = a->SceneNode().GetTransform().Position();
        const glm::vec3 to = b->SceneNode().GetTransform().Position();
        // The shuffler moves to the midpoint first and the anchors are placed on the two cards
        // after it, since moving the pivot later would carry the anchors off the cards.
        shuffler->SetPosition((from + to) * 0.5f);
        anchor0->SetPosition(from);
        anchor1->SetPosition(to);
        a->OrbitTo(*anchor0.Get(), (from + to) * 0.5f, Settings::SwapArcSquash);
        b->OrbitTo(*anchor1.Get(), (from + to) * 0.5f, Settings::SwapArcSquash);
        // Half a turn about the midpoint takes each card to the other's place. The direction flips
        // each time, so the first swap turns from the scene's starting angle to 180 and the second
        // from 180 back to 0. Normalising the start matters because an angle read back as -180
        // would otherwise make the way to 180 a full turn, leaving both cards where they began.
        _shuffleDir = !_shuffleDir;
        const float start = Normalised(shuffler->EulerAngles().z);
        const float target = _shuffleDir ? 180.0f : 0.0f;
        _lastSwapMs = duration;
        co_yield Tech::Vexel::Lerps::Lerper::Lerp(
            this, start, target, duration, Tech::Vexel::Easing::Easings::Functions::QuadraticEaseOut,
            [shuffler](const float& degrees) {
                if (auto* turned = shuffler.Get()) {
                    auto angles = turned->EulerAngles();
                    turned->SetEulerAngles(glm::vec3(angles.x, angles.y, degrees));
                }
            },
            [a, b] {
                // The cards must let go of the anchors here, before the next swap moves those
                // anchors to another pair.
                a->StopOrbiting();
                b->StopOrbiting();
            });
        ++_swapsDone;
    }
}

void Round::CardClicked(const Orvane::Curriculum::Data::DocumentID& id) {
    // The first step runs inside the tap, so a second tap finds every card closed.
    NewCoroutine(&Round::Selected, this, id);
}

// The id is taken by value because the routine goes on for seconds after the tap's own reference
// may have ended.
Routine Round::Selected(Orvane::Curriculum::Data::DocumentID id) {
    auto activity = _activity.Lock();
    if (!activity)
        co_return;
    for (const auto& card : activity->Cards)
        card->Selectable = false;
    activity->TakeAnswers(false);
    Engine::Ref<Physicals::FlippableCard> tapped;
    for (const auto& card : activity->Cards)
        if (card->WordId == id) {
            tapped = card;
            break;
        }
    if (tapped)
        tapped->PlayFlipOver();
    co_yield Settings::TimeToReveal;
    const bool correct = id == _correctId;
    // The verdict is released only after the two seconds of the open face, so whoever waits on
    // Answer cannot react before the child has seen the card.
    Answer->SetValue(correct);
    if (correct) {
        Play(activity->EffectData.CompleteEvent);
        if (tapped && tapped->HasSceneNode()) {
            auto effect = Client::Physicals::Effect::Spawn(
                *activity, activity->EffectData.CorrectSelectedEffectKey, *tapped, true);
            if (effect && effect->HasSceneNode())
                Tech::Vexel::SceneNodeExtensions::SetLayerRecursively(
                    effect->SceneNode(), static_cast<int>(Client::Layers::N2DActivities));
        }
    } else {
        Play(activity->EffectData.NegativeEvent);
    }
    // Clearing the table runs as a coroutine of its own, which lets this one finish.
    NewCoroutine(&Round::EndRound, this);
}

// With the activity gone there are no cards to turn, but the round still waits and deletes itself.
// The deletion comes last because it marks the round's end for the main loop.
Routine Round::EndRound() {
    auto activity = _activity.Lock();
    if (activity) {
        for (const auto& card : activity->Cards)
            card->PlayFlipDown();
        Tech::FMOD::FMODEvent::PlayOneShot(activity.Get(), _showSFX);
    }
    co_yield Settings::SecondsBetweenCardReveal;
    Delete();
}

} // namespace Client::Activities::DigitalActivities::TrickyCards
