/*
 * Runs one dialogue at a time and passes its events on to listeners that outlast it. RunDialogue
 * records the sequence, wraps it in a ScopedDialogue and hooks the scope's events to the manager's
 * own. Finishing clears the current sequence, but the scope is held until its Deleted event
 * reaches Forget. Only after both steps can the next dialogue run.
 */
#include "world/stories/DialogueManager.h"

#include "world/stories/StoryThread.h"

#include "app/widgets/DialogueHud.h"

#include "framework/general/Assert.h"

#include "engine/core/StaticReset.h"

namespace Client::Dialogue {

using Tech::General::Assert;

namespace {
Engine::Ref<DialogueManager>& TheManager() {
    static Engine::Ref<DialogueManager> manager;
    return manager;
}

/// Raises the manager's event with the scope's arguments, only when someone listens.
template <class... A>
void Forward(Engine::Event<A...>& from, Engine::Event<A...>& to, const Engine::Object* owner) {
    // Registered under the owner, the key by which Forget later removes it. The target event is
    // captured by reference and so must outlive the handler.
    from.Add(owner, [&to](A... args) {
        if (!to.Empty())
            to.Raise(args...);
    });
}
} // namespace

DialogueManager* DialogueManager::Instance() { return TheManager().Get(); }

void DialogueManager::Initialize() {
    Engine::StaticReset::Register("DialogueManager", [] { TheManager() = nullptr; });
    TheManager() = Engine::New<DialogueManager>();
    // The query looks the manager up on each call instead of capturing it, so it still answers
    // correctly after a replacement, and answers false when there is none.
    UIs::DialogueHud::SetDialogueInProgressQuery([] {
        auto* manager = Instance();
        return manager && manager->DialogueInProgress();
    });
}

void DialogueManager::RunDialogue(const Engine::Ref<DialogueSequence>& dialogue) {
    // The message arguments are built even when the check passes, so both sequences are tested for
    // null before ToString.
    Assert::True(_current == nullptr, "Dialogue already running. Current: {0} new: {1}",
                 _current ? _current->ToString() : std::string(),
                 dialogue ? dialogue->ToString() : std::string("null"));
    Assert::NotNull(dialogue, "Value cannot be null. (Parameter 'dialogue')");
    // Tested before anything changes: a refusal while the last box slides out leaves the
    // manager idle, so the next request can run.
    Assert::True(_dialogue == nullptr, "There should not already be a dialogue scope active");
    // Set before Start, so that anything reacting to the story point starting already sees a
    // dialogue in progress. A sequence with no thread, or one already at Current, is not started
    // again.
    _current = dialogue;
    if (dialogue->Thread() && dialogue->State() != Stories::StoryState::Current)
        dialogue->Start();

    _dialogue = Engine::New<ScopedDialogue>(dialogue);
    ScopedDialogue& scope = *_dialogue;
    Forward(scope.OnPrepareDialogueParticipants, OnPrepareDialogueParticipants, this);
    Forward(scope.OnPrepareDialogueOwner, OnPrepareDialogueOwner, this);
    Forward(scope.OnDialogueStart, OnDialogueStart, this);
    Forward(scope.OnDialogueStarted, OnDialogueStarted, this);
    // Not a plain Forward, because the current sequence must be cleared before listeners hear of
    // the end. DialogueInProgress is then false inside their handlers, while CanRunDialogue stays
    // false until the scope is deleted.
    scope.OnDialogueFinished.Add(this, [this](DialogueSequence& sequence) {
        _current = nullptr;
        if (!OnDialogueFinished.Empty())
            OnDialogueFinished.Raise(sequence);
    });
    Forward(scope.OnDialogueReset, OnDialogueReset, this);
    Forward(scope.OnDialogueEntryStarted, OnDialogueEntryStarted, this);
    Forward(scope.OnDialogueResultRequested, OnDialogueResultRequested, this);
    Forward(scope.OnDialogueResultProcessed, OnDialogueResultSelected, this);
    scope.Deleted.Add(this, &DialogueManager::Forget);
}

void DialogueManager::Forget(Tech::Flow::Transient& scope) {
    // A scope other than the one held is ignored, so a late call cannot drop a newer dialogue.
    if (_dialogue.Get() != &scope)
        return;
    // The handlers come off while the scope is still held; releasing it first could destroy the
    // events being cleaned. An event newly forwarded in RunDialogue needs its line here as well.
    _dialogue->OnPrepareDialogueParticipants.RemoveAll(this);
    _dialogue->OnPrepareDialogueOwner.RemoveAll(this);
    _dialogue->OnDialogueStart.RemoveAll(this);
    _dialogue->OnDialogueStarted.RemoveAll(this);
    _dialogue->OnDialogueFinished.RemoveAll(this);
    _dialogue->OnDialogueReset.RemoveAll(this);
    _dialogue->OnDialogueEntryStarted.RemoveAll(this);
    _dialogue->OnDialogueResultRequested.RemoveAll(this);
    _dialogue->OnDialogueResultProcessed.RemoveAll(this);
    _dialogue = nullptr;
}

// Builds a sequence with a fresh id and a single entry, then goes through RunDialogue, so the same
// refusals apply while another dialogue is active.
void DialogueManager::RunQuickDialogue(std::string text,
                                       std::optional<Tech::Vexel::Assets::AssetKey> voiceOverSpeech,
                                       ActorNames owner, ActorNames target) {
    auto sequence = Engine::New<DialogueSequence>(std::nullopt, Engine::Guid::New());
    sequence->Owner = owner;
    auto entry = std::make_shared<DialogueEntry>();
    entry->Id = 0;
    // The only entry has id 0, so -1 leads to no further entry.
    entry->NextId = -1;
    entry->RawText = std::move(text);
    entry->VoiceOverSpeechKey = std::move(voiceOverSpeech);
    entry->Actor = owner;
    entry->TargetActor = target;
    sequence->Entries = {entry};
    // Being a set, it holds one participant when owner and target are the same character.
    sequence->Participants = std::set<ActorNames>{owner, target};
    RunDialogue(sequence);
}

} // namespace Client::Dialogue
