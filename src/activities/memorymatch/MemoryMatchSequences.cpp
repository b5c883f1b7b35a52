/*
 * Plays out a turn as coroutines: the picked card flips and speaks, and after a second pick the
 * two are compared, then removed or shaken and turned back. The selection, the in-progress flag
 * and the input switch live in the activity, and these routines set and clear them around the
 * animations. The classroom variant waits for a tap before comparing; the game world variant
 * compares at once. Every path through the comparison clears the selection, so the next pick
 * counts as a first card.
 */
#include "activities/memorymatch/MemoryMatchSequences.h"

#include "activities/Automatable.h"
#include "activities/memorymatch/Card.h"
#include "activities/memorymatch/MemoryMatchActivity.h"
#include "activities/memorymatch/MemoryMatchDevSettings.h"

#include "audio/FMODEvent.h"

#include "framework/flow/Barrier.h"
#include "framework/flow/Coroutine.h"
#include "framework/flow/Timer.h"
#include "framework/scene/Physical2DExtensions.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace Client::Activities::Activities2D::MemoryMatch {

using Physicals::Card;
using Tech::Flow::Routine;
using Settings = Client::Activities::MemoryMatch::MemoryMatchDevSettings;

MemoryMatchClassroom::MemoryMatchClassroom(MemoryMatchActivity& activity)
    : Transient("transient"), _activity(&activity) {
    // The turns go with the run.
    DependsOn(&activity);
}

// Dereferences the locked pointer unchecked, so it may be called only while the activity is alive;
// code that can outlast the run tests _activity first.
MemoryMatchActivity& MemoryMatchClassroom::Activity() const { return *_activity.Lock(); }

// The flag stays up for the whole turn, for a first card as well as a second, and falls only after
// the last animation awaited here.
Routine MemoryMatchClassroom::FlipInteraction(Engine::Ref<Card> card) {
    auto& activity = Activity();
    activity._cardInteractionInProgress = true;
    if (!activity._firstSelectedCard) {
        activity._firstSelectedCard = card;
        co_yield AnimateSelectedCard(card);
    } else {
        activity._secondSelectedCard = card;
        Tech::Vexel::Physical2DExtensions::BringToFront(*card);
        co_yield AnimateSelectedCard(card);
        co_yield WaitForTapToResume();
        co_yield AnimateCardsComparing();
    }
    activity._cardInteractionInProgress = false;
}

Routine MemoryMatchGameWorld::FlipInteraction(Engine::Ref<Card> card) {
    auto& activity = Activity();
    if (activity._firstSelectedCard) {
        activity._cardInteractionInProgress = true;
        activity._secondSelectedCard = card;
        co_yield AnimateSelectedCard(card);
        co_yield AnimateCardsComparing();
        activity._cardInteractionInProgress = false;
    } else {
        activity._firstSelectedCard = card;
        // The first card's animation is started but not awaited, and the flag is left alone, so
        // this routine ends while the card is still turning. The cast is there because the
        // inherited method's pointer belongs to MemoryMatchClassroom.
        activity.NewCoroutine(&MemoryMatchGameWorld::AnimateSelectedCard,
                              static_cast<MemoryMatchClassroom*>(this), card);
    }
}

Routine MemoryMatchClassroom::AnimateSelectedCard(Engine::Ref<Card> card) {
    co_yield card->FlipCard();
    // The audio switch is read after the flip has finished, so a change made during the flip still
    // counts for this card.
    co_yield card->GrowPlaySoundThenShrink(Activity()._audioEnabled);
}

Routine MemoryMatchClassroom::WaitForTapToResume() {
    if (Automatable::AutomationEnabled())
        co_return;
    auto& activity = Activity();
    // Looked at once a frame, so the release of the tap is not missed.
    auto blocker = Engine::New<Tech::Flow::Sentry>([self = Engine::Weak<MemoryMatchClassroom>(this)] {
        // Ends the wait when the turns or the run are gone, and must come before Activity(), which
        // would otherwise dereference nothing.
        if (!self || self->IsDeleted() || !self->_activity)
            return true;
        auto& activity = self->Activity();
        // The release has to fall in a check where input is allowed and no card speaks. One made
        // while a card is speaking is not remembered, so another tap is needed.
        if (!activity.Pointer().Released || activity.IsSuspended() || !activity.AllowInput() ||
            !activity.InFocus())
            return false;
        bool speaking = false;
        if (activity._grid)
            activity._grid->ApplyToAll([&](Card& card) { speaking = speaking || card.IsPlayingAudio; });
        return !speaking;
    });
    blocker->DependsOn(&activity);
    co_yield blocker;
}

Routine MemoryMatchClassroom::AnimateCardsComparing() {
    auto& activity = Activity();
    activity.AllowInput() = false;
    // Local references keep both cards within reach through the waits below, whatever happens to
    // the activity's fields.
    auto first = activity._firstSelectedCard;
    auto second = activity._secondSelectedCard;
    const bool correct = first && second && Card::IsPair(*first, *second);
    if (correct) {
        if (activity._cardCorrectSound)
            activity._cardCorrectSound->Play();
        co_yield AllGrowAndShrink({first, second});
        for (auto& card : {first, second}) {
            // The slot is emptied through the card's Coordinates before the card is deleted, and
            // both before the event below, so its listeners already see the lower count.
            if (activity._grid)
                activity._grid->RemoveCard(card->Coordinates);
            card->Delete();
        }
    } else if (first && second && first->HasSceneNode() && second->HasSceneNode()) {
        // (A quit may have taken the board down before the comparison's first step.)
        const float angle = glm::degrees(glm::eulerAngles(first->Rotation()).z);
        // Brings the angle into 0 to 360: -90 becomes -90 + 360 = 270, and 0 stays 0. It is read
        // from the first card and used as the final target for both.
        const float rest = std::fmod(std::fmod(angle, 360.0f) + 360.0f, 360.0f);
        if (activity._cardIncorrectSound)
            activity._cardIncorrectSound->Play();
        // The shake is three turns in a row, to 30, to -30 and to the rest angle, each 0.2 seconds
        // and awaited, so about 0.6 seconds pass before the cards turn back.
        co_yield RotateAndWaitForAll(Settings::IncorrectRotation, Settings::IncorrectRotationTime,
                                     {first, second});
        co_yield RotateAndWaitForAll(-Settings::IncorrectRotation, Settings::IncorrectRotationTime,
                                     {first, second});
        co_yield RotateAndWaitForAll(rest, Settings::IncorrectRotationTime, {first, second});
        auto barrier = Engine::New<Tech::Flow::Barrier>(std::string("turn back"));
        barrier->DependsOn(&activity);
        for (auto& card : {first, second})
            barrier->Add(NewCoroutine(&Card::UnFlipCard, card.Get()));
        co_yield barrier;
    }
    // The selection is cleared before the event is raised, so a listener finds none, and input
    // comes back only after the listeners have run. A missing card or scene node skips the
    // animation but still gets here, reported as not correct.
    activity._firstSelectedCard = nullptr;
    activity._secondSelectedCard = nullptr;
    if (activity._playerAction.Count() > 0)
        activity._playerAction.Raise({MemoryMatchActivity::PlayerActionResult::PairFound, correct});
    activity.AllowInput() = true;
}

// The cards animate side by side, without their sound, and the barrier holds the caller until both
// are done; only then may it delete them.
Routine MemoryMatchClassroom::AllGrowAndShrink(std::vector<Engine::Ref<Card>> cards) {
    auto& activity = Activity();
    auto barrier = Engine::New<Tech::Flow::Barrier>(std::string("grow and shrink"));
    barrier->DependsOn(&activity);
    for (auto& card : cards)
        barrier->Add(activity.NewCoroutine([card] { return card->GrowPlaySoundThenShrink(false); }));
    co_yield barrier;
}

Routine MemoryMatchClassroom::RotateAndWaitForAll(float targetRotation, float turnDuration,
                                                  std::vector<Engine::Ref<Card>> cards) {
    auto& activity = Activity();
    auto barrier = Engine::New<Tech::Flow::Barrier>(std::string("shake"));
    barrier->DependsOn(&activity);
    for (auto& card : cards)
        barrier->Add(activity.NewCoroutine([card, targetRotation, turnDuration] {
            // The lambda holds the card by reference count, so it outlives the caller's list while
            // it turns.
            return Tech::Vexel::Physical2DExtensions::LerpRotation(
                Engine::Ref<Tech::Vexel::Physical2D>(card.Get()), targetRotation, turnDuration);
        }));
    co_yield barrier;
}

} // namespace Client::Activities::Activities2D::MemoryMatch
