/*
 * Plays a spoken line when its button is tapped, from a script's clips, one asset key or clips
 * handed over. Each initialiser first drops the previous line and then sets the mode.
 * LoadVoiceContent must finish before Speak, except for clips handed over. Speak runs Play as a
 * coroutine, and the handler on that coroutine's deletion ends the line by raising OnEndSpeaking.
 */
#include "activities/common/DictaphoneButton.h"

#include "assets/Activities.h"

#include "framework/assets/Asset.h"
#include "framework/general/Assert.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"

namespace Client::Activities::Common::UI {

DictaphoneButton::DictaphoneButton(Engine::SceneObject& sceneNode, Tech::Vexel::Scope& scope,
                                   bool preserveSceneNode)
    : CloneableWrapper(sceneNode, scope, preserveSceneNode) {
    Bind();
}

std::optional<Tech::Vexel::Assets::AssetKey> DictaphoneButton::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(Client::Assets::Activities::Common::UI::DictaphoneButton);
}

void DictaphoneButton::Bind() {
    _layout.emplace(SceneNode());
    _layout->EventTrigger->On(Engine::UI::EventTriggerType::PointerUp)
        .Add(this, [this](Engine::UI::BaseEventData&) {
            // The event trigger is separate from the Button, so the interactable state is checked
            // here. Speak turns it off, which keeps a second tap from starting the line over
            // itself.
            if (_layout->Button->Interactable() && SceneNode().ActiveInHierarchy())
                Speak();
        });
}

void DictaphoneButton::Unload() {
    // All three initialisers come through here, so a line still playing has to be stopped before
    // another is set.
    Tech::General::Assert::False(IsPlayingSound(), "You cannot unload voice content while still playing!");
    // The clips handed over stay their owner's: only this button's hold on them goes, and so
    // does the key of an earlier line.
    _clips.reset();
    _audioKey.reset();
    _scriptPart = nullptr;
    _loaded = false;
}

void DictaphoneButton::InitialiseWithScriptPart(Engine::Ref<ScriptPart> scriptPart) {
    Unload();
    _mode = Mode::ScriptPart;
    _scriptPart = std::move(scriptPart);
}

void DictaphoneButton::InitialiseWithKey(Tech::Vexel::Assets::AssetKey audioKey) {
    Unload();
    _mode = Mode::Speech;
    _audioKey = std::move(audioKey);
}

void DictaphoneButton::InitialiseWithAudioClips(std::shared_ptr<const SpokenAudio> clips) {
    Unload();
    _mode = Mode::Speech;
    _clips = std::move(clips);
    // There is nothing to fetch, so Play may run without LoadVoiceContent.
    _loaded = true;
}

// With neither a script nor a key nothing is fetched, clips handed over stay as they are, and the
// button still counts as loaded.
Tech::Flow::Routine DictaphoneButton::LoadVoiceContent() {
    if (_mode == Mode::ScriptPart && _scriptPart) {
        // Into the scope only: playing takes them from there by key.
        auto script = _scriptPart;
        // Looping over the local reference keeps the script alive across the yields, even if a new
        // initialiser clears the member meanwhile.
        for (const auto& part : script->SpeechParts)
            if (part.ClipKey)
                co_yield Tech::Vexel::Assets::Asset::LoadAsync<Engine::Sound::AudioClip>(*part.ClipKey,
                                                                                         &GetScope());
    } else if (_audioKey) {
        auto future =
            Tech::Vexel::Assets::Asset::LoadAsync<Engine::Sound::AudioClip>(*_audioKey, &GetScope());
        co_yield future;
        auto clips = std::make_shared<SpokenAudio>();
        // A clip that fails to load leaves an empty list, and the button still becomes loaded.
        if (future->Available() && future->Value())
            clips->push_back(future->Value());
        _clips = std::move(clips);
    }
    _loaded = true;
}

float DictaphoneButton::GetTotalSpeechTime() const {
    Tech::General::Assert::True(_mode == Mode::Speech,
                                "You can only call this method when the button is in Speech mode.");
    // Also 0 while the clip of a key has not been loaded yet.
    return _clips ? GetTotalLength(*_clips) : 0.0f;
}

void DictaphoneButton::SetEnabled(bool enabled) { _layout->Button->SetInteractable(enabled); }

void DictaphoneButton::Speak() {
    OnStartSpeaking.Raise();
    SetEnabled(false);
    _playing = NewCoroutine(&DictaphoneButton::Play, this);
    _playing->Deleted.Add(this, [this](Tech::Flow::Transient&) {
        // Cleared before the event is raised, so listeners of OnEndSpeaking find IsPlayingSound
        // false and can set the next line at once.
        _playing = nullptr;
        // The button itself may be what is being deleted; its layout is then left alone, but the
        // end is still announced.
        if (!IsDeleted())
            SetEnabled(true);
        OnEndSpeaking.Raise();
    });
}

// Deleting the coroutine runs the handler set in Speak, so OnEndSpeaking is raised for a line cut
// short too. With nothing playing this only enables the button.
void DictaphoneButton::StopSpeaking() {
    if (_playing)
        _playing->Delete();
    SetEnabled(true);
}

Tech::Flow::Routine DictaphoneButton::Play() {
    Tech::General::Assert::True(_loaded, "You must wait for voice content to load before playing!");
    if (_mode == Mode::ScriptPart) {
        auto script = _scriptPart;
        if (!script)
            co_return;
        for (const auto& part : script->SpeechParts) {
            // A segment without a clip, or whose clip does not load, is skipped and the rest still
            // play in order.
            if (!part.ClipKey)
                continue;
            auto clip =
                Tech::Vexel::Assets::Asset::LoadAsync<Engine::Sound::AudioClip>(*part.ClipKey, &GetScope());
            co_yield clip;
            if (clip->Available() && clip->Value())
                co_yield PlayClipOnce(GetScope(), clip->Value());
        }
        co_return;
    }
    if (_clips)
        co_yield PlayClips(GetScope(), *_clips);
}

} // namespace Client::Activities::Common::UI
