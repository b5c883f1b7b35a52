#include "activities/monster/SignHeader.h"

#include "activities/monster/Inputs.h"
#include "activities/monster/MonsterActivity.h"

#include "animations/Activities/Monster/Physicals/SignHeaderAC.h"
#include "app/animation/AnimationUtility.h"

#include "audio/FMODController.h"
#include "audio/FMODEvent.h"

#include "framework/flow/Barrier.h"

#include "engine/animation/Animator.h"
#include "engine/core/Errors.h"
#include "engine/scene/SceneObject.h"
#include "engine/sound/AudioClip.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIText.h"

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

int32_t SignHeader::Play(const Animation& state) {
    auto* animator = _layout ? _layout->Animator.Get() : nullptr;
    if (!animator)
        return 0;
    AnimationUtility::Play(*animator, state, 0);
    return AnimationUtility::GetAnimationLength(*animator, state.Name);
}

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
    const auto assets = activity->Assets().Get(_question->CurriculumWord->ElementID().ToString());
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
    if (auto* phonics = SceneNode().Find("Phonics"))
        phonics->SetActive(false);
}

Tech::Flow::Routine SignHeader::Enters() {
    co_yield Play(SignStates::SignEnter);
    _listening = true;
}

Tech::Flow::Routine SignHeader::Activate(bool fullPhonemeSequence) {
    auto barrier = NewBarrier();
    if (IsVocal())
        barrier->Add(PlayAudio(fullPhonemeSequence));
    barrier->Add(NewTimer(std::max(1, Play(SignStates::SignActive))));
    const bool was = _listening;
    _listening = false;
    co_yield barrier;
    _listening = was;
}

Tech::Flow::Routine SignHeader::Exits(bool review) {
    if (review)
        co_yield Activate(true);
    _listening = false;
    co_yield Play(SignStates::SignExit);
    co_yield 1000;
}

Engine::Ref<Tech::Flow::Transient> SignHeader::PlayAudio(bool) {
    if (!IsVocal())
        throw Engine::InvalidOperationError(ToString() + " is not a vocal sign header");
    if (_vocalisedGoal && !_vocalisedGoal->IsDeleted())
        _vocalisedGoal->Delete();
    _vocalisedGoal = nullptr;
    auto activity = _activity.Lock();
    if (!activity || !_question)
        return Tech::Flow::Transient::DeletedTransient();
    const auto assets = activity->Assets().Get(_question->CurriculumWord->ElementID().ToString());
    Engine::Ref<Tech::Flow::Transient> said;
    if (assets && assets->AudioClip && Tech::FMOD::FMODController::Instance())
        said = Tech::FMOD::FMODEvent::PlayOneShotWithAudioClip(activity.Get(), assets->AudioClip);
    // A sound that never plays must not hold the round: a timer of the word's length stands in.
    auto spoken = NewTimerf(assets && assets->AudioClip ? std::max(0.4f, assets->AudioClip->Length()) : 0.6f);
    if (said)
        said->DependsOn(spoken.Get());
    _vocalisedGoal = spoken;
    activity->Sounds->ReplaceCurrentlyVocalisedWord(spoken);
    return spoken;
}

void SignHeader::OnClick() {
    if (!_listening || (_question && _question->Complete))
        return;
    NewCoroutine(&SignHeader::Activate, this, false);
}

} // namespace Client::Activities::Monster
