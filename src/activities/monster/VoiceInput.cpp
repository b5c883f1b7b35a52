/*
 * Runs one stop's spoken answer: opens the microphone on the encounter's word, turns the recording
 * into a right or wrong verdict and throws a spell whose impact registers the result. Present
 * builds the prompt and starts PresentRoutine, which waits on _waiting until a recording callback
 * fills _results and deletes it; HandleRecording then judges and launches, and Impact settles the
 * outcome on the monster. A retry leaves _waiting alone, so the same routine waits on through
 * further recordings. Prompt events set _didWell and _tryAgain, which are read when the recording
 * finishes, so those events have to come first.
 */
#include "activities/monster/VoiceInput.h"

#include "activities/ActivitySequence.h"
#include "activities/monster/MonsterActivity.h"
#include "activities/monster/MonsterActivitySettings.h"
#include "activities/monster/MonsterEncounter.h"
#include "activities/monster/MonsterEnemy.h"
#include "activities/monster/MonsterTutorial.h"
#include "activities/monster/SignHeader.h"
#include "activities/monster/SpellHint.h"
#include "activities/monster/StarAccumulation.h"

#include "app/services/Overlay.h"
#include "world/player/Player.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"

#include <typeindex>

namespace Client::Activities::Monster {

using Settings = MonsterActivitySettings;
using Tech::Flow::Routine;
using Tech::Speech::RecognitionResult;

// ---- A spoken spell ----

VoiceAnswer::VoiceAnswer(MonsterActivity& activity) : CloneableWrapper(activity) {}

Engine::Ref<Tech::Flow::Coroutine> VoiceAnswer::Launch(MonsterEncounter& encounter, bool isCorrect,
                                                       std::string displayedWord,
                                                       std::function<void()> preLaunch, OnCollide onCollide) {
    if (HasSceneNode())
        SetSceneNodeName("VoiceAnswer " + displayedWord);
    // Held weakly and copied into the coroutine, so the routine can tell after its wait whether
    // the encounter is still there.
    Target = Engine::Weak<MonsterEncounter>(&encounter);
    if (Hint)
        Hint->Initialize(*this, std::string());
    // Hidden and dark from the start, because the routine moves the spell to the hand only after
    // its first wait.
    SetActive(false);
    SetEmission(0);
    IsCorrect = isCorrect;
    return NewCoroutine([this, weak = Target, displayedWord, preLaunch, onCollide] {
        return LaunchRoutine(weak, displayedWord, preLaunch, onCollide);
    });
}

Routine VoiceAnswer::LaunchRoutine(Engine::Weak<MonsterEncounter> encounter, std::string displayedWord,
                                   std::function<void()> preLaunch, OnCollide onCollide) {
    co_yield 0.2f;
    // Out of the child's hand.
    if (auto* player = Client::Activities::ActivityHost::Get().Child(); player && player->HasSceneNode())
        SetPosition(player->PropBone().Position());
    SetActive(true);
    SetEmission(1);
    // Only a word said well is written on its spell.
    if (IsCorrect)
        SetText(displayedWord);
    // Runs before the encounter is checked, so the throw is acted out even when the target has
    // gone; in that case no flight starts and onCollide is not passed on.
    if (preLaunch)
        preLaunch();
    if (!encounter.Lock())
        co_return;
    auto flight = ShootAnswer(std::move(onCollide));
    co_yield flight;
}

// ---- The input ----

VoiceInput::VoiceInput(MonsterActivity& activity)
    : CloneableWrapper(activity), _promptMaster(Engine::New<Common::UI::MicrophonePrompt>(activity)),
      _answerMaster(Engine::New<VoiceAnswer>(activity)) {}

void VoiceInput::PostInstantiate() {
    IInput::PostInstantiate();
    // However the stop ends, time runs on and the menu takes presses again.
    Deleted.Add(this, [this](Tech::Flow::Transient&) {
        Engine::Time::SetTimeScale(1);
        GiveBackTheMenu();
    });
}

// Counting starts at one, so an empty target gives 1 and takes the short time. "ice cream" gives 2
// and takes the long time, and so does "cat " with its trailing space.
float VoiceInput::RecordingDuration(const std::string& target) {
    size_t parts = 1;
    for (char c : target)
        parts += c == ' ' ? 1 : 0;
    return parts < 2 ? Settings::SpeechRecordingDurationShort : Settings::SpeechRecordingDuration;
}

std::vector<RecognitionResult> VoiceInput::ClaimedResults(const std::string& target) {
    std::vector<RecognitionResult> results;
    // For "ice cream" the first pass finds the space at 3 and takes "ice"; the second finds none,
    // so end is clamped to the size, 9, and takes "cream"; at becomes 10 and the loop stops.
    // Doubled spaces give an end equal to at and are skipped, and an empty target gives an empty
    // list.
    for (size_t at = 0; at <= target.size();) {
        const size_t end = std::min(target.find(' ', at), target.size());
        if (end > at)
            results.emplace_back(target.substr(at, end - at));
        at = end + 1;
    }
    return results;
}

// Called both when a recording finishes and when the input is deleted. The flag makes the second
// call do nothing, and an input that never held the button leaves it alone.
void VoiceInput::GiveBackTheMenu() {
    if (!_menuHeld)
        return;
    _menuHeld = false;
    Overlay::Get().SetMenuButtonInteractable(true);
}

Engine::Ref<Tech::Flow::Transient> VoiceInput::Present(int32_t monsterStopPoint) {
    IInput::Present(monsterStopPoint);
    auto activity = _activity.Lock();
    auto encounter = activity ? activity->ActiveEncounter.Lock() : nullptr;
    if (!activity || !encounter || !_promptMaster)
        throw Engine::InvalidOperationError("A monster's stop has no word to say");
    MicrophonePrompt = Engine::Cast<Common::UI::MicrophonePrompt>(_promptMaster->CloneInstantiate());
    MicrophonePrompt->DependsOn(this);
    // No leaving through the menu in the middle of a recording.
    MicrophonePrompt->OnRecordingStarted.Add(this, [this] {
        _menuHeld = true;
        Overlay::Get().SetMenuButtonInteractable(false);
    });
    MicrophonePrompt->OnRecordingFinished.Add(
        this, [this](const std::vector<RecognitionResult>&) { GiveBackTheMenu(); });
    if (auto* sign = activity->CurrentSignHeader.Get(); sign && sign->HasSceneNode())
        sign->SceneNode().SetAsLastSibling();
    // Without a curriculum word the target is empty: the microphone takes the short time and a
    // did-well claim yields no results, yet still counts as right through its flag.
    _targetWord =
        encounter->CurriculumWord ? encounter->CurriculumWord.Target().ElementName() : std::string();
    MicrophonePrompt->SetTargetSpeech(_targetWord, true);
    return NewCoroutine(&VoiceInput::PresentRoutine, this);
}

Engine::Ref<Tech::Flow::Transient> VoiceInput::Cleanup() { return Tech::Flow::Transient::DeletedTransient(); }

Routine VoiceInput::PresentRoutine() {
    PlayerCastsSpell();
    // Created before the microphone opens, so a recording that finishes early has something to
    // delete.
    _waiting = NewTransient("Waiting for the recording");
    _results.clear();
    _didWell = false;
    _tryAgain = false;
    auto prompt = MicrophonePrompt;
    prompt->PlaybackEnabled = true;
    prompt->OverridePromptEnabled = true;
    // Only marks the claim; the answer moves on when the recording finishes. A run helped in this
    // way is noted on the activity.
    prompt->OnDidWell.Add(this, [this] {
        _didWell = true;
        if (auto activity = _activity.Lock())
            activity->DidSomeCheat = true;
    });
    prompt->OnTryAgain.Add(this, [this] { _tryAgain = true; });
    // Only a run with a tutorial gets a monkey here. It is kept so that the end of the override
    // prompt can cut its speech short.
    prompt->OnOverridePromptBegan.Add(this, [this] {
        auto activity = _activity.Lock();
        auto* run = activity ? activity->ActivitySequence.Get() : nullptr;
        if (!run || !run->Tutorial || !MicrophonePrompt)
            return;
        _monkey = Tutorial::MonkeyOverridePrompt::TryStart(
            *activity, *MicrophonePrompt,
            {std::type_index(typeid(MonkeyIntroducesMonsterUnderstandSpeakWord)),
             std::type_index(typeid(MonkeyIntroducesMonsterListenRepeatWord))});
    });
    prompt->OnOverridePromptEnded.Add(this, [this] {
        if (_monkey)
            _monkey->AbortMonkeyCurrentSpeech();
    });
    // A did-well claim comes first and replaces whatever was heard with the target's own words,
    // even if try again was set too. Try again clears its flag before the retry, or the next
    // recording would be thrown away as well.
    prompt->OnRecordingFinished.Add(this, [this](const std::vector<RecognitionResult>& results) {
        if (_didWell) {
            _results = ClaimedResults(_targetWord);
            if (_waiting)
                _waiting->Delete();
        } else if (_tryAgain) {
            _tryAgain = false;
            NewCoroutine(&VoiceInput::Retry, this);
        } else {
            _results = results;
            if (_waiting)
                _waiting->Delete();
        }
    });
    OpenMicrophone();
    co_yield _waiting;
    co_yield HandleRecording(_results, _didWell);
}

// Serves the first try and each retry. A retry may have waited on the sign meanwhile, so the
// prompt is checked before use.
void VoiceInput::OpenMicrophone() {
    if (!MicrophonePrompt || MicrophonePrompt->IsDeleted())
        return;
    MicrophonePrompt->RecognitionThreshold = Settings::SpeechRecognitionThreshold;
    MicrophonePrompt->ActivateButton(RecordingDuration(_targetWord));
}

// The sign is activated and waited for before the microphone opens again; with no sign it opens at
// once.
Routine VoiceInput::Retry() {
    auto activity = _activity.Lock();
    if (auto sign = activity ? activity->CurrentSignHeader : nullptr; sign && !sign->IsDeleted())
        co_yield sign->Activate(true);
    OpenMicrophone();
}

Routine VoiceInput::HandleRecording(std::vector<RecognitionResult> results, bool didWell) {
    Engine::Time::SetTimeScale(1);
    bool correct = didWell;
    std::string displayed;
    // With no results only a did-well claim can be right, and the shown word stays empty. When the
    // verdict is wrong the last word heard is passed on: "cat" then "hat" gives "hat", which goes
    // into the node's name but is not written on the spell.
    if (!results.empty()) {
        co_yield nullptr;
        correct = didWell || (MicrophonePrompt && MicrophonePrompt->IsAccurateEnough(results));
        displayed = correct ? _targetWord : results.back().Word;
    }
    auto activity = _activity.Lock();
    if (!activity || !_answerMaster)
        co_return;
    auto answer = Engine::Cast<VoiceAnswer>(_answerMaster->CloneInstantiate());
    answer->DependsOn(MicrophonePrompt ? static_cast<Tech::Flow::Transient*>(MicrophonePrompt.Get()) : this);
    // A monkey talking, or the pause menu, holds the spell in the hand.
    while (true) {
        auto* run = activity->ActivitySequence.Get();
        if (!run || !run->IsSuspended)
            break;
        co_yield nullptr;
    }
    // Looked up after the hold, not before it, since the encounter may have ended or changed in
    // the meantime.
    auto encounter = activity->ActiveEncounter.Lock();
    if (!encounter)
        co_return;
    co_yield answer->Launch(
        *encounter, correct, displayed, [this, correct] { PlayerThrowsSpell(correct); },
        [this, correct](Answer& hit, glm::vec3 point, glm::vec3 normal) {
            Impact(hit, point, normal, correct);
        });
}

void VoiceInput::Impact(Answer& answer, glm::vec3 point, glm::vec3 normal, bool correct) {
    answer.Explode();
    auto activity = _activity.Lock();
    auto encounter = activity ? activity->ActiveEncounter.Lock() : nullptr;
    // The result is registered when the barrier is deleted, so the reactions added below finish
    // first. The handler is attached before anything is added because DeleteIfEmpty may end the
    // barrier within this call.
    _hitBarrier = NewBarrier();
    const auto result = correct ? InputResultType::Correct : InputResultType::Incorrect;
    _hitBarrier->Deleted.Add(this, [this, result](Tech::Flow::Transient&) {
        RegisterInputResult(result);
        if (result == InputResultType::Correct)
            PlayerReactsYay();
    });
    auto monster = encounter ? encounter->Monster : nullptr;
    if (correct) {
        // Of the right answers, only the one at stop point 1 earns a star.
        if (_monsterStopPoint == 1 && activity->Stars && monster)
            _hitBarrier->Add(
                NewCoroutine([stars = activity->Stars, monster] { return stars->AddStarFrom(monster); }));
        if (auto sign = activity ? activity->CurrentSignHeader : nullptr; sign && !sign->IsDeleted())
            _hitBarrier->Add(NewCoroutine([sign] { return sign->Exits(true); }));
        if (monster && !monster->IsDeleted())
            _hitBarrier->Add(
                NewCoroutine([monster, point, normal] { return monster->Defeat(point, normal); }));
    } else if (monster && !monster->IsDeleted()) {
        _hitBarrier->Add(NewCoroutine([monster, normal] { return monster->Dodge(normal); }));
    }
    // Nothing left to react (the monster went meanwhile): the answer counts at once.
    _hitBarrier->DeleteIfEmpty();
}

} // namespace Client::Activities::Monster
