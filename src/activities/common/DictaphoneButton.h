#pragma once

#include "activities/common/SpokenClips.h"

#include "layouts/ActivityCommon.h"

#include "framework/scene/Physical.h"

#include <memory>

namespace Client::Activities::Common::UI {

/// The replay button of a spoken line: a tap plays the line's clips one after another,
/// with the button disabled while it speaks.
class DictaphoneButton : public Tech::Vexel::CloneableWrapper<DictaphoneButton, Tech::Vexel::Physical> {
public:
    explicit DictaphoneButton(Tech::Vexel::Scope& scope) : CloneableWrapper(scope) {}
    /// Wraps an object already on screen and binds it at once.
    DictaphoneButton(Engine::SceneObject& sceneNode, Tech::Vexel::Scope& scope, bool preserveSceneNode);

    Engine::Event<> OnStartSpeaking;
    Engine::Event<> OnEndSpeaking;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    bool IsPlayingSound() const { return !Tech::Flow::Transient::IsNullOrDeleted(_playing.Get()); }
    bool IsLoaded() const noexcept { return _loaded; }

    /// The line is the clip of one asset, loaded by LoadVoiceContent.
    void InitialiseWithKey(Tech::Vexel::Assets::AssetKey audioKey);
    /// The line is the given clips, ready at once; the button keeps them but never changes them.
    void InitialiseWithAudioClips(std::shared_ptr<const SpokenAudio> clips);
    Tech::Flow::Routine LoadVoiceContent();
    float GetTotalSpeechTime() const;
    void SetEnabled(bool enabled);
    void Speak();
    void StopSpeaking();

protected:
    void PostInstantiate() override { Bind(); }

private:
    void Bind();
    void Unload();
    Tech::Flow::Routine Play();

    std::optional<Client::Layouts::Activities::Common::UI::DictaphoneButton::DictaphoneButtonLayout> _layout;
    bool _loaded = false;
    std::optional<Tech::Vexel::Assets::AssetKey> _audioKey;
    std::shared_ptr<const SpokenAudio> _clips;
    Engine::Ref<Tech::Flow::Coroutine> _playing;
};

} // namespace Client::Activities::Common::UI
