#pragma once

#include "layouts/CommonScreens.h"

#include "framework/flow/Future.h"
#include "framework/scene/Physical.h"

#include <glm/vec2.hpp>

#include <optional>
#include <utility>

namespace Client::Physicals {
class Actor;
}
namespace Client::Stories {
class DialogueSequence;
}
namespace Tech::FMOD {
class FMODEvent;
}

namespace Client::Screens::Common {

/// The tick and the cross over the world: the one yes/no question a child is asked at a time.
/// The plain form raises Confirmed or Cancelled; the character form first lets a character say
/// the first line of its dialogue and lets the tick accept the story step it offers. While a
/// prompt exists the avatar stays where it is.
class YesNoPrompt : public Tech::Vexel::CloneableWrapper<YesNoPrompt, Tech::Vexel::Physical> {
public:
    explicit YesNoPrompt(Tech::Vexel::Scope& scope);

    Engine::Event<> Cancelled;
    Engine::Event<> Confirmed;
    bool DidConfirm = false;
    bool SpeechDidFinish = false;

    /// Raised with each prompt as it is shown, so the world can hold the avatar still.
    static Engine::Event<YesNoPrompt&>& Opened();
    /// The live prompt, or null.
    static YesNoPrompt* Current();
    static bool IsOpen() { return Current() != nullptr; }

    /// Makes the master every prompt is cloned from; it loads with `scope`.
    static void Initialize(Tech::Vexel::Scope& scope);
    /// Forgets the master and the live prompt (a runtime torn down, tests).
    static void Reset();
    /// Replaces any live prompt by a plain one.
    static Engine::Ref<YesNoPrompt> Create(std::optional<glm::vec2> position, bool deleteAfterChosen);
    /// A plain prompt and the future of its answer: true on the tick, false on the cross or
    /// when the prompt goes away unanswered.
    static std::pair<Engine::Ref<YesNoPrompt>, Engine::Ref<Tech::Flow::Future<bool>>>
    CreateFuture(Tech::Vexel::Scope& scope, std::optional<glm::vec2> position, bool deleteAfterChosen);
    /// Replaces any live prompt by the character form for `npc`.
    static Engine::Ref<YesNoPrompt> Present(Physicals::Actor& npc);
    /// Whether the dialogue the prompt would use for the character belongs to a story thread.
    static bool HasActivity(Physicals::Actor& npc);
    /// The character's own dialogue, else its story's current one, else a quick greeting.
    static Engine::Ref<Stories::DialogueSequence> GetDialogueSequence(Physicals::Actor& npc);

    void SetButtonGroupPosition(glm::vec2 position);
    void SnapButtonGroupToTheBottom();
    /// Ends the character's talk animation and the spoken line.
    void Finish(Physicals::Actor* npc);
    void SetNPCTalkAnimation(Physicals::Actor& npc, bool talk);

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    bool CanvasObject() const override { return true; }

    /// How long the buttons take to grow in.
    static constexpr float AppearSeconds = 0.35f;

protected:
    void PostInstantiate() override;

private:
    static Engine::Ref<YesNoPrompt> CloneFromMaster();
    static void ClearCurrent(Engine::Weak<YesNoPrompt> prompt, Engine::Weak<Physicals::Actor> npc);
    void ShowButtons(bool cross, bool tick);
    Tech::Flow::Routine Run(Engine::Weak<Physicals::Actor> npc);
    Tech::Flow::Routine SelectedYes(Engine::Ref<Stories::DialogueSequence> dialogue,
                                    Engine::Ref<Tech::Flow::Transient> waitToSelect);

    std::optional<Layouts::Screens::Common::NPCPrompt::NPCPromptLayout> _layout;
    Engine::Ref<Tech::FMOD::FMODEvent> _speechEvent;
};

} // namespace Client::Screens::Common
