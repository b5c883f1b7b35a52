#pragma once

#include "audio/speech/ISpeechRecognizer.h"
#include "audio/speech/Recognition.h"
#include "framework/flow/Coroutine.h"
#include "layouts/ActivityCommon.h"

#include "framework/scene/Physical.h"

#include <memory>

namespace Client::Activities::Common::UI {

/// A hold-to-speak button: pressing starts the recogniser, releasing stops it and reports
/// what was heard against the word list, judged as the microphone prompt judges an answer
/// (`Recognition::StartAnswer`, on the recogniser's thread) for the target speech. A recording
/// never lasts longer than three seconds.
class RecordButton : public Tech::Vexel::CloneableWrapper<RecordButton, Tech::Vexel::Physical> {
public:
    static constexpr int RecordingSeconds = 3;
    using Results = std::optional<std::vector<Tech::Speech::RecognitionResult>>;

    explicit RecordButton(Tech::Vexel::Scope& scope);

    Engine::Event<> StartedListening;
    /// The results of the last processed recording, none when there has been none: raised once
    /// the recording is judged, a frame or more after the release.
    Engine::Event<const Results&> FinishedListening;
    Engine::Ref<Engine::Sound::AudioClip> LastAudioClip;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    bool CanvasObject() const override { return true; }

    Engine::UI::Button* Button() const;
    const std::string& TargetSpeech() const noexcept { return _targetSpeech; }
    bool IsListening() const noexcept { return _isListening; }
    /// Between a release and the verdict on what was said.
    bool IsJudging() const noexcept { return _judgement != nullptr; }

    /// Needed before every recording: each release clears them.
    void Initialize(std::string targetSpeech, std::shared_ptr<std::vector<std::string>> wordList);
    void SetEnabled(bool enabled);
    bool DidYouSay(const std::string& text) const;
    void ClearSubscription();
    void StartListening();
    void StopListening();

protected:
    void PostInstantiate() override;

private:
    void StopIfListening(Tech::Flow::Transient&);
    Tech::Flow::Routine FinishJudging(std::shared_ptr<const Tech::Speech::AnswerJudgement> judgement);
    void Finish();
    bool Usable() const;

    std::optional<Client::Layouts::Activities::Common::UI::RecordButton::RecordButtonLayout> _layout;
    Results _lastResults;
    bool _hasMicrophone = true;
    bool _isListening = false;
    std::string _targetSpeech;
    std::shared_ptr<std::vector<std::string>> _wordList;
    std::shared_ptr<const Tech::Speech::AnswerJudgement> _judgement;
    bool _deleting = false;
};

} // namespace Client::Activities::Common::UI
