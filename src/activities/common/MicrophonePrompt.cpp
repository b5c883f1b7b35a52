/*
 * Runs one spoken turn as a chain of coroutines. `ActivateButton` starts `Record`, which mutes the
 * game, opens the panel and starts both the countdown and the recogniser. The end of the
 * countdown, not of `Record`, starts `Stop`, which has the answer judged, plays it back, may ask
 * the grown-up and then reports the results. The steps share `_countdown`, which doubles as the
 * recording flag, and `_lastAudioClip` and `_lastResults`, which `Record` empties and `Stop`
 * fills. A target sentence must be set before the button is activated.
 */
#include "activities/common/MicrophonePrompt.h"

#include "activities/common/GlobalActivitySettings.h"
#include "activities/common/SpokenClips.h"

#include "assets/Activities.h"
#include "audio/FMODController.h"
#include "audio/FMODEvent.h"
#include "audio/speech/Recognition.h"

#include "framework/general/Assert.h"
#include "framework/general/Log.h"

#include "engine/core/Format.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Client::Activities::Common::UI {

using Tech::Flow::Routine;
using Tech::Speech::Recognition;

MicrophonePrompt::MicrophonePrompt(Tech::Vexel::Scope& scope)
    : CloneableWrapper(scope), RecognitionThreshold(GlobalActivitySettings::SpeechRecognitionThreshold) {
    Deleted.Add(this, &MicrophonePrompt::StopListeningIfRecording);
}

MicrophonePrompt::MicrophonePrompt(Tech::Vexel::Scope& scope, Tech::Vexel::Assets::AssetKey mould)
    : MicrophonePrompt(scope) {
    _mould = mould;
}

std::optional<Tech::Vexel::Assets::AssetKey> MicrophonePrompt::MouldKey() const {
    if (_mould)
        return _mould;
    return Tech::Vexel::Assets::AssetKey(Client::Assets::Activities::Common::UI::MicrophoneOverlay);
}

void MicrophonePrompt::PostInstantiate() {
    // The layout must be bound first: the other methods use it without a check.
    _layout.emplace(SceneNode());
    SetActive(false);
    _layout->SignSceneNode->SetActive(false);
}

void MicrophonePrompt::SetSignPictureSprite(const Engine::Ref<Engine::Sprite>& sprite) {
    _layout->SignImageImage->SetSprite(sprite);
    _layout->SignSceneNode->SetActive(static_cast<bool>(sprite));
}

std::string MicrophonePrompt::SanitizeWordForRecognitionValidation(const std::string& word) {
    return Recognition::SpokenWord(word);
}

// Extends `_wordList` with the entry's words. Words the recogniser does not know come back as
// pairs and are only logged, so one odd word does not stop the turn.
void MicrophonePrompt::AddToGrammar(const std::string& entry) {
    for (const auto& [piece, word] : Recognition::AddToGrammar(_wordList, entry))
        Tech::General::Log::Error(
            Engine::Format("SpeechRecognition system doesn't recognize a word, original "
                           "word: \"{0}\" sanitized word: \"{1}\"",
                           piece, word));
}

// Both lists start again from empty, which also drops the words of an earlier target sentence, so
// call this before `SetTargetSpeech`. Repeats are skipped and the first order is kept: "cat",
// "dog", "cat" leaves "cat", "dog".
void MicrophonePrompt::ListenForWords(const std::vector<std::string>& words) {
    _wordList.clear();
    _listenedFor.clear();
    for (const auto& word : words) {
        if (std::ranges::find(_listenedFor, word) != _listenedFor.end())
            continue;
        _listenedFor.push_back(word);
        AddToGrammar(word);
    }
}

// With the flag set, the words listened for become the sentence's own pieces. Without it the
// earlier list stays and the sentence's words are added to the grammar, but not to `_listenedFor`.
void MicrophonePrompt::SetTargetSpeech(const std::string& sentence, bool reinitializeWordsToListenFor) {
    if (reinitializeWordsToListenFor)
        ListenForWords(Recognition::Pieces(sentence));
    AddToGrammar(sentence);
    _targetSentence = sentence;
}

void MicrophonePrompt::ActivateButton(float duration) {
    Tech::General::Assert::True(!_targetSentence.empty(),
                                "You must specify what speech is expected from the record button");
    OnActivating.Raise();
    if (IsRecording())
        return; // a recording is under way: nothing changes
    // `_countdown` is made only after the opening wait in `Record`, so a press during that wait
    // passes the check above. The waiting routine is deleted here so that two do not run.
    if (_recording)
        _recording->Delete();
    _recording = NewCoroutine(&MicrophonePrompt::Record, this, duration);
}

void MicrophonePrompt::MuteAll(bool mute) {
    if (auto* controller = Tech::FMOD::FMODController::Instance())
        controller->SetAllAudioMute(mute, nullptr, true);
}

// The three panels share one overlay; each caller turns on one and so hides the other two.
void MicrophonePrompt::Show(bool main, bool bar, bool question) {
    _layout->MainPanelSceneNode->SetActive(main);
    _layout->SpeechRecordBarSceneNode->SetActive(bar);
    _layout->SpeechRecordQuestionSceneNode->SetActive(question);
}

Routine MicrophonePrompt::Record(float duration) {
    if (IsRecording())
        co_return;
    MuteAll(true);
    // Sound comes back if the prompt goes before the recording starts.
    auto guard = NewTransient("Unmute guard");
    auto unmute = guard->Deleted.Add([](Tech::Flow::Transient&) { MuteAll(false); });
    co_yield 200;
    // The handler goes before its guard does; otherwise deleting the guard would bring the sound
    // back just as recording starts. From here the countdown's handler unmutes.
    guard->Deleted.Remove(unmute);
    guard->Delete();

    Show(true, false, false);
    SetActive(true);
    _layout->TimerImage->SetFillAmount(1.0f);
    // Each recording reports its own results, never the last one's.
    _lastResults.reset();
    _lastAudioClip = nullptr;
    _countdown = NewCoroutine(&MicrophonePrompt::Countdown, this, duration);
    // This handler runs when the countdown goes, whether it ran out or was deleted, so cutting it
    // short also leads to `Stop`.
    _countdown->Deleted.Add(this, [this](Tech::Flow::Transient&) {
        if (IsDeleted())
            return;
        MuteAll(false);
        _stopping = NewCoroutine(&MicrophonePrompt::Stop, this);
    });
    // Whole seconds are rounded up so that the recogniser does not finish before the countdown:
    // 2.5 seconds asks for 3.
    auto state = static_cast<Recognition::RecordState>(
        Recognition::StartListening(static_cast<int>(std::ceil(duration))));
    // A microphone that cannot start is no microphone: the countdown runs and the child's
    // turn still ends, with no audio.
    _hasMicrophone = state == Recognition::RecordState::OK;
    OnRecordingStarted.Raise();
}

Routine MicrophonePrompt::Countdown(float duration) {
    float elapsed = 0.0f;
    while (elapsed < duration) {
        co_yield nullptr;
        elapsed += Tech::Flow::Transient::DeltaTimeSeconds();
        // With a duration of 4, one second leaves 0.75 of the ring. The last frame usually
        // overshoots, say to 4.1, and the clamp holds the ring at 0.
        _layout->TimerImage->SetFillAmount(std::clamp(1.0f - elapsed / duration, 0.0f, 1.0f));
    }
}

std::function<std::optional<std::string>(bool)>& MicrophonePrompt::DebugSpeech() {
    // A hook of the process that stands in for the recogniser (the driver's pretended speech), not a run's.
    static std::function<std::optional<std::string>(bool)> speech;
    return speech;
}

std::optional<std::vector<RecognitionResult>> MicrophonePrompt::PretendedSpeech(bool hasMicrophone) {
    auto& debug = DebugSpeech();
    auto text = debug ? debug(hasMicrophone) : std::nullopt;
    if (!text)
        return std::nullopt;
    std::vector<RecognitionResult> pretended;
    // Runs of spaces give no empty words. In "a  b" the first pass takes "a" and moves to 2, the
    // second finds a space at once and adds nothing, and the third takes "b" up to the end of the
    // text.
    for (size_t at = 0; at < text->size();) {
        size_t end = std::min(text->find(' ', at), text->size());
        if (end > at)
            pretended.emplace_back(text->substr(at, end - at));
        at = end + 1;
    }
    return pretended;
}

Routine MicrophonePrompt::Stop() {
    _countdown = nullptr;
    if (_hasMicrophone && Recognition::Listening()) {
        _lastAudioClip = Recognition::StopListening();
        // The answer is judged on the recogniser's thread while the game goes on drawing; the
        // prompt looks each frame. A prompt that goes meanwhile leaves the judgement to end by
        // itself, unread.
        if (_lastAudioClip) {
            auto judgement =
                Recognition::StartAnswer(_lastAudioClip, _wordList, _targetSentence, _listenedFor);
            _judgement = judgement;
            while (!judgement->Done())
                co_yield nullptr;
            // Cleared only if it is still this turn's judgement, so that a later one is not lost.
            // The local reference keeps this one alive for `FinishAnswer`.
            if (_judgement == judgement)
                _judgement = nullptr;
            _lastResults = Recognition::FinishAnswer(*judgement);
        }
    }
    // Pretended speech wins over real recognition, even when it is an empty text, which counts as
    // nothing said.
    if (auto pretended = PretendedSpeech(_hasMicrophone))
        _lastResults = std::move(*pretended);
    // The steps below read `_lastResults` without a check, so a turn with no microphone or clip
    // gets an empty list.
    if (!_lastResults)
        _lastResults.emplace();
    co_yield Playback();
    co_yield AskTheGrownUp();
    // Raised after the grown-up's answer, so `OnDidWell` or `OnTryAgain` comes first, and while
    // the prompt is still active.
    OnRecordingFinished.Raise(*_lastResults);
    SetActive(false);
}

Routine MicrophonePrompt::Playback() {
    if (!PlaybackEnabled || !_lastAudioClip)
        co_return;
    Show(false, true, false);
    const auto& samples = _lastAudioClip->Samples();
    const auto& bars = _layout->BarTransforms;
    // One pass over the bars covers a tenth of a second, matching the wait at the end of the loop.
    // At 44100 samples a second, five bars get 882 samples each. With no bars the slice is 0,
    // which avoids dividing by zero.
    const size_t slice =
        bars.empty() ? 0 : static_cast<size_t>(_lastAudioClip->Frequency() / PlaybackSlice) / bars.size();
    size_t position = 0;
    auto playing = PlayClipOnce(GetScope(), _lastAudioClip);
    while (!Tech::Flow::Transient::IsNullOrDeleted(playing.Get())) {
        for (const auto& bar : bars) {
            size_t end = std::min(samples.size(), position + slice);
            // The height follows the mean absolute sample: 0.01 gives 0.01 * 30 * 250 = 75, 0.05
            // would give 375 and is capped at 250, and 0.001 gives 7.5 and is raised to the
            // resting 15.
            float sum = 0.0f;
            for (size_t i = position; i < end; ++i)
                sum += std::fabs(samples[i]);
            // Past the end of the clip a bar rests at its lowest.
            float height =
                end > position
                    ? std::min(BarHeightMax, sum / float(end - position) * LoudnessAmplify * BarHeightMax)
                    : BarHeightRest;
            bar->SetSizeDelta({bar->SizeDelta().x, std::max(BarHeightRest, height)});
            position = end;
        }
        co_yield 0.1f;
    }
    for (const auto& bar : bars)
        bar->SetSizeDelta({bar->SizeDelta().x, BarHeightRest});
}

// Asks only when the accuracy is below the threshold, then waits without a time limit for one of
// the two buttons. The answer leaves `_lastResults` as it was; the owner learns of it through the
// events.
Routine MicrophonePrompt::AskTheGrownUp() {
    if (!OverridePromptEnabled || GetAccuracy(*_lastResults) >= RecognitionThreshold)
        co_return;
    _overridePromptRunning = true;
    OnOverridePromptBegan.Raise();
    Show(false, false, true);
    _grownUpAnswered = false;
    auto well = _layout->DidWellButton->OnClick.Add(this, [this] {
        _grownUpAnswered = true;
        OnDidWell.Raise();
    });
    auto again = _layout->TryAgainButton->OnClick.Add(this, [this] {
        _grownUpAnswered = true;
        OnTryAgain.Raise();
    });
    while (!_grownUpAnswered)
        co_yield nullptr;
    // Handlers left on the buttons would raise the events twice at the next question.
    _layout->DidWellButton->OnClick.Remove(well);
    _layout->TryAgainButton->OnClick.Remove(again);
    _overridePromptRunning = false;
    OnOverridePromptEnded.Raise();
}

void MicrophonePrompt::StopListeningIfRecording(Tech::Flow::Transient&) {
    // A prompt that goes mid-recording must not leave the recogniser listening.
    if (_countdown && Recognition::Listening())
        Recognition::StopListening();
}

// Reads the last recording's stored results, whereas the two methods below judge results the
// caller passes in. From the start of a recording until its judging ends there are none.
bool MicrophonePrompt::DidYouSay(const std::string& text) const {
    return Recognition::DidSay(text, _lastResults);
}

float MicrophonePrompt::GetAccuracy(const std::vector<RecognitionResult>& results) const {
    return Recognition::GetSpeakingAccuracy(_targetSentence, results);
}

bool MicrophonePrompt::IsAccurateEnough(const std::vector<RecognitionResult>& results) const {
    // An accuracy equal to the threshold passes, the same test that spares the grown-up the
    // question.
    return GetAccuracy(results) >= RecognitionThreshold;
}

} // namespace Client::Activities::Common::UI
