#pragma once

#include "app/widgets/DialogueRunner.h"
#include "app/widgets/FormattedTextDisplay.h"

#include "engine/render/Sprite.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Selectable.h"

#include "layouts/WorldDialogue.h"

#include <functional>
#include <map>

namespace Client::UIs {

/// The dialogue box of the world: it slides up while a character talks, shows the speaker's
/// name, types the line (with a soft typing sound, or in step with its voice), shows the
/// line's target-word pictures, an optional picture and up to four answers, of which only the
/// first tapped counts.
class DialogueHud : public Tech::Vexel::CloneableWrapper<DialogueHud, Tech::Vexel::Physical> {
public:
    static constexpr int DialogueHUDSpawnAnimTime = 933;
    static constexpr float SkipProtectionDuration = 2.0f;
    static constexpr float OffScreenDrop = 250;

    explicit DialogueHud(DialogueRunner& runner);

    /// Whether the pointer belongs to something other than the world now: the developer menu,
    /// a running conversation, or an interface object under the pointer. World input asks
    /// before it walks the avatar or takes a tap on the world.
    static bool HasControlOfMouse();
    /// How the dialogue box learns that a conversation runs, and the developer menu that it
    /// has input; set by their owners, unset reads as no.
    static void SetDialogueInProgressQuery(std::function<bool()> query);
    static void SetDeveloperMenuInputQuery(std::function<bool()> query);
    DialogueHud(const DialogueHud& other) = default;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    bool CanvasObject() const override { return true; }

    bool IsTransitioning = false;
    const std::optional<Layouts::World::UI::HUD::HUDLayout>& Layout() const { return _layout; }
    FormattedText::FormattedTextDisplay& Display() { return *_worldHudDialogue; }

    void Show();
    void Hide();
    void SetDialogueBoxEnabled(bool enabled, bool withTransition);
    void ContinueDialogue();
    void OnSkipPressed() { ContinueDialogue(); }
    /// The replay button's handler: says the line's voice again, with the answers hidden while
    /// it speaks; nothing while it speaks already or for a line without a voice.
    void ReplayVoice();
    /// Whether the line's voice is being said, by the typing or by the replay button.
    bool IsSpeaking() const { return !Tech::Flow::Transient::IsNullOrDeleted(_voice); }

protected:
    void PostInstantiate() override;

private:
    void OnStarted();
    void OnEntryStarted(const DialogueLine& entry);
    void OnResultRequested(const std::vector<DialogueResponseLine>& responses,
                           const Engine::Ref<Tech::Flow::Future<int>>& picked,
                           const Engine::Ref<Tech::Flow::Future<int>>& processed);
    void ClearResponseButtons();
    void ProtectSkip();
    void OnResponseClicked(int index);
    /// The answer's effect, cloned onto its button and held still until the tap.
    void AddClickParticle(size_t index, Tech::Vexel::Physical* effect, Engine::SceneObject& button);
    /// Plays the tapped answer's effect; the guard holds until its particles are gone.
    void PlayClickParticle(size_t index, Tech::Flow::Barrier& guard);
    Tech::Flow::Routine TypeWriterEffect(DialogueLine entry);
    /// Makes the line the box's own: its replay button, with the last line's voice stopped, and
    /// its picture, loaded and hidden until the line is complete.
    void InitialiseDialogueNode(const DialogueLine& entry);
    Tech::Flow::Routine InitialiseTypeWriterEffect(DialogueLine entry);
    Tech::Flow::Routine FinishTypeWriterEffect();
    Tech::Flow::Routine ShowWhenTextMayShow(Engine::Weak<Engine::SceneObject> button);
    /// Says the line's voice; the replay button is disabled and the answers hidden meanwhile.
    void Speak(const Engine::Ref<Engine::Sound::AudioClip>& clip);
    void StopSpeaking();
    Tech::Flow::Routine WhileSpeaking(std::vector<Engine::Weak<Engine::SceneObject>> hidden);
    void PlayTypingSound(bool endOfSentence);
    Engine::UI::UIText* Text() const;

    Engine::Weak<DialogueRunner> _dialogue;
    Engine::Ref<FormattedText::FormattedTextDisplay> _worldHudDialogue;
    std::optional<Layouts::World::UI::HUD::HUDLayout> _layout;
    Engine::Ref<Tech::Flow::Coroutine> _dialogueTypeWriter;
    Engine::Ref<Tech::Flow::Transient> _voice;
    bool _isTypeWriterEffectInitialised = false;
    bool _canDisplayText = false;
    std::optional<DialogueLine> _currentEntry;
    std::vector<Engine::Weak<Engine::SceneObject>> _activeResponseButtonGOs;
    /// The answers of the current request, in button order.
    std::vector<DialogueResponseLine> _responses;
    Engine::Ref<Tech::Flow::Future<int>> _resultPickedFuture, _resultProcessedFuture;
    bool _responsePicked = false;
    std::vector<Engine::Ref<Engine::Sprite>> _buttonSprites; ///< each answer's own look, behind a picture
    std::vector<Engine::Ref<Tech::Vexel::Physical>> _clickParticles;         ///< each shown answer's effect
    std::map<size_t, Engine::UI::Selectable::Transition> _buttonTransitions; ///< as authored
    Engine::Ref<Engine::Tween> _dialogueBoxTween;
    glm::vec3 _onScreenPosition{0}, _offScreenPosition{0};
};

} // namespace Client::UIs
