#pragma once

#include "app/widgets/FormattedText.h"

#include "framework/flow/Flow.h"
#include "framework/scene/Physical.h"
#include "framework/scene/Scope.h"

#include "engine/render/Texture.h"
#include "engine/sound/AudioClip.h"

namespace Client::UIs {

/// One answer the child can pick.
struct DialogueResponseLine {
    std::string GLMFormattedText;
    Engine::Ref<Engine::Texture> Icon;
    /// A loaded particle effect, cloned onto the answer's button and played when it is tapped.
    Engine::Ref<Tech::Vexel::Physical> ClickParticle;
    /// The state the button's animator plays on the tap; none plays the box's own.
    std::optional<std::string> ClickAnimation;
    /// The sound of the tap; none for no sound.
    std::optional<Engine::EnumKey> ClickSFX;
};

/// One line of a conversation as the dialogue box shows it.
struct DialogueLine {
    std::string SpeakerName;
    std::string RawText;
    std::string GLMFormattedText;
    std::vector<FormattedText::FormattedWordData> TargetWordData;
    std::optional<Engine::EnumKey> DisplayedImage;
    Engine::Ref<Engine::Sound::AudioClip> VoiceOver;
    bool DontDisplayText = false;
    bool HasVoiceOver() const { return VoiceOver != nullptr; }
};

/// The scope that runs a conversation, whose steps the dialogue box follows: it raises an event
/// for each step and waits for the box's Continue or for the futures of a response.
class DialogueRunner : public Tech::Vexel::Scope {
public:
    Engine::Event<> OnDialogueStarted;
    Engine::Event<const DialogueLine&> OnDialogueEntryStarted;
    /// The responses, the future the first pick settles with its index, and the future settled
    /// when the pick has been shown.
    Engine::Event<const std::vector<DialogueResponseLine>&, const Engine::Ref<Tech::Flow::Future<int>>&,
                  const Engine::Ref<Tech::Flow::Future<int>>&>
        OnDialogueResultRequested;
    Engine::Event<int> OnDialogueResultProcessed;
    Engine::Event<> OnDialogueFinished;

    /// Ends the wait for the box, when there is one.
    virtual void Continue() = 0;

protected:
    DialogueRunner() : Scope(false) {}
};

} // namespace Client::UIs
