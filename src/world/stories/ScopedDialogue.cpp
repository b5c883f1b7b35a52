#include "world/stories/ScopedDialogue.h"

#include "world/stories/StoryThread.h"

#include "framework/assets/Asset.h"
#include "framework/general/Rand.h"

#include "engine/core/StaticReset.h"

#include <algorithm>

namespace Client::Dialogue {

namespace {
ScopedDialogue::Box& TheBox() {
    static ScopedDialogue::Box box;
    return box;
}
} // namespace

void ScopedDialogue::RegisterBox(Box box) {
    Engine::StaticReset::Register("ScopedDialogue.Box", [] { TheBox() = {}; });
    TheBox() = std::move(box);
}

ScopedDialogue::ScopedDialogue(Engine::Ref<DialogueSequence> dialogue)
    : Scope(false), _dialogue(std::move(dialogue)) {}

void ScopedDialogue::CreatePhysicals() {
    if (TheBox().CreateMaster)
        TheBox().CreateMaster(*this);
}

Tech::Flow::Routine ScopedDialogue::LoadAllContent() {
    co_yield Scope::LoadAllContent();
    OnDialogueStart.Raise(*_dialogue);
    if (TheBox().Instantiate)
        _isTransitioning = TheBox().Instantiate(*this);

    std::vector<Tech::Vexel::Assets::AssetKey> icons;
    for (const auto& entry : _dialogue->Entries)
        if (entry->HasResponses())
            for (const auto& response : *entry->Responses)
                if (response->ResponseIconKey)
                    icons.push_back(*response->ResponseIconKey);
    if (!icons.empty()) {
        auto barrier = NewBarrier();
        for (const auto& key : icons)
            barrier->Add(Tech::Vexel::Assets::Asset::LoadAsync<Engine::Object>(key, this));
        co_yield barrier;
    }
    NewCoroutine(&ScopedDialogue::DoDialogueSequence, this);
}

void ScopedDialogue::Continue() {
    if (auto blocker = std::move(_dialogueEntryBlocker))
        blocker->Delete();
}

bool ScopedDialogue::IsWaitingForContinue() const {
    return _dialogueEntryBlocker && !_dialogueEntryBlocker->IsDeleted();
}

Engine::Ref<Tech::Flow::Transient> ScopedDialogue::WaitForContinue() {
    _dialogueEntryBlocker = NewTransient("Dialogue Blocker");
    return _dialogueEntryBlocker;
}

Tech::Flow::Routine ScopedDialogue::DoDialogueSequence() {
    DialogueSequence& sequence = *_dialogue;
    OnPrepareDialogueOwner.Raise(sequence);
    OnPrepareDialogueParticipants.Raise(sequence);
    OnDialogueStarted.Raise(sequence);

    DialogueEntry* entry = sequence.GetFirstEntry();
    bool revertCameraOnExit = true;
    bool reset = false;
    while (entry) {
        revertCameraOnExit = !entry->DontRevertCameraOnExit;
        entry->Prepare();
        OnDialogueEntryStarted.Raise(sequence, *entry);
        co_yield WaitForContinue();
        if (entry->ResetNode) {
            reset = true;
            break;
        }
        if (entry->NextId != -1) {
            entry = sequence.GetEntryById(entry->NextId);
            co_yield WaitForContinue();
            continue;
        }
        if (!entry->HasResponses()) {
            entry = nullptr;
            co_yield WaitForContinue();
            continue;
        }

        auto picked = NewFuture<std::shared_ptr<DialogueResponse>>();
        auto processed = NewFuture<std::shared_ptr<DialogueResponse>>();
        ResponseList offered = *entry->Responses;
        if (entry->RandomizeResponseOrder) {
            // Each offering draws a new order.
            for (size_t i = offered.size(); i > 1; --i)
                std::swap(offered[i - 1], offered[size_t(Tech::General::Rand::NextInt(int32_t(i)))]);
        }
        for (const auto& response : offered)
            response->Prepare();
        OnDialogueResultRequested.Raise(offered, picked, processed);
        co_yield picked;
        OnDialogueResultPicked.Raise(*picked->Value());
        co_yield processed;
        auto response = processed->Value();
        OnDialogueResultProcessed.Raise(*response);
        revertCameraOnExit = !response->DontRevertCameraOnExit;
        if (response->ResetNode) {
            reset = true;
            break;
        }
        entry = sequence.GetEntryById(response->NextId);
    }
    EndWalk(revertCameraOnExit, reset);
    while (BoxTransitioning())
        co_yield nullptr;
    Delete();
}

void ScopedDialogue::EndWalk(bool revertCameraOnExit, bool reset) {
    DialogueSequence& sequence = *_dialogue;
    sequence.RevertDefaultCameraOnDialogueFinished = revertCameraOnExit;
    if (auto* thread = sequence.Thread(); thread && !reset && !thread->IsDefaultActorThread)
        sequence.Finish();
    OnDialogueFinished.Raise(sequence);
    if (reset)
        OnDialogueReset.Raise(sequence);
}

void ScopedDialogue::ForceQuit(bool setFinished) {
    // A point of the default-actor thread never becomes Current, so it cannot be finished.
    if (auto* thread = _dialogue->Thread();
        setFinished && thread && _dialogue->State() == Stories::StoryState::Current)
        _dialogue->Finish();
    OnDialogueFinished.Raise(*_dialogue);
    Delete();
}

} // namespace Client::Dialogue
