/*
 * Runs the chest: it answers taps, lays out the guide word and shows the letters that come in. A
 * tap by the child first starts `ShowGuideWord`; once the word shows, taps pass to the hunt's
 * `SubmitLetters`, which calls back into `RevealChar` for the letters that fit and `Open` when the
 * word is whole. `ShowGuideWord` here and the hunt's method of the same name call each other, and
 * `_showingWord` here and `_canSubmit` there stop the loop. `_guideLetters` follows the order of
 * the word, so an index means the same letter in both classes.
 */
#include "world/treasurehunt/TreasureChest.h"

#include "world/treasurehunt/Letter.h"
#include "world/treasurehunt/TreasureHunt.h"
#include "world/treasurehunt/TreasureHuntSounds.h"

#include "world/player/Player.h"

#include "animations/TreasureHunt/ChestController.h"
#include "layouts/TreasureHuntAndSequences.h"

#include "engine/animation/Animator.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweener.h"

namespace Client::TreasureHunt {

using Tech::Flow::Routine;
using States = Animations::TreasureHunt::ChestController::ChestControllerAnimations;

namespace {
/// The length of the chest's "Open" clip, in seconds.
constexpr float OpenSeconds = 0.8f;
} // namespace

TreasureChest::TreasureChest(TreasureHunt& hunt, std::string mouldKey)
    : Interactable(hunt), _mouldKey(std::move(mouldKey)), _hunt(&hunt) {}

TreasureChest::~TreasureChest() = default;

void TreasureChest::PostInstantiate() {
    Interactable::PostInstantiate();
    _layout = std::make_unique<Layouts::TreasureHunt::Chest::ChestLayout>(SceneNode());
    auto hunt = _hunt.Lock();
    if (auto holder = _layout->GuideLetterHolder.Lock(); holder && hunt) {
        glm::vec3 at = holder->LocalPosition();
        // Half the distance between the first and last letter. For four letters this is 4 * 0.5 *
        // 0.5 - 0.25 = 0.75, half of the 1.5 that `PlaceGuideLetter` spans.
        at.x = static_cast<float>(hunt->Word().size()) * SpaceBetweenLetters * 0.5f - 0.25f;
        holder->SetLocalPosition(at);
    }
}

void TreasureChest::Play(const Client::Animation& state) {
    // Does nothing before the layout exists, so callers need not check.
    if (_layout)
        if (auto animator = _layout->Animator.Lock())
            animator->Play(state.Name, 0, 0.0f);
}

void TreasureChest::Bounce() { Play(States::Pulse); }

void TreasureChest::Interact(Physicals::Actor& actor) {
    auto hunt = _hunt.Lock();
    auto refuse = [this] { Play(_isOpen ? States::InteractOpened : States::InteractInvalid); };
    // The child is free for the next tap whatever the chest makes of this one.
    if (!hunt || !hunt->CanHunt) {
        refuse();
        EndInteraction();
        return;
    }
    Interactable::Interact(actor);
    // Another actor's interaction ends without touching the word or the letters.
    if (&actor == Physicals::Player::Current()) {
        if (!_showingWord)
            NewCoroutine(&TreasureChest::ShowGuideWord, this, true, true);
        else if (hunt->CanSubmit())
            hunt->SubmitLetters();
        else
            refuse();
    }
    EndInteraction();
}

void TreasureChest::MakeGuideLetters() {
    auto hunt = _hunt.Lock();
    // Letters are made once; later calls keep the existing ones, whose indices the hunt relies on.
    if (!hunt || !_layout || !_guideLetters.empty())
        return;
    auto holder = _layout->GuideLetterHolder.Lock();
    // A repeated character gets a letter of its own for each place, so "noon" makes four.
    for (char32_t character : hunt->Word()) {
        auto letter = hunt->CloneLetter(character, false);
        if (holder)
            letter->SetParentAndReset(holder->Owner());
        letter->SetPosition(Position());
        _guideLetters.push_back(letter);
    }
}

void TreasureChest::PlaceGuideLetter(size_t index, bool animate, bool fadeUp) {
    auto& letter = _guideLetters[index];
    float z = 0.0f;
    // `index` must be within `_guideLetters`. Positions run along x in steps of 0.5: 0, 0.5, 1 and
    // so on.
    letter->MoveToPosition(glm::vec3(static_cast<float>(index) * SpaceBetweenLetters, 0.0f, z), animate,
                           fadeUp);
}

Routine TreasureChest::ShowGuideWord(bool animate, bool playWordAudio) {
    auto hunt = _hunt.Lock();
    if (!hunt || _showingWord)
        co_return;
    MakeGuideLetters();
    // Set before the first wait, so a tap during the reveal cannot lay the word out a second time.
    _showingWord = true;
    const auto& data = hunt->Data();
    for (size_t i = 0; i < _guideLetters.size(); ++i) {
        bool submitted = data.HaveSubmittedChar(static_cast<int>(i));
        // Letters already submitted fade up to full colour; the others fade down and keep their
        // padlock.
        PlaceGuideLetter(i, animate, submitted);
        if (submitted) {
            _guideLetters[i]->Collected = true;
            PlayHuntSound(GetScope(), HuntSound::LetterUnlocked);
            _guideLetters[i]->Unlock();
        }
        if (animate) {
            // For a four-letter word the animated reveal takes 4 * 300 ms plus the 2000 ms below,
            // so the key letters are scattered after 3.2 seconds.
            co_yield MillisecondsBetweenLetterReveal;
            Bounce();
        }
    }
    if (animate)
        co_yield MillisecondsDelayBeforeWordAudio;
    if (playWordAudio)
        hunt->PlayWordClip();
    // The key letters are scattered once the word stands.
    hunt->ShowGuideWord();
}

void TreasureChest::RevealChar(int index) {
    // `SubmitLetters` calls this from a timer with an index into the word; one without a guide
    // letter is ignored.
    if (index < 0 || static_cast<size_t>(index) >= _guideLetters.size())
        return;
    Bounce();
    auto& letter = _guideLetters[index];
    letter->Collected = true;
    // The letter is already in place, so the fade starts without the usual wait.
    letter->NewCoroutine(&Letter::ChangeFade, letter.Get(), false, true, true);
    letter->Unlock();
    PlayHuntSound(GetScope(), HuntSound::LetterUnlocked);
    if (letter->HasSceneNode()) {
        Engine::TweenOptions punch;
        punch.Time = 0.5f;
        Engine::Tweener::PunchScale(letter->SceneNode(), glm::vec3(0.4f), punch);
    }
}

Routine TreasureChest::Open() {
    // Set before the clip plays, so taps from now on get the opened response instead of the
    // invalid one.
    _isOpen = true;
    Play(States::Open);
    PlayHuntSound(GetScope(), HuntSound::ChestOpens);
    co_yield OpenSeconds;
}

// Used for a hunt that was completed before. It ends without calling the hunt, so no key letters
// are scattered.
void TreasureChest::ShowCompleteGuideWord() {
    _showingWord = true;
    _isOpen = true;
    Play(States::IdleOpened);
    MakeGuideLetters();
    for (size_t i = 0; i < _guideLetters.size(); ++i) {
        PlaceGuideLetter(i, false, true);
        _guideLetters[i]->Collected = true;
        _guideLetters[i]->Unlock();
    }
}

} // namespace Client::TreasureHunt
