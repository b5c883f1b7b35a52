/*
 * Turns a press and release on the button's event trigger into a recording and a report of what
 * was heard. StartListening starts the recogniser, and StopListening takes the clip and hands it
 * to a judgement that runs on another thread. The FinishJudging coroutine polls that judgement and
 * passes its results to Finish, which raises FinishedListening. The target speech and word list
 * serve one recording and are cleared afterwards, so Initialize has to come before the next press.
 */
#include "activities/common/RecordButton.h"

#include "activities/common/MicrophonePrompt.h"

#include "assets/Activities.h"
#include "audio/speech/Recognition.h"

#include "framework/general/Assert.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"

namespace Client::Activities::Common::UI {

using Tech::Speech::Recognition;

RecordButton::RecordButton(Tech::Vexel::Scope& scope) : CloneableWrapper(scope) {
    // Deleting the button while it is held ends the recording through the same path as a release.
    Deleted.Add(this, &RecordButton::StopIfListening);
}

std::optional<Tech::Vexel::Assets::AssetKey> RecordButton::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(Client::Assets::Activities::Common::UI::RecordButton);
}

void RecordButton::PostInstantiate() {
    _layout.emplace(SceneNode());
    _layout->EventTrigger->On(Engine::UI::EventTriggerType::PointerDown)
        .Add(this, [this](Engine::UI::BaseEventData&) { StartListening(); });
    _layout->EventTrigger->On(Engine::UI::EventTriggerType::PointerUp)
        .Add(this, [this](Engine::UI::BaseEventData&) { StopListening(); });
}

// Null until PostInstantiate has filled the layout; before that SetEnabled does nothing and Usable
// is false.
Engine::UI::Button* RecordButton::Button() const { return _layout ? _layout->Button.Get() : nullptr; }

void RecordButton::Initialize(std::string targetSpeech, std::shared_ptr<std::vector<std::string>> wordList) {
    _targetSpeech = std::move(targetSpeech);
    _wordList = std::move(wordList);
}

void RecordButton::SetEnabled(bool enabled) {
    if (auto* button = Button())
        button->SetInteractable(enabled);
}

bool RecordButton::Usable() const {
    auto* button = Button();
    return button && button->Interactable() && SceneNode().ActiveInHierarchy();
}

bool RecordButton::DidYouSay(const std::string& text) const {
    return Recognition::DidSay(text, _lastResults);
}

void RecordButton::ClearSubscription() {
    StartedListening.Clear();
    FinishedListening.Clear();
}

void RecordButton::StartListening() {
    // A press while the last answer is judged waits for its verdict.
    if (!Usable() || IsJudging())
        return;
    // Set before the recogniser is asked, so that the release is handled even when a recording was
    // already running. In that case StartedListening is not raised.
    _isListening = true;
    if (Recognition::Listening())
        return;
    Tech::General::Assert::True(!_targetSpeech.empty(),
                                "You must specify what speech is expected from the record button");
    auto state = static_cast<Recognition::RecordState>(Recognition::StartListening(RecordingSeconds));
    // A missing microphone does not end the press: the button still counts as listening and the
    // release goes on to Finish, where pretended speech can supply the results.
    _hasMicrophone = state != Recognition::RecordState::NoMicrophone;
    if (state == Recognition::RecordState::Failed) {
        // The child can press again.
        _isListening = false;
        return;
    }
    StartedListening.Raise();
}

void RecordButton::StopListening() {
    if (!_isListening)
        return;
    _isListening = false;
    // With the developer menu's pretended speech on, the recording runs on unheard.
    const bool pretending = MicrophonePrompt::PretendedSpeech(true).has_value();
    if (Recognition::Listening()) {
        if (_hasMicrophone && !pretending) {
            LastAudioClip = Recognition::StopListening();
            // Judged on the recogniser's thread while the game goes on drawing; a button that
            // goes meanwhile leaves the judgement to end by itself, unread, and reports at once.
            if (LastAudioClip && _wordList && !_deleting) {
                auto judgement = Recognition::StartAnswer(LastAudioClip, *_wordList, _targetSpeech);
                // While this is set IsJudging is true and StartListening refuses a new press;
                // FinishJudging clears it.
                _judgement = judgement;
                _targetSpeech.clear();
                _wordList.reset();
                NewCoroutine(&RecordButton::FinishJudging, this, std::move(judgement));
                return;
            }
            // An empty list rather than none: a recording was made, but it had no clip or word
            // list to judge, or the button is being deleted.
            _lastResults = Results(std::vector<Tech::Speech::RecognitionResult>{});
        }
    } else if (_hasMicrophone) {
        return;
    }
    Finish();
}

Tech::Flow::Routine
RecordButton::FinishJudging(std::shared_ptr<const Tech::Speech::AnswerJudgement> judgement) {
    while (!judgement->Done())
        co_yield nullptr;
    // Cleared before Finish, so that a FinishedListening handler already sees the button as free.
    _judgement = nullptr;
    _lastResults = Recognition::FinishAnswer(*judgement);
    Finish();
}

void RecordButton::Finish() {
    if (auto pretended = MicrophonePrompt::PretendedSpeech(_hasMicrophone))
        _lastResults = std::move(*pretended);
    // Cleared before the event is raised, so that a handler may call Initialize for the next
    // recording without losing what it sets.
    _targetSpeech.clear();
    _wordList.reset();
    FinishedListening.Raise(_lastResults);
}

void RecordButton::StopIfListening(Tech::Flow::Transient&) {
    // Must precede StopListening, which reads it to report at once instead of starting a coroutine
    // on a button that is going away.
    _deleting = true;
    StopListening();
}

} // namespace Client::Activities::Common::UI
