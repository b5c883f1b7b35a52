#pragma once

#include "audio/speech/ISpeechRecognizer.h"
#include "layouts/ActivityCommon.h"

#include "framework/scene/Physical.h"

#include "engine/sound/AudioClip.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Sprite;
} // namespace Engine

namespace Tech::Speech {
class AnswerJudgement;
} // namespace Tech::Speech

namespace Client::Activities::Common::UI {

using Tech::Speech::RecognitionResult;

/// The overlay through which speaking games record the child: a countdown while it records,
/// every other sound muted meanwhile, recognition against a small word list, an optional
/// playback with moving level bars, and an optional question to the grown-up when the
/// recognition was not sure. The owner decides what the results mean.
class MicrophonePrompt : public Tech::Vexel::CloneableWrapper<MicrophonePrompt, Tech::Vexel::Physical> {
public:
    static constexpr int PlaybackSlice = 10;
    static constexpr float LoudnessAmplify = 30.0f;
    static constexpr float BarHeightMax = 250.0f;
    static constexpr float BarHeightRest = 15.0f;

    explicit MicrophonePrompt(Tech::Vexel::Scope& scope);
    /// The prompt built from a game's own placing of the overlay, which keeps the overlay's
    /// objects and names.
    MicrophonePrompt(Tech::Vexel::Scope& scope, Tech::Vexel::Assets::AssetKey mould);

    bool PlaybackEnabled = false;
    bool OverridePromptEnabled = false;
    float RecognitionThreshold;

    Engine::Event<> OnActivating;
    Engine::Event<> OnRecordingStarted;
    Engine::Event<const std::vector<RecognitionResult>&> OnRecordingFinished;
    Engine::Event<> OnOverridePromptBegan;
    Engine::Event<> OnOverridePromptEnded;
    Engine::Event<> OnDidWell;
    Engine::Event<> OnTryAgain;

    bool OverridePromptRunning() const noexcept { return _overridePromptRunning; }
    bool IsRecording() const { return !Tech::Flow::Transient::IsNullOrDeleted(_countdown); }
    /// Whether the last recording is being judged: it has ended, and what was heard is not yet
    /// known.
    bool IsJudging() const noexcept { return _judgement != nullptr; }
    const Engine::Ref<Engine::Sound::AudioClip>& LastAudioClip() const noexcept { return _lastAudioClip; }
    const std::string& TargetSentence() const noexcept { return _targetSentence; }
    const std::vector<std::string>& WordList() const noexcept { return _wordList; }

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    bool CanvasObject() const override { return true; }

    /// The developer menu's pretended speech: what the child is taken to have said instead of
    /// what was heard, or nothing to keep the recognition. It is told whether a microphone
    /// exists. Start-up installs it in builds that have the menu.
    static std::function<std::optional<std::string>(bool hasMicrophone)>& DebugSpeech();
    /// The pretended speech as results, one for each space-separated word, when it stands in
    /// for what was heard; nothing when the recognition's results hold.
    static std::optional<std::vector<RecognitionResult>> PretendedSpeech(bool hasMicrophone);

    /// The sign over the playback: shown exactly when a sprite is given.
    void SetSignPictureSprite(const Engine::Ref<Engine::Sprite>& sprite);
    /// Replaces the recogniser's word list. Each entry may be a sentence: an answer is refused
    /// when another entry, whole, fits it clearly better than the target does.
    void ListenForWords(const std::vector<std::string>& words);
    void SetTargetSpeech(const std::string& sentence, bool reinitializeWordsToListenFor);
    /// Starts one recording of `duration` seconds.
    void ActivateButton(float duration);
    bool DidYouSay(const std::string& text) const;
    float GetAccuracy(const std::vector<RecognitionResult>& results) const;
    bool IsAccurateEnough(const std::vector<RecognitionResult>& results) const;
    static std::string SanitizeWordForRecognitionValidation(const std::string& word);

protected:
    void PostInstantiate() override;

private:
    std::optional<Tech::Vexel::Assets::AssetKey> _mould;
    void AddToGrammar(const std::string& entry);
    Tech::Flow::Routine Record(float duration);
    Tech::Flow::Routine Countdown(float duration);
    Tech::Flow::Routine Stop();
    Tech::Flow::Routine Playback();
    Tech::Flow::Routine AskTheGrownUp();
    void Show(bool main, bool bar, bool question);
    void StopListeningIfRecording(Tech::Flow::Transient&);
    static void MuteAll(bool mute);

    bool _overridePromptRunning = false;
    bool _grownUpAnswered = false;
    bool _hasMicrophone = true;
    std::string _targetSentence;
    std::vector<std::string> _wordList;
    std::vector<std::string> _listenedFor; ///< the entries of `ListenForWords`, each once
    std::optional<std::vector<RecognitionResult>> _lastResults;
    std::shared_ptr<const Tech::Speech::AnswerJudgement> _judgement;
    Engine::Ref<Engine::Sound::AudioClip> _lastAudioClip;
    Engine::Ref<Tech::Flow::Transient> _countdown;
    Engine::Ref<Tech::Flow::Coroutine> _recording;
    Engine::Ref<Tech::Flow::Coroutine> _stopping;
    std::optional<Client::Layouts::Activities::Common::UI::MicrophoneOverlay::MicrophoneOverlayLayout>
        _layout;
};

} // namespace Client::Activities::Common::UI
