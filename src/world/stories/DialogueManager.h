#pragma once

#include "world/stories/ScopedDialogue.h"

#include <string>

namespace Client::Dialogue {

/// The one place a dialogue is played through in the world. It runs one sequence at a time
/// and republishes the events of the scope that plays it, so that listeners never need the
/// short-lived scope.
class DialogueManager : public Engine::Object {
public:
    static DialogueManager* Instance();
    /// A new manager without handlers, replacing the one in use.
    static void Initialize();

    Engine::Event<DialogueSequence&> OnPrepareDialogueOwner;
    Engine::Event<DialogueSequence&> OnPrepareDialogueParticipants;
    Engine::Event<DialogueSequence&> OnDialogueStart;
    Engine::Event<DialogueSequence&> OnDialogueStarted;
    /// `Current` is already none when this is raised.
    Engine::Event<DialogueSequence&> OnDialogueFinished;
    Engine::Event<DialogueSequence&> OnDialogueReset;
    Engine::Event<DialogueSequence&, DialogueEntry&> OnDialogueEntryStarted;
    Engine::Event<const ResponseList&, const Engine::Ref<ResponseFuture>&, const Engine::Ref<ResponseFuture>&>
        OnDialogueResultRequested;
    Engine::Event<DialogueResponse&> OnDialogueResultSelected;

    DialogueSequence* Current() const { return _current.Get(); }
    ScopedDialogue* Dialogue() const { return _dialogue.Get(); }
    bool DialogueInProgress() const { return _current != nullptr; }
    /// Whether a new dialogue can run now: none is current and the last one's box has left.
    bool CanRunDialogue() const { return _current == nullptr && _dialogue == nullptr; }

    /// Starts the sequence's story point when it has one and plays it. Asking while a dialogue
    /// is current, or while the previous one's box is still leaving, is refused and changes
    /// nothing.
    void RunDialogue(const Engine::Ref<DialogueSequence>& dialogue);
    /// A one-line dialogue that belongs to no story thread.
    void RunQuickDialogue(std::string text, std::optional<Tech::Vexel::Assets::AssetKey> voiceOverSpeech,
                          ActorNames owner, ActorNames target);

private:
    void Forget(Tech::Flow::Transient& scope);

    Engine::Ref<DialogueSequence> _current;
    Engine::Ref<ScopedDialogue> _dialogue;
};

} // namespace Client::Dialogue
