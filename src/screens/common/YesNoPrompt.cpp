/*
 * Runs the yes/no prompt, of which one is live at a time. Initialize makes a master, and Create
 * and Present clone it through CloneFromMaster, which deletes the live prompt and records the new
 * one. The plain form shows its buttons at once; the character form runs a coroutine that speaks a
 * line, shows the buttons and waits for a choice. Both clean up through the Deleted event, which
 * leads to ClearCurrent and Finish. Initialize must come before either form is asked for.
 */
#include "screens/common/YesNoPrompt.h"

#include "assets/AssetKeys.h"

#include "world/actors/Actor.h"
#include "world/actors/ActorController.h"
#include "world/stories/DialogueNode.h"
#include "world/stories/NpcResponses.h"
#include "world/stories/StoryPoint.h"
#include "world/stories/StoryThread.h"

#include "audio/FMODEvent.h"
#include "framework/assets/Asset.h"
#include "framework/scene/GameCanvas.h"
#include "framework/scene/OrvaneInput.h"

#include "engine/core/Enum.h"
#include "engine/scene/SceneObject.h"
#include "engine/sound/AudioClip.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace Client::Screens::Common {

using Tech::Flow::Routine;
using Tech::Flow::Transient;

namespace {

// Weak, so the slot never keeps a prompt alive; Current also filters out one that is deleted but
// still referenced elsewhere.
Engine::Weak<YesNoPrompt>& CurrentSlot() {
    static Engine::Weak<YesNoPrompt> current;
    return current;
}

Engine::Weak<YesNoPrompt>& MasterSlot() {
    static Engine::Weak<YesNoPrompt> master;
    return master;
}

// Empty when the actor's name matches no ActorNames value; such an actor gets no dialogue.
std::optional<Stories::ActorNames> NameOf(const Physicals::Actor& npc) {
    return Engine::TryParseEnum<Stories::ActorNames>(npc.ActorName);
}

} // namespace

YesNoPrompt::YesNoPrompt(Tech::Vexel::Scope& scope) : CloneableWrapper(scope) {}

std::optional<Tech::Vexel::Assets::AssetKey> YesNoPrompt::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(Client::Assets::Screens::Common::NPCPrompt);
}

Engine::Event<YesNoPrompt&>& YesNoPrompt::Opened() {
    static Engine::Event<YesNoPrompt&> event;
    return event;
}

YesNoPrompt* YesNoPrompt::Current() {
    auto* current = CurrentSlot().Get();
    return current && !current->IsDeleted() ? current : nullptr;
}

void YesNoPrompt::Initialize(Tech::Vexel::Scope& scope) {
    auto master = Engine::New<YesNoPrompt>(scope);
    MasterSlot() = Engine::Weak<YesNoPrompt>(master.Get());
    // A scope that has finished loading does not load what is added later.
    if (!scope.InLoadingPhase())
        scope.NewCoroutine(&Tech::Vexel::Physical::Load, static_cast<Tech::Vexel::Physical*>(master.Get()));
}

void YesNoPrompt::Reset() {
    // Deleting first lets the prompt's own Deleted handlers run, so a waiting future gets its
    // answer before the slots are emptied.
    if (auto* current = Current())
        current->Delete();
    CurrentSlot().Reset();
    MasterSlot().Reset();
}

void YesNoPrompt::PostInstantiate() {
    Physical::PostInstantiate();
    _layout.emplace(SceneNode());
    // Scale zero and both buttons inactive: nothing can be seen or pressed until ShowButtons.
    _layout->ButtonLayout->GetTransform().SetLocalScale(glm::vec3(0.0f));
    SetButtonGroupPosition({0.0f, Tech::Vexel::GameCanvas::ReferenceResolution.y / 2});
    _layout->CrossButton->Owner().SetActive(false);
    _layout->TickButton->Owner().SetActive(false);
}

Engine::Ref<YesNoPrompt> YesNoPrompt::CloneFromMaster() {
    auto master = MasterSlot().Lock();
    // Checked before the live prompt is touched, so a missing master leaves that prompt standing.
    if (!master)
        throw Engine::InvalidOperationError("The yes/no prompt has no master: the world is not loaded");
    if (auto* live = Current())
        live->Delete();
    auto prompt = master->CloneInstantiate<YesNoPrompt>();
    CurrentSlot() = Engine::Weak<YesNoPrompt>(prompt.Get());
    // Raised before Create or Present adds its handlers and before the buttons show, so a listener
    // receives a prompt that is not yet fully set up.
    Opened().Raise(*prompt);
    return prompt;
}

void YesNoPrompt::ClearCurrent(Engine::Weak<YesNoPrompt> prompt, Engine::Weak<Physicals::Actor> npc) {
    auto deleted = prompt.Lock();
    if (!deleted)
        return;
    deleted->Finish(npc.Get());
    // A replaced prompt may be cleaned up after its successor took the slot; the comparison keeps
    // it from clearing the newer one.
    if (CurrentSlot().Get() == deleted.Get())
        CurrentSlot().Reset();
}

void YesNoPrompt::ShowButtons(bool cross, bool tick) {
    _layout->CrossButton->Owner().SetActive(cross);
    _layout->TickButton->Owner().SetActive(tick);
    // The group grows in from nothing so the question draws the eye.
    auto& group = *_layout->ButtonLayout.Lock();
    // Set back to zero so that the tween covers the whole growth whatever the scale was before.
    group.GetTransform().SetLocalScale(glm::vec3(0.0f));
    Engine::TweenOptions options;
    options.Time = AppearSeconds;
    options.Ease = Engine::EaseType::OutBack;
    Engine::Tweener::ScaleTo(group, glm::vec3(1.0f), options);
}

Engine::Ref<YesNoPrompt> YesNoPrompt::Create(std::optional<glm::vec2> position, bool deleteAfterChosen) {
    auto prompt = CloneFromMaster();
    Engine::Weak<YesNoPrompt> weak(prompt.Get());
    prompt->Deleted.Add(prompt.Get(), [weak](Transient&) { ClearCurrent(weak, {}); });
    if (position)
        prompt->SetButtonGroupPosition(*position);
    // The handlers act on the live prompt, so a click meant for a replaced prompt reaches the
    // newer one.
    prompt->_layout->CrossButton->OnClick.Add(prompt.Get(), [deleteAfterChosen] {
        auto* current = Current();
        if (!current)
            return;
        // A listener may delete or replace the prompt while the event is raised; this reference
        // keeps the object valid until the handler ends.
        Engine::Ref<YesNoPrompt> hold(current);
        current->Cancelled.Raise();
        if (deleteAfterChosen)
            current->Delete();
    });
    prompt->_layout->TickButton->OnClick.Add(prompt.Get(), [deleteAfterChosen] {
        auto* current = Current();
        if (!current)
            return;
        Engine::Ref<YesNoPrompt> hold(current);
        current->Confirmed.Raise();
        if (deleteAfterChosen)
            current->Delete();
    });
    prompt->ShowButtons(true, true);
    return prompt;
}

std::pair<Engine::Ref<YesNoPrompt>, Engine::Ref<Tech::Flow::Future<bool>>>
YesNoPrompt::CreateFuture(Tech::Vexel::Scope& scope, std::optional<glm::vec2> position,
                          bool deleteAfterChosen) {
    auto future = scope.NewFuture<bool>();
    auto prompt = Create(position, deleteAfterChosen);
    Engine::Weak<Tech::Flow::Future<bool>> weak(future.Get());
    // The first answer wins. On a tick with deleteAfterChosen, Confirmed sets true, then Delete
    // raises Deleted, whose false finds the future already available and is dropped. The weak
    // reference lets the future go away before the prompt does.
    auto answer = [weak](bool value) {
        auto f = weak.Lock();
        if (f && !f->IsDeleted() && !f->Available())
            f->SetValue(value);
    };
    prompt->Cancelled.Add(prompt.Get(), [answer] { answer(false); });
    prompt->Confirmed.Add(prompt.Get(), [answer] { answer(true); });
    // A prompt that goes away unanswered (replaced, or its scope torn down) answers no, so
    // whoever waits gets the world back; Cancelled stays unraised, as nobody pressed the cross.
    prompt->Deleted.Add(prompt.Get(), [answer](Transient&) { answer(false); });
    return {prompt, future};
}

Engine::Ref<YesNoPrompt> YesNoPrompt::Present(Physicals::Actor& npc) {
    auto prompt = CloneFromMaster();
    // Hidden while the character speaks; Run activates it when the buttons are due.
    prompt->SetActive(false);
    Engine::Weak<YesNoPrompt> weak(prompt.Get());
    Engine::Weak<Physicals::Actor> weakNpc(&npc);
    prompt->Deleted.Add(prompt.Get(), [weak, weakNpc](Transient&) { ClearCurrent(weak, weakNpc); });
    prompt->NewCoroutine(&YesNoPrompt::Run, prompt.Get(), weakNpc);
    return prompt;
}

// Prefers the story's current dialogue for the actor and falls back to a random response. The
// result can be empty, and two calls may give different responses, so Run asks once and keeps what
// it got.
Engine::Ref<Stories::DialogueSequence> YesNoPrompt::GetDialogueSequence(Physicals::Actor& npc) {
    auto name = NameOf(npc);
    if (!name)
        return {};
    if (auto* dialogue = Stories::StoryThread::GetCurrentDialogueForActor(*name))
        return Engine::Ref<Stories::DialogueSequence>(dialogue);
    return NpcResponses::GetRandomSequence(*name);
}

bool YesNoPrompt::HasActivity(Physicals::Actor& npc) {
    auto dialogue = GetDialogueSequence(npc);
    return dialogue && dialogue->ThreadName().has_value();
}

void YesNoPrompt::SetButtonGroupPosition(glm::vec2 position) {
    _layout->ButtonLayoutRectTransform->SetAnchoredPosition(position);
}

void YesNoPrompt::SnapButtonGroupToTheBottom() {
    auto& rect = *_layout->ButtonLayoutRectTransform;
    // Half the group's own height: a group 200 high is anchored at y = 100.
    rect.SetAnchoredPosition({0.0f, rect.GetRect().height / 2});
}

void YesNoPrompt::Finish(Physicals::Actor* npc) {
    if (npc)
        SetNPCTalkAnimation(*npc, false);
    if (_speechEvent) {
        // The member is emptied before Delete, as deleting the event raises its Deleted handlers,
        // which call back into this prompt.
        auto event = std::exchange(_speechEvent, nullptr);
        if (!event->IsDeleted())
            event->Delete();
    }
}

void YesNoPrompt::SetNPCTalkAnimation(Physicals::Actor& npc, bool talk) {
    // Once the tick was pressed, the accept animation takes precedence for both values of talk, so
    // the closing call from Finish plays it instead of the end animation. Without an accept
    // animation the usual talk or end one is used.
    const Client::Animation* animation = DidConfirm ? npc.GetDialogueAcceptAnimation() : nullptr;
    if (!animation)
        animation = talk ? npc.GetDialogueTalkAnimation() : npc.GetDialogueEndAnimation();
    if (!animation || !npc.GetActorController())
        return;
    npc.GetActorController()->PlayAnimation(*animation, 0, std::nullopt,
                                            Physicals::Actor::DialogueCrossfadeDuration);
}

// Drives the character form from the spoken line to the choice. Each stage of the speech may fail
// or be absent, and the routine then goes straight on to the buttons, so a missing recording never
// blocks the question.
Routine YesNoPrompt::Run(Engine::Weak<Physicals::Actor> npc) {
    auto character = npc.Lock();
    if (!character) {
        Delete();
        co_return;
    }
    auto dialogue = GetDialogueSequence(*character);
    const bool inThread = dialogue && dialogue->ThreadName().has_value();
    // The story step starts when the character begins to speak, not when the child accepts; one
    // already current is not started again.
    if (inThread && dialogue->State() != Stories::StoryState::Current)
        dialogue->Start();
    SetNPCTalkAnimation(*character, true);
    auto* first = dialogue ? dialogue->GetFirstEntry() : nullptr;
    if (first && first->VoiceOverSpeechKey) {
        auto clip = Tech::Vexel::Assets::Asset::LoadAsync<Engine::Sound::AudioClip>(
            *first->VoiceOverSpeechKey, &GetScope());
        co_yield clip;
        if (clip->Available() && clip->Value()) {
            auto loading =
                Tech::FMOD::FMODEvent::LoadProgrammerSound(&GetScope(), clip->Value(), nullptr, true);
            co_yield loading;
            if (loading->Available() && loading->Value()) {
                _speechEvent = loading->Value();
                Engine::Weak<YesNoPrompt> self(this);
                // Runs when the line ends by itself and also when Finish deletes it. It returns
                // the character to rest and sets the flag that releases the loop below. Both
                // references are weak, as either side may be gone by then.
                _speechEvent->Deleted.Add(this, [self, npc](Transient&) {
                    auto prompt = self.Lock();
                    auto who = npc.Lock();
                    if (!prompt)
                        return;
                    if (who)
                        prompt->SetNPCTalkAnimation(*who, false);
                    prompt->SpeechDidFinish = true;
                });
                _speechEvent->PlayOneShot();
                // A tap shows the buttons at once; the line plays on.
                while (!SpeechDidFinish && !Tech::Vexel::OrvaneInput::GetMouseButtonDown(0))
                    co_yield nullptr;
            }
        }
    }
    SetActive(true);
    // Stands for the pending choice: whichever button is pressed, deleting this transient is what
    // lets the routine go on past its wait.
    auto waitToSelect = NewTransient("WaitToSelect");
    Engine::Weak<Transient> waiting(waitToSelect.Get());
    _layout->CrossButton->OnClick.Add(this, [this, waiting] {
        Cancelled.Raise();
        if (auto w = waiting.Lock(); w && !w->IsDeleted())
            w->Delete();
    });
    // Dialogue outside a story thread offers nothing to accept, so the tick gets no handler and
    // ShowButtons leaves it hidden.
    if (inThread) {
        _layout->TickButton->OnClick.Add(this, [this, dialogue, waitToSelect] {
            // Set before anything else so that every later animation change picks the accept
            // animation.
            DidConfirm = true;
            SetActive(false);
            auto run = NewCoroutine(&YesNoPrompt::SelectedYes, this, dialogue, waitToSelect);
            Engine::Weak<YesNoPrompt> self(this);
            // The prompt was hidden for the time SelectedYes runs; it comes back only if that
            // routine ended without the prompt being deleted.
            run->Deleted.Add(this, [self](Transient&) {
                if (auto prompt = self.Lock(); prompt && !prompt->IsDeleted())
                    prompt->SetActive(true);
            });
        });
    }
    ShowButtons(true, inThread);
    co_yield waitToSelect;
    // Reached after either choice; the Deleted handler from Present then stops the speech and the
    // talk animation.
    Delete();
}

Routine YesNoPrompt::SelectedYes(Engine::Ref<Stories::DialogueSequence> dialogue,
                                 Engine::Ref<Transient> waitToSelect) {
    // Raised before the dialogue is finished, so listeners run ahead of the story's move to its
    // next state.
    Confirmed.Raise();
    // A default-actor point keeps its state when started, so only a current point finishes.
    if (dialogue && dialogue->State() == Stories::StoryState::Current)
        dialogue->Finish();
    // The cross may have ended the wait already. Deleting it here lets Run continue and delete the
    // prompt.
    if (!waitToSelect->IsDeleted())
        waitToSelect->Delete();
    co_return;
}

} // namespace Client::Screens::Common
