/*
 * Shows the current question on a sign and says it aloud. Prepare sets up the sign for a question,
 * Enters brings it in and opens it to clicks, Activate plays its animation together with its
 * sound, and Exits takes it away. Two categories steer this: the question's decides what is shown
 * and whether the sign speaks, and the answer's decides whether there is a row of sounds. The
 * _listening flag links the steps: a click counts only while it is set, and Activate clears it for
 * as long as it runs.
 */
#include "activities/monster/SignHeader.h"

#include "activities/monster/Inputs.h"
#include "activities/monster/MonsterActivity.h"
#include "activities/monster/MonsterActivitySettings.h"
#include "activities/monster/PhonicsHeader.h"

#include "animations/Activities/Monster/Physicals/SignHeaderAC.h"
#include "app/animation/AnimationUtility.h"

#include "learning/assets/MappingInstances.h"

#include "audio/FMODController.h"
#include "audio/FMODEvent.h"

#include "framework/flow/Barrier.h"

#include "engine/animation/Animator.h"
#include "engine/core/Errors.h"
#include "engine/scene/SceneObject.h"
#include "engine/sound/AudioClip.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"

#include <algorithm>

namespace Client::Activities::Monster {

namespace {
using SignStates = Client::Animations::Activities::Monster::Physicals::SignHeaderAC::SignHeaderACAnimations;
} // namespace

SignHeader::SignHeader(MonsterActivity& activity) : CloneableWrapper(activity), _activity(&activity) {}

std::optional<Tech::Vexel::Assets::AssetKey> SignHeader::MouldKey() const {
    auto* activity = _activity.Get();
    if (!activity)
        return std::nullopt;
    return Tech::Vexel::Assets::AssetKey(activity->ActivityVariant().SignHeader);
}

void SignHeader::PostInstantiate() {
    Physical::PostInstantiate();
    _layout.emplace(SceneNode());
    // The flag keeps a repeated call from adding a second handler, which would start two
    // activations on one click.
    if (auto* button = _layout->Button.Get(); button && !_subscribed) {
        _subscribed = true;
        button->OnClick.Add(this, [this] { OnClick(); });
    }
}

bool SignHeader::IsVocal() const {
    auto* activity = _activity.Get();
    if (!activity || !activity->ActivityData)
        return false;
    const auto category = activity->ActivityData->QuestionCategory();
    return category == LearningCategory::Reading || category == LearningCategory::Speech ||
           category == LearningCategory::SpeechStructure;
}

// Looks at the answer's category, while IsVocal looks at the question's, so a sign can be both,
// either or neither.
bool SignHeader::IsPhonics() const {
    auto* activity = _activity.Get();
    return activity && activity->ActivityData &&
           activity->ActivityData->AnswerCategory() == LearningCategory::Phonic;
}

void SignHeader::Refresh() {
    if (PhonicsHeader)
        PhonicsHeader->RefreshProgressText();
}

// Starts the state and returns its length for the caller to wait on; 0 when there is no layout or
// animator.
int32_t SignHeader::Play(const Animation& state) {
    auto* animator = _layout ? _layout->Animator.Get() : nullptr;
    if (!animator)
        return 0;
    AnimationUtility::Play(*animator, state, 0);
    return AnimationUtility::GetAnimationLength(*animator, state.Name);
}

// There is no co_yield in here, so the raw pointers below are never kept across a wait. A null
// question, or a sign without a layout, leaves the sign's looks unchanged.
Tech::Flow::Routine SignHeader::Prepare(Engine::Ref<Question> question) {
    _question = std::move(question);
    auto* activity = _activity.Get();
    if (!activity || !_layout || !_question)
        co_return;
    auto* picture = _layout->PictureImage.Get();
    auto* text = _layout->Text.Get();
    auto* speaker = SceneNode().Find("Speaker");
    auto* listen = SceneNode().Find("Listen");
    if (listen)
        listen->SetActive(activity->ActivityData->QuestionCategory() == LearningCategory::Speech);
    if (auto* row = SceneNode().Find("Phonics"))
        row->SetActive(IsPhonics());
    if (IsPhonics()) {
        auto* content = _layout->PhonicsContentRectTransform.Get();
        auto* background = _layout->PhonicsContentImage.Get();
        // The row is built once and reused by later questions; making it depend on the sign ties
        // its life to the sign's.
        if (!PhonicsHeader && content && background) {
            PhonicsHeader = Engine::New<Monster::PhonicsHeader>(*activity, *content, *background);
            PhonicsHeader->DependsOn(this);
        }
        if (PhonicsHeader) {
            // A word without sounds empties the row, so the slots of the previous question don't
            // stay on show.
            if (_question->PhonicsCount() > 0)
                PhonicsHeader->SetQuestion(_question);
            else
                PhonicsHeader->Empty();
        }
    }
    const auto assets = activity->Assets().Get(_question->CurriculumWord->ElementID().ToString());
    // Each case sets all three parts, both shown and hidden, because the sign may still look as
    // the previous question left it. Other categories throw, by which time the phonics row and the
    // Listen node have already been changed.
    switch (activity->ActivityData->QuestionCategory()) {
    case LearningCategory::Speech:
        // Only the speaker: the word is to be heard.
        if (picture)
            picture->Owner().SetActive(false);
        if (text)
            text->Owner().SetActive(false);
        if (speaker)
            speaker->SetActive(false);
        break;
    case LearningCategory::Image:
        if (picture) {
            picture->Owner().SetActive(true);
            // A word without assets clears the sprite instead of keeping the previous word's
            // picture.
            picture->SetSprite(assets ? assets->Picture : nullptr);
        }
        if (text)
            text->Owner().SetActive(false);
        if (speaker)
            speaker->SetActive(false);
        break;
    case LearningCategory::Reading:
        if (text) {
            text->Owner().SetActive(true);
            text->SetText(_question->CurriculumWord.Target().ElementName());
        }
        if (picture)
            picture->Owner().SetActive(false);
        if (speaker)
            speaker->SetActive(true);
        break;
    default:
        throw Engine::InvalidOperationError("unsure how to handle goal item: " +
                                            _question->CurriculumWord->ToString());
    }
}

Tech::Flow::Routine SignHeader::Enters() {
    co_yield Play(SignStates::SignEnter);
    // Set only after the entry animation, so a click on a sign still coming in does nothing.
    _listening = true;
}

Tech::Flow::Routine SignHeader::Activate(bool fullPhonemeSequence) {
    auto barrier = NewBarrier();
    // PlayAudio throws on a sign that isn't vocal, so an Image question gets the animation alone.
    if (IsVocal())
        barrier->Add(PlayAudio(fullPhonemeSequence));
    barrier->Add(NewTimer(std::max(1, Play(SignStates::SignActive))));
    // Clicks are ignored until both sound and animation are done. The old value is put back rather
    // than true, so a sign that wasn't listening before doesn't start to.
    const bool was = _listening;
    _listening = false;
    co_yield barrier;
    _listening = was;
}

Tech::Flow::Routine SignHeader::Exits(bool review) {
    if (review)
        co_yield Activate(true);
    // Has to come after the review, since Activate restores the flag as it ends; cleared earlier,
    // it would still be false, but a click could no longer be told from one during the exit.
    _listening = false;
    co_yield Play(SignStates::SignExit);
    co_yield 1000;
}

Engine::Ref<Tech::Flow::Transient> SignHeader::PlayAudio(bool fullPhonemeSequence) {
    if (!IsVocal())
        throw Engine::InvalidOperationError(ToString() + " is not a vocal sign header");
    // Stops the previous saying, so that the goal isn't heard twice at once.
    if (_vocalisedGoal && !_vocalisedGoal->IsDeleted())
        _vocalisedGoal->Delete();
    _vocalisedGoal = nullptr;
    auto activity = _activity.Lock();
    // Returns an already deleted transient instead of null, so Activate can add the result to its
    // barrier unchecked.
    if (!activity || !_question)
        return Tech::Flow::Transient::DeletedTransient();
    const auto assets = activity->Assets().Get(_question->CurriculumWord->ElementID().ToString());
    const auto wordClip = assets ? assets->AudioClip : nullptr;
    Engine::Ref<Tech::Flow::Transient> spoken;
    const int32_t count = _question->PhonicsCount();
    if (IsPhonics() && count > 0 && fullPhonemeSequence) {
        // Each sound in turn with its slot punching, then the whole word.
        std::vector<Engine::Ref<Engine::Sound::AudioClip>> clips;
        for (const auto& phonic : *_question->Phonics) {
            auto phoneme = phonic ? activity->Assets().GetPhoneme(*phonic) : nullptr;
            // A missing recording is pushed as null and not skipped, because the position in this
            // list is the slot index that gets punched.
            clips.push_back(phoneme ? phoneme->AudioClip : nullptr);
        }
        // Passing false holds back the start until the handlers below are attached; otherwise the
        // first slot's punch could be missed.
        auto sounding = VocalisedPhonics::Vocalise(*activity, std::move(clips), wordClip,
                                                   MonsterActivitySettings::PhonicsInteractInterval,
                                                   _question->CurriculumWord.Target().ElementName(), false);
        if (auto header = PhonicsHeader) {
            sounding->PunchPhoneme.Add(
                header.Get(), [header](int32_t index) { header->PunchPhoneme(static_cast<size_t>(index)); });
            sounding->PunchWord.Add(header.Get(), [header] { header->PunchAllPhonemes(); });
        }
        spoken = sounding;
    } else if (IsPhonics() && count > 0) {
        // Only the sound now due: the last one once the word is spelt.
        const int32_t due = std::clamp(_question->Progress, 0, count - 1);
        const auto& phonic = (*_question->Phonics)[static_cast<size_t>(due)];
        auto phoneme = phonic ? activity->Assets().GetPhoneme(*phonic) : nullptr;
        spoken = VocalisedPhonics::Vocalise(*activity, phoneme ? phoneme->AudioClip : nullptr);
        if (PhonicsHeader)
            PhonicsHeader->PunchPhoneme(static_cast<size_t>(due));
    } else {
        spoken = VocalisedWord::Vocalise(*activity, wordClip);
    }
    // Ties the saying to the sign, so that it doesn't go on after the sign has gone.
    spoken->DependsOn(this);
    _vocalisedGoal = spoken;
    activity->Sounds->ReplaceCurrentlyVocalisedWord(spoken);
    return spoken;
}

void SignHeader::OnClick() {
    if (!_listening || (_question && _question->Complete))
        return;
    // A click asks for the short form: with a row of sounds only the one now due, otherwise the
    // whole word.
    NewCoroutine(&SignHeader::Activate, this, false);
}

} // namespace Client::Activities::Monster
