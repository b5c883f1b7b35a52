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
            if (_layout->Button->Interactable() && SceneNode().ActiveInHierarchy())
                Speak();
        });
}

void DictaphoneButton::Unload() {
    Tech::General::Assert::False(IsPlayingSound(), "You cannot unload voice content while still playing!");
    // The clips handed over stay their owner's: only this button's hold on them goes, and so
    // does the key of an earlier line.
    _clips.reset();
    _audioKey.reset();
    _loaded = false;
}

void DictaphoneButton::InitialiseWithKey(Tech::Vexel::Assets::AssetKey audioKey) {
    Unload();
    _audioKey = std::move(audioKey);
}

void DictaphoneButton::InitialiseWithAudioClips(std::shared_ptr<const SpokenAudio> clips) {
    Unload();
    _clips = std::move(clips);
    _loaded = true;
}

Tech::Flow::Routine DictaphoneButton::LoadVoiceContent() {
    if (_audioKey) {
        auto future =
            Tech::Vexel::Assets::Asset::LoadAsync<Engine::Sound::AudioClip>(*_audioKey, &GetScope());
        co_yield future;
        auto clips = std::make_shared<SpokenAudio>();
        if (future->Available() && future->Value())
            clips->push_back(future->Value());
        _clips = std::move(clips);
    }
    _loaded = true;
}

float DictaphoneButton::GetTotalSpeechTime() const {
    float total = 0;
    if (_clips)
        for (const auto& clip : *_clips)
            total += clip ? clip->Length() : 0.0f;
    return total;
}

void DictaphoneButton::SetEnabled(bool enabled) { _layout->Button->SetInteractable(enabled); }

void DictaphoneButton::Speak() {
    OnStartSpeaking.Raise();
    SetEnabled(false);
    _playing = NewCoroutine(&DictaphoneButton::Play, this);
    _playing->Deleted.Add(this, [this](Tech::Flow::Transient&) {
        _playing = nullptr;
        if (!IsDeleted())
            SetEnabled(true);
        OnEndSpeaking.Raise();
    });
}

void DictaphoneButton::StopSpeaking() {
    if (_playing)
        _playing->Delete();
    SetEnabled(true);
}

Tech::Flow::Routine DictaphoneButton::Play() {
    Tech::General::Assert::True(_loaded, "You must wait for voice content to load before playing!");
    auto clips = _clips;
    if (!clips)
        co_return;
    for (const auto& clip : *clips)
        if (clip)
            co_yield PlayClipOnce(GetScope(), clip);
}

} // namespace Client::Activities::Common::UI
