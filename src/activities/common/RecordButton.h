#pragma once

#include "audio/speech/ISpeechRecognizer.h"
#include "layouts/ActivityCommon.h"

#include "framework/scene/Physical.h"

#include <memory>

namespace Client::Activities::Common::UI {

/// A hold-to-speak button: pressing starts the recogniser, releasing stops it and reports
/// what was heard against the word list. A recording never lasts longer than three seconds.
class RecordButton : public Tech::Vexel::CloneableWrapper<RecordButton, Tech::Vexel::Physical> {
public:
    static constexpr int RecordingSeconds = 3;
    using Results = std::optional<std::vector<Tech::Speech::RecognitionResult>>;

    explicit RecordButton(Tech::Vexel::Scope& scope);

    Engine::Event<> StartedListening;
    /// The results of the last processed recording, none when there has been none.
    Engine::Event<const Results&> FinishedListening;
    Engine::Ref<Engine::Sound::AudioClip> LastAudioClip;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    bool CanvasObject() const override { return true; }

    Engine::UI::Button* Button() const;
    const std::string& TargetSpeech() const noexcept { return _targetSpeech; }
    bool IsListening() const noexcept { return _isListening; }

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
    bool Usable() const;

    std::optional<Client::Layouts::Activities::Common::UI::RecordButton::RecordButtonLayout> _layout;
    Results _lastResults;
    bool _hasMicrophone = true;
    bool _isListening = false;
    std::string _targetSpeech;
    std::shared_ptr<std::vector<std::string>> _wordList;
};

} // namespace Client::Activities::Common::UI
