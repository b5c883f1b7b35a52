#pragma once

#include "world/stories/DialogueNode.h"
#include "world/stories/StoryPoint.h"

#include "framework/flow/Flow.h"
#include "framework/scene/Physical.h"
#include "framework/scene/Scope.h"

#include <functional>
#include <memory>
#include <vector>

namespace Client::Dialogue {

using Stories::DialogueSequence;
using ResponseList = std::vector<std::shared_ptr<DialogueResponse>>;
using ResponseFuture = Tech::Flow::Future<std::shared_ptr<DialogueResponse>>;

/// Plays one dialogue from its first entry to its end, then deletes itself with the dialogue
/// box and everything it loaded. The box sets the pace: it calls `Continue` and completes the
/// two futures of an offered answer.
class ScopedDialogue : public Tech::Vexel::Scope {
public:
    /// The dialogue box, as the walk sees it. The widgets register theirs; with none the walk
    /// runs on `Continue` and the futures alone.
    struct Box {
        /// Makes the master box in the dialogue's scope, while it loads.
        std::function<void(ScopedDialogue&)> CreateMaster;
        /// Places the box for this dialogue once loaded; the probe answers whether it is still
        /// sliding in or out.
        std::function<std::function<bool()>(ScopedDialogue&)> Instantiate;
    };
    static void RegisterBox(Box box);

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
    void Continue();
    Engine::Ref<Tech::Flow::Transient> WaitForContinue();
    /// Ends at once, the story point finished first when asked and the dialogue has a thread.
    void ForceQuit(bool setFinished);
    bool IsWaitingForContinue() const;

protected:
    bool ShouldShowLoadingIcon() const override { return false; }
    void CreatePhysicals() override;
    Tech::Flow::Routine LoadAllContent() override;

private:
    Tech::Flow::Routine DoDialogueSequence();
    void EndWalk(bool revertCameraOnExit, bool reset);
    bool BoxTransitioning() const { return _isTransitioning && _isTransitioning(); }

    Engine::Ref<DialogueSequence> _dialogue;
    Engine::Ref<Tech::Flow::Transient> _dialogueEntryBlocker;
    std::function<bool()> _isTransitioning;
};

} // namespace Client::Dialogue
