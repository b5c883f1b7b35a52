/*
 * Walks a dialogue's entries as a coroutine, telling the world and the dialogue box about each
 * step. Loading comes first: the box and tap effects are made, then pictures and voice clips are
 * awaited, and then the walk starts. The walk halts on a blocker that `Continue` deletes, or on
 * futures that the box completes with an index into the offered answers. Each step is raised
 * twice, first with story types for the world and then with display lines for the box. The walk
 * closes through `EndWalk`, while `ForceQuit` closes the scope from outside.
 */
#include "world/stories/ScopedDialogue.h"

#include "world/stories/StoryThread.h"

#include "world/stories/Actors.h"

#include "framework/assets/Asset.h"
#include "framework/general/Rand.h"
#include "framework/scene/PhysicalGeneric.h"

#include "engine/assets/AssetStore.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Texture2D.h"
#include "engine/sound/AudioClip.h"

#include <algorithm>

namespace Client::Dialogue {

ScopedDialogue::ScopedDialogue(Engine::Ref<DialogueSequence> dialogue) : _dialogue(std::move(dialogue)) {}

// Without the box `_hud` stays null, which the later uses of it check, and no tap effects are
// made.
void ScopedDialogue::CreatePhysicals() {
    if (!WithBox)
        return;
    _hud = Engine::New<UIs::DialogueHud>(*this);
    // The answers' tap effects that are named by template load with the box, in this scope.
    for (const auto& entry : _dialogue->Entries)
        if (entry->HasResponses())
            for (const auto& response : *entry->Responses)
                if (!response->ClickParticle && response->ClickParticleKey)
                    _clickParticles[response.get()] =
                        Engine::New<Tech::Vexel::PhysicalGeneric>(*this, *response->ClickParticleKey, true);
}

Tech::Flow::Routine ScopedDialogue::LoadAllContent() {
    co_yield Scope::LoadAllContent();
    OnDialogueStart.Raise(*_dialogue);
    if (_hud)
        _hud->Instantiate();

    // The answers' pictures and the recorded lines load into this scope before the walk.
    auto barrier = NewBarrier();
    for (const auto& entry : _dialogue->Entries) {
        if (entry->VoiceOverSpeechKey && !Assets.Contains(*entry->VoiceOverSpeechKey))
            barrier->Add(Tech::Vexel::Assets::Asset::LoadAsync<Engine::Sound::AudioClip>(
                *entry->VoiceOverSpeechKey, this));
        if (entry->HasResponses())
            for (const auto& response : *entry->Responses)
                if (response->ResponseIconKey)
                    barrier->Add(Tech::Vexel::Assets::Asset::LoadAsync<Engine::Object>(
                        *response->ResponseIconKey, this));
    }
    // The walk may not start earlier: `LineOf` takes a voice clip only if the scope already holds
    // it, so a line shown before this point could go without its voice.
    co_yield barrier;
    NewCoroutine(&ScopedDialogue::DoDialogueSequence, this);
}

// Call it after the entry's `Prepare`, which fills the texts read here. The line's RawText
// receives the formatted text, not the entry's own RawText. An image key that is not an enum key
// is left out.
UIs::DialogueLine ScopedDialogue::LineOf(const DialogueEntry& entry) const {
    UIs::DialogueLine line;
    line.SpeakerName = std::string(Stories::Actors::CharacterName(entry.Actor));
    line.RawText = entry.FormattedText;
    line.GLMFormattedText = entry.GLMFormattedText;
    line.TargetWordData = *entry.TargetWordData;
    if (entry.DisplayedImage && entry.DisplayedImage->IsEnum())
        line.DisplayedImage = entry.DisplayedImage->Enum();
    if (entry.VoiceOverSpeechKey && Assets.Contains(*entry.VoiceOverSpeechKey))
        line.VoiceOver = Engine::Cast<Engine::Sound::AudioClip>(Assets.GetObject(*entry.VoiceOverSpeechKey));
    line.DontDisplayText = entry.DontDisplayText;
    return line;
}

std::vector<UIs::DialogueResponseLine> ScopedDialogue::LinesOf(const ResponseList& responses) const {
    std::vector<UIs::DialogueResponseLine> lines;
    for (const auto& response : responses) {
        UIs::DialogueResponseLine line{response->GLMFormattedText, response->IconTexture,
                                       response->ClickParticle, response->ClickAnimation, response->ClickSFX};
        // An effect set directly on the answer wins over one made from its template.
        if (auto made = _clickParticles.find(response.get());
            !line.ClickParticle && made != _clickParticles.end())
            line.ClickParticle = made->second;
        // The box draws textures: a loaded picture becomes one, shared through the drawing
        // layer's texture cache.
        if (response->ResponseIconKey && response->ResponseIconKey->IsEnum())
            line.Icon =
                Engine::RenderAssets::LoadTexture(Tech::Vexel::Assets::Asset::GetMapping<Engine::ImageAsset>(
                    response->ResponseIconKey->Enum(), true));
        lines.push_back(std::move(line));
    }
    return lines;
}

void ScopedDialogue::Continue() {
    // The blocker leaves the member before it is deleted, so if the deletion resumes the walk at
    // once, the new blocker the walk stores is not overwritten.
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
    UIs::DialogueRunner::OnDialogueStarted.Raise();

    DialogueEntry* entry = sequence.GetFirstEntry();
    bool revertCameraOnExit = true;
    bool reset = false;
    while (entry) {
        // The node reached last decides about the camera: each entry sets this anew, and a chosen
        // answer replaces its entry's value below.
        revertCameraOnExit = !entry->DontRevertCameraOnExit;
        entry->Prepare();
        OnDialogueEntryStarted.Raise(sequence, *entry);
        UIs::DialogueRunner::OnDialogueEntryStarted.Raise(LineOf(*entry));
        co_yield WaitForContinue();
        // Tested after the wait, so a reset entry is still shown and continued before the walk
        // breaks off.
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
        // A copy, so shuffling leaves the entry's own list in its order. The box's indices refer
        // to this copy, and everything below must use the same order.
        ResponseList offered = *entry->Responses;
        if (entry->RandomizeResponseOrder) {
            // Each offering draws a new order.
            for (size_t i = offered.size(); i > 1; --i)
                std::swap(offered[i - 1], offered[size_t(Tech::General::Rand::NextInt(int32_t(i)))]);
        }
        for (const auto& response : offered)
            response->Prepare();
        // The box answers with the index of the pick.
        auto pickedIndex = NewFuture<int>();
        auto processedIndex = NewFuture<int>();
        // Translates the box's index into the answer for the world's future. The list is captured
        // by value, so the handler does not depend on the coroutine's locals, and `at` throws on
        // an index outside it.
        pickedIndex->Arrived.Add(this, [picked, offered](Tech::Flow::Future<int>& index) {
            if (!picked->IsDeleted())
                picked->Set(offered.at(size_t(index.Value())));
        });
        processedIndex->Arrived.Add(this, [processed, offered](Tech::Flow::Future<int>& index) {
            if (!processed->IsDeleted())
                processed->Set(offered.at(size_t(index.Value())));
        });
        OnDialogueResultRequested.Raise(offered, picked, processed);
        UIs::DialogueRunner::OnDialogueResultRequested.Raise(LinesOf(offered), pickedIndex, processedIndex);
        co_yield picked;
        OnDialogueResultPicked.Raise(*picked->Value());
        co_yield processed;
        // The processed answer, not the picked one, decides where the walk goes next.
        auto response = processed->Value();
        OnDialogueResultProcessed.Raise(*response);
        for (size_t i = 0; i < offered.size(); ++i)
            if (offered[i] == response)
                UIs::DialogueRunner::OnDialogueResultProcessed.Raise(int(i));
        // Listeners receive `picked` and `processed` directly and can complete them without the
        // box, so the index futures may still be open here.
        if (!pickedIndex->IsDeleted())
            pickedIndex->Delete();
        if (!processedIndex->IsDeleted())
            processedIndex->Delete();
        revertCameraOnExit = !response->DontRevertCameraOnExit;
        if (response->ResetNode) {
            reset = true;
            break;
        }
        // −1 gives null here and ends the loop.
        entry = sequence.GetEntryById(response->NextId);
    }
    EndWalk(revertCameraOnExit, reset);
    // This scope holds the box, so it waits for a running transition before deleting itself.
    while (BoxTransitioning())
        co_yield nullptr;
    Delete();
}

void ScopedDialogue::EndWalk(bool revertCameraOnExit, bool reset) {
    DialogueSequence& sequence = *_dialogue;
    // Stored before the finished events, so their listeners can read the final camera choice from
    // the sequence.
    sequence.RevertDefaultCameraOnDialogueFinished = revertCameraOnExit;
    // A reset leaves the story point unfinished so it can be played again. Points of a
    // default-actor thread are skipped because their state does not become Current, which `Finish`
    // requires.
    if (auto* thread = sequence.Thread(); thread && !reset && !thread->IsDefaultActorThread)
        sequence.Finish();
    OnDialogueFinished.Raise(sequence);
    UIs::DialogueRunner::OnDialogueFinished.Raise();
    if (reset)
        OnDialogueReset.Raise(sequence);
}

// Unlike the end of the walk, this does not wait for the box's transition and leaves the
// sequence's camera flag as it was.
void ScopedDialogue::ForceQuit(bool setFinished) {
    // A point of the default-actor thread never becomes Current, so it cannot be finished.
    if (auto* thread = _dialogue->Thread();
        setFinished && thread && _dialogue->State() == Stories::StoryState::Current)
        _dialogue->Finish();
    OnDialogueFinished.Raise(*_dialogue);
    UIs::DialogueRunner::OnDialogueFinished.Raise();
    Delete();
}

} // namespace Client::Dialogue
