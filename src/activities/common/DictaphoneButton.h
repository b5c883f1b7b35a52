#pragma once

#include "activities/common/ScriptPart.h"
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

    /// A page's script, whose clips are loaded into the scope and played by key; or a line's
    /// clips, held by the button.
    enum class Mode { ScriptPart = 0, Speech = 1 };

    Engine::Event<> OnStartSpeaking;
    Engine::Event<> OnEndSpeaking;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    bool IsPlayingSound() const { return !Tech::Flow::Transient::IsNullOrDeleted(_playing.Get()); }
    bool IsLoaded() const noexcept { return _loaded; }

    Mode CurrentMode() const noexcept { return _mode; }

    /// The line is a page's script: each segment's clip, loaded by LoadVoiceContent.
    void InitialiseWithScriptPart(Engine::Ref<ScriptPart> scriptPart);
    /// The line is the clip of one asset, loaded by LoadVoiceContent.
    void InitialiseWithKey(Tech::Vexel::Assets::AssetKey audioKey);
    /// The line is the given clips, ready at once; the button keeps them but never changes them.
    void InitialiseWithAudioClips(std::shared_ptr<const SpokenAudio> clips);
    Tech::Flow::Routine LoadVoiceContent();
    /// Only for a line of clips: a script's clips are not held.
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
    Mode _mode = Mode::ScriptPart;
    Engine::Ref<ScriptPart> _scriptPart;
    std::optional<Tech::Vexel::Assets::AssetKey> _audioKey;
    std::shared_ptr<const SpokenAudio> _clips;
    Engine::Ref<Tech::Flow::Coroutine> _playing;
};

} // namespace Client::Activities::Common::UI
