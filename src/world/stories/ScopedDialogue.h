#pragma once

#include "world/stories/DialogueNode.h"
#include "world/stories/StoryPoint.h"

#include "app/widgets/DialogueHud.h"
#include "app/widgets/DialogueRunner.h"
#include "framework/flow/Flow.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace Client::Dialogue {

using Stories::DialogueSequence;
using ResponseList = std::vector<std::shared_ptr<DialogueResponse>>;
using ResponseFuture = Tech::Flow::Future<std::shared_ptr<DialogueResponse>>;

/// Plays one dialogue from its first entry to its end, then deletes itself with the dialogue
/// box and everything it loaded. The box sets the pace: it calls `Continue` and completes the
/// two futures of an offered answer. The events declared here carry the story's own types and
/// are what the world listens to (through the dialogue manager); the box follows the runner's
/// events of the same names, which carry the lines as it shows them.
class ScopedDialogue : public UIs::DialogueRunner {
public:
    /// Whether the dialogue box is shown; tests of the walk alone turn it off.
    static inline bool WithBox = true;

    explicit ScopedDialogue(Engine::Ref<DialogueSequence> dialogue);

    Engine::Event<DialogueSequence&> OnPrepareDialogueOwner;
    Engine::Event<DialogueSequence&> OnPrepareDialogueParticipants;
    Engine::Event<DialogueSequence&> OnDialogueStart;
    Engine::Event<DialogueSequence&> OnDialogueStarted;
    Engine::Event<DialogueSequence&> OnDialogueFinished;
    Engine::Event<DialogueSequence&> OnDialogueReset;
    Engine::Event<DialogueSequence&, DialogueEntry&> OnDialogueEntryStarted;
    Engine::Event<const ResponseList&, const Engine::Ref<ResponseFuture>&, const Engine::Ref<ResponseFuture>&>
        OnDialogueResultRequested;
    Engine::Event<DialogueResponse&> OnDialogueResultPicked;
    Engine::Event<DialogueResponse&> OnDialogueResultProcessed;

    DialogueSequence& Sequence() const { return *_dialogue; }
    /// Ends the wait of the walk, if it is waiting.
    void Continue() override;
    Engine::Ref<Tech::Flow::Transient> WaitForContinue();
    /// Ends at once, the story point finished first when asked and the dialogue has a thread.
    void ForceQuit(bool setFinished);
    bool IsWaitingForContinue() const;
    /// The dialogue box while it stands; none without one.
    UIs::DialogueHud* HUD() const { return _hud.Get(); }

protected:
    bool ShouldShowLoadingIcon() const override { return false; }
    void CreatePhysicals() override;
    Tech::Flow::Routine LoadAllContent() override;

private:
    Tech::Flow::Routine DoDialogueSequence();
    void EndWalk(bool revertCameraOnExit, bool reset);
    bool BoxTransitioning() const { return _hud && _hud->IsTransitioning; }
    UIs::DialogueLine LineOf(const DialogueEntry& entry) const;
    std::vector<UIs::DialogueResponseLine> LinesOf(const ResponseList& responses) const;

    Engine::Ref<DialogueSequence> _dialogue;
    Engine::Ref<Tech::Flow::Transient> _dialogueEntryBlocker;
    Engine::Ref<UIs::DialogueHud> _hud;
    /// The tap effects this scope made for answers that name theirs by template.
    std::map<const DialogueResponse*, Engine::Ref<Tech::Vexel::Physical>> _clickParticles;
};

} // namespace Client::Dialogue
