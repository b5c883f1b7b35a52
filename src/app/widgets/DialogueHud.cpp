/*
 * Shows a running dialogue in the world's HUD, driven by the runner's events. A start slides the
 * box in and holds text back for a set time; each displayed line then gets a typing coroutine,
 * whose deletion, at the end or on a cut, triggers the step that reveals the whole line. Requested
 * answers fill the buttons, and a tap reports twice: the pick at once, the processed result after
 * the motion and effects. Coroutines and callbacks meet through shared flags for text permission,
 * line preparation and the first tap, so the order in which these change matters.
 */
#include "app/widgets/DialogueHud.h"

#include "app/widgets/DialogueTyping.h"

#include "SoundKeys.h"
#include "animations/World/UI/Internals/DialogueResponseAnimator.h"
#include "app/animation/AnimationUtility.h"
#include "assets/World.h"
#include "audio/FMODController.h"
#include "audio/FMODEvent.h"

#include "framework/assets/Asset.h"
#include "framework/engine/Extensions.h"
#include "framework/general/Log.h"
#include "framework/scene/OrvaneInput.h"

#include "engine/animation/Animator.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIText.h"

#include <algorithm>
#include <limits>

namespace Client::UIs {

using Engine::Ref;
using Engine::Weak;
using Tech::Flow::Routine;
using Tech::Flow::Transient;
using Misc = Client::FMOD::Banks::World::sfx::World::_Misc_;
using ResponseAnimations =
    Client::Animations::World::UI::Internals::DialogueResponseAnimator::DialogueResponseAnimatorAnimations;

namespace {

// The function-local static is built on first use, so a query can be set at any point of start-up.
// Until one is set it is empty, and callers must test it before calling.
std::function<bool()>& DialogueInProgressQuery() {
    static std::function<bool()> query;
    return query;
}

std::function<bool()>& DeveloperMenuInputQuery() {
    static std::function<bool()> query;
    return query;
}

} // namespace

// The two queries are asked first and an unset one counts as no; only then is the pointer tested
// against the interface. With no current event system the last test is false.
bool DialogueHud::HasControlOfMouse() {
    if (auto& menu = DeveloperMenuInputQuery(); menu && menu())
        return true;
    if (auto& dialogue = DialogueInProgressQuery(); dialogue && dialogue())
        return true;
    auto* events = Engine::UI::EventSystem::Current();
    return events && events->IsScreenPointOverGameObject(Tech::Vexel::OrvaneInput::MousePosition());
}

void DialogueHud::SetDialogueInProgressQuery(std::function<bool()> query) {
    DialogueInProgressQuery() = std::move(query);
}

void DialogueHud::SetDeveloperMenuInputQuery(std::function<bool()> query) {
    DeveloperMenuInputQuery() = std::move(query);
}

DialogueHud::DialogueHud(DialogueRunner& runner)
    : CloneableWrapper(runner), _dialogue(Weak<DialogueRunner>(&runner)),
      _worldHudDialogue(Engine::New<FormattedText::FormattedTextDisplay>(runner)) {}

std::optional<Tech::Vexel::Assets::AssetKey> DialogueHud::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(Client::Assets::World::UI::HUD);
}

// Null until PostInstantiate has built the layout, and also when the text object is gone, so
// callers check the result.
Engine::UI::UIText* DialogueHud::Text() const { return _layout ? _layout->DialogueBoxText.Get() : nullptr; }

void DialogueHud::PostInstantiate() {
    Physical::PostInstantiate();
    // Built before anything else here, since all that follows reads its references.
    _layout.emplace(SceneNode());
    _worldHudDialogue->Initialise({_layout->DialogueBoxText, _layout->DialogueImagesConatinerSceneNode});
    if (DialogueRunner* runner = _dialogue.Get()) {
        runner->OnDialogueStarted.Add(this, &DialogueHud::OnStarted);
        runner->OnDialogueEntryStarted.Add(this, &DialogueHud::OnEntryStarted);
        runner->OnDialogueResultRequested.Add(this, &DialogueHud::OnResultRequested);
        // The processed index is not needed: whichever answer was picked, all the buttons are
        // cleared.
        runner->OnDialogueResultProcessed.Add(this, [weak = Weak<DialogueHud>(this)](int) {
            if (auto* self = weak.Get())
                self->ClearResponseButtons();
        });
        runner->OnDialogueFinished.Add(this, [weak = Weak<DialogueHud>(this)] {
            if (auto* self = weak.Get())
                self->SetDialogueBoxEnabled(false, true);
        });
    }
    for (const auto& button : _layout->ResponseButtons)
        if (auto* b = button.Get())
            b->Owner().SetActive(false);
    if (auto* confirm = _layout->ConfirmButton.Get())
        confirm->Owner().SetActive(false);
    if (auto* skip = _layout->DialogueBoxSkipButton.Get())
        skip->OnClick.Add(this, &DialogueHud::OnSkipPressed);
    if (auto* replay = _layout->ReplayVoiceOverBtnSceneNode.Get()) {
        replay->SetActive(false);
        if (auto* button = replay->GetComponent<Engine::UI::Button>())
            button->OnClick.Add(this, &DialogueHud::ReplayVoice);
    }
    if (auto* parent = _layout->DialogueBoxParent.Get()) {
        // The place the box has in the loaded layout becomes its resting place, and the hidden
        // place lies OffScreenDrop below it. Both must be known before the box is first disabled
        // further down, which moves it to the hidden one.
        _onScreenPosition = parent->GetTransform().LocalPosition();
        _offScreenPosition = _onScreenPosition - glm::vec3(0, OffScreenDrop, 0);
    }
    SetDialogueBoxEnabled(false, false);
    Show();
}

void DialogueHud::Show() { SceneNode().SetActive(true); }
void DialogueHud::Hide() { SceneNode().SetActive(false); }

// Without a transition the box jumps to its place and is switched on or off at once. With one it
// slides, and when sliding out it stays active until the tween ends, as an inactive box would not
// be seen moving.
void DialogueHud::SetDialogueBoxEnabled(bool enabled, bool withTransition) {
    if (_dialogueBoxTween && !_dialogueBoxTween->IsDone())
        _dialogueBoxTween->Stop(); // its end handlers run now, so a cut slide-out still hides the box
    _dialogueBoxTween = nullptr;
    Engine::SceneObject* parent = _layout ? _layout->DialogueBoxParent.Get() : nullptr;
    if (parent == nullptr)
        return;
    if (!withTransition) {
        parent->SetActive(enabled);
        parent->GetTransform().SetLocalPosition(enabled ? _onScreenPosition : _offScreenPosition);
        return;
    }
    // Set only after the previous tween was stopped, because that tween's end handler clears the
    // flag and would otherwise wipe out the new value.
    IsTransitioning = true;
    Engine::TweenOptions options;
    options.IsLocal = true;
    // The box may still hold the last line of an earlier dialogue, so name and text are emptied
    // before it comes into view. On the way out they stay readable.
    if (enabled) {
        if (auto* name = _layout->SpeakersName.Get())
            name->SetText("");
        if (auto* text = Text())
            text->SetText("");
        parent->SetActive(true);
        options.Time = 0.5f;
        options.Ease = Engine::EaseType::OutQuad;
    } else {
        options.Time = 0.3f;
        options.Ease = Engine::EaseType::InQuad;
    }
    _dialogueBoxTween =
        Engine::Tweener::MoveTo(*parent, enabled ? _onScreenPosition : _offScreenPosition, options);
    // The box is captured apart from the hud, so a finished slide-out still hides it when the hud
    // itself no longer exists.
    _dialogueBoxTween->Ended.Add(
        this, [weak = Weak<DialogueHud>(this), enabled, object = Weak<Engine::SceneObject>(parent)] {
            if (!enabled)
                if (auto* box = object.Get())
                    box->SetActive(false);
            if (auto* self = weak.Get())
                self->IsTransitioning = false;
        });
}

// Closes the gate that typing, finishing and answer buttons all poll, then opens it again after
// DialogueHUDSpawnAnimTime. A line or an answer request arriving during the slide is thus prepared
// but not shown yet.
void DialogueHud::OnStarted() {
    _canDisplayText = false;
    SetDialogueBoxEnabled(true, true);
    NewScheduleOnce(DialogueHUDSpawnAnimTime, [weak = Weak<DialogueHud>(this)] {
        if (auto* self = weak.Get())
            self->_canDisplayText = true;
    });
}

// Turns the skip button off for SkipProtectionDuration, so that a tap carried over from the
// previous line or request does not skip the new one. The timer holds the button weakly and does
// nothing if it has gone.
void DialogueHud::ProtectSkip() {
    auto* skip = _layout ? _layout->DialogueBoxSkipButton.Get() : nullptr;
    if (skip == nullptr)
        return;
    skip->SetInteractable(false);
    NewScheduleOncef(SkipProtectionDuration, [weak = Weak<Engine::UI::Button>(skip)] {
        if (auto* button = weak.Get())
            button->SetInteractable(true);
    });
}

void DialogueHud::OnEntryStarted(const DialogueLine& entry) {
    ProtectSkip();
    // Emptying this list also stops a voice that is still playing from bringing the previous
    // line's answers back when it ends.
    _activeResponseButtonGOs.clear();
    if (!Transient::IsNullOrDeleted(_dialogueTypeWriter))
        _dialogueTypeWriter->Delete();
    _dialogueTypeWriter = nullptr;
    if (entry.DontDisplayText) {
        // Nothing is typed, but the line's voice can be replayed and its picture is ready.
        InitialiseDialogueNode(entry);
        return;
    }
    // The full text is set during preparation, so the visible count must be zero beforehand or the
    // whole line would flash up before typing.
    if (auto* text = Text())
        text->SetMaxVisibleCharacters(0);
    // Held by the hud, so it holds the hud weakly: a strong hold both ways would keep them alive.
    _dialogueTypeWriter = NewCoroutine(&DialogueHud::TypeWriterEffect, this, entry);
    // Runs both when typing completes and when it is cut short, so the line is completed in one
    // place. A hud that is itself being deleted starts no new coroutine.
    _dialogueTypeWriter->Deleted.Add(this, [weak = Weak<DialogueHud>(this)](Transient&) {
        if (auto* self = weak.Get(); self && !self->IsDeleted())
            self->NewCoroutine([hud = Ref<DialogueHud>(self)] { return hud->FinishTypeWriterEffect(); });
    });
    if (auto* name = _layout->SpeakersName.Get()) {
        name->SetText(entry.SpeakerName);
        // A speaker with no name of its own (a classmate, a customer) shows no empty tab.
        if (auto* tab = name->Owner().GetTransform().Parent())
            tab->Owner().SetActive(!entry.SpeakerName.empty());
    }
}

// Makes the line current for replay and for the finishing step, then resets voice, replay button
// and picture. The picture is loaded here but kept hidden; the finishing step shows it once the
// text is complete.
void DialogueHud::InitialiseDialogueNode(const DialogueLine& entry) {
    _currentEntry = entry;
    // The replay button shows exactly for a line with a voice, and the last line's voice stops.
    StopSpeaking();
    if (auto* replay = _layout->ReplayVoiceOverBtnSceneNode.Get())
        replay->SetActive(entry.HasVoiceOver());
    if (auto* image = _layout->DisplayedImage.Get()) {
        image->Owner().SetActive(false);
        if (entry.DisplayedImage) {
            try {
                std::string path =
                    Tech::Vexel::Assets::Asset::GetMapping<Engine::ImageAsset>(*entry.DisplayedImage, true);
                image->SetTexture(Engine::RenderAssets::LoadTexture(path));
            } catch (const std::exception& e) {
                // A picture that cannot be found or loaded is only logged, so the dialogue goes on
                // without stopping at it.
                Tech::General::Log::Error(std::string("Could not load the line's picture: ") + e.what());
            }
        }
    }
}

// Takes the line by value, because a coroutine outlives the call that started it and a reference
// could dangle across a suspension.
Routine DialogueHud::InitialiseTypeWriterEffect(DialogueLine entry) {
    _worldHudDialogue->CleanUpDialogue();
    InitialiseDialogueNode(entry);
    if (auto* text = Text())
        text->SetText(entry.GLMFormattedText);
    co_yield _worldHudDialogue->SetupDialogue(
        FormattedText::FormattedTextInput(entry.RawText, entry.GLMFormattedText, entry.TargetWordData));
    // Raised only after the display's setup has completed; FinishTypeWriterEffect waits for it,
    // which matters when a line is skipped before its setup is done.
    _isTypeWriterEffectInitialised = true;
}

void DialogueHud::PlayTypingSound(bool endOfSentence) {
    if (!Tech::FMOD::FMODController::IsInitialised())
        return; // before the sound system has started the box types silently
    Engine::New<Tech::FMOD::FMODEvent>(Client::FMOD::SoundKey(endOfSentence ? Misc::TypingEnd : Misc::Typing),
                                       &GetScope(), true, true, false);
}

// Prepares the line, waits for the gate, reveals the characters at the pace of the voice or of the
// typing rules, waits for the voice to end and then moves the dialogue on by itself. Deleting the
// coroutine at any point leaves the rest to FinishTypeWriterEffect.
Routine DialogueHud::TypeWriterEffect(DialogueLine entry) {
    // The preparation belongs to the box, so that skipping the typing does not cut it short.
    co_yield NewCoroutine(
        [self = Ref<DialogueHud>(this), entry] { return self->InitialiseTypeWriterEffect(entry); });
    // Pacing and counts use this string rather than the formatted text, so its length is the
    // number of visible characters aimed for.
    std::string typing = DialogueTyping::TypingString(entry.GLMFormattedText);
    while (!_canDisplayText)
        co_yield nullptr;
    auto* text = Text();
    float seconds = entry.VoiceOver ? entry.VoiceOver->Length() : 0;
    if (DialogueTyping::TypesWithVoice(entry.HasVoiceOver(), seconds, typing.size())) {
        // The recording sets the pace; it is heard once the sound system has started.
        Speak(entry.VoiceOver);
        float elapsed = 0;
        // The count is worked out anew from the total elapsed time each frame, so a slow frame is
        // caught up by showing several characters at once. Without a text object the loop is
        // passed over.
        while (text && text->MaxVisibleCharacters() < static_cast<int>(typing.size())) {
            co_yield nullptr;
            elapsed += Transient::DeltaTimeSeconds();
            text->SetMaxVisibleCharacters(DialogueTyping::VoicedCharacters(elapsed, seconds, typing.size()));
        }
    } else {
        // A line without a voice, or with a voice of no length, is typed at its own pace.
        int delay = 0;
        for (size_t i = 0; i < typing.size(); ++i) {
            // Shows the characters before i, not i itself. For "Hi" the loop shows 0 and then 1,
            // and the call after the loop shows both.
            if (text)
                text->SetMaxVisibleCharacters(static_cast<int>(i));
            // The previous delay goes into the next step and the returned one replaces it, so the
            // delay must live outside the loop.
            auto step = DialogueTyping::StepAt(typing, i, delay);
            delay = step.DelayMs;
            if (step.Sound != DialogueTyping::Sound::None)
                PlayTypingSound(step.Sound == DialogueTyping::Sound::TypingEnd);
            // Counts in milliseconds and whole frames: a delay of 50 at 16 per frame waits four
            // frames, as 48 is still short of it. A delay of zero waits for none, so such
            // characters appear within the same frame.
            for (float waited = 0; waited < static_cast<float>(delay); waited += Transient::DeltaTimeMS)
                co_yield nullptr;
        }
    }
    if (text)
        text->SetMaxVisibleCharacters(static_cast<int>(typing.size()));
    // The voice may outlast the typing, so the dialogue does not move on until it has ended or
    // been deleted.
    while (!Transient::IsNullOrDeleted(_voice))
        co_yield nullptr;
    ContinueDialogue();
}

// Completes a line after typing has ended or been skipped. It waits for preparation first, since
// otherwise the setup could still be working on a display that has already been told the line is
// over.
Routine DialogueHud::FinishTypeWriterEffect() {
    while (!_isTypeWriterEffectInitialised)
        co_yield nullptr;
    while (!_canDisplayText)
        co_yield nullptr;
    // The largest integer lifts the limit altogether, so no character count is needed here.
    if (auto* text = Text())
        text->SetMaxVisibleCharacters(std::numeric_limits<int>::max());
    if (auto* image = _layout->DisplayedImage.Get())
        image->Owner().SetActive(_currentEntry && _currentEntry->DisplayedImage.has_value());
    _worldHudDialogue->OnDialogueEnded();
    // Lowered again so that the finishing step of the next line waits for that line's own
    // preparation.
    _isTypeWriterEffectInitialised = false;
}

// Plays a clip as the current voice and hides the answers that are showing. With no clip, or
// before the sound system has started, nothing changes and the answers stay up.
void DialogueHud::Speak(const Ref<Engine::Sound::AudioClip>& clip) {
    if (!clip || !Tech::FMOD::FMODController::IsInitialised())
        return;
    _voice = Tech::FMOD::FMODEvent::PlayOneShotWithAudioClip(&GetScope(), clip);
    // The answers give way while the line is said again; they come back when it ends.
    std::vector<Weak<Engine::SceneObject>> hidden;
    for (const auto& object : _activeResponseButtonGOs)
        if (auto* button = object.Get(); button && button->ActiveSelf()) {
            // Only buttons that were active are remembered, so one that was already hidden is not
            // brought back by the end of this voice.
            button->SetActive(false);
            hidden.push_back(object);
        }
    // The strong reference keeps the hud alive until the wait is over; the buttons are held weakly
    // and may go earlier.
    NewCoroutine([self = Ref<DialogueHud>(this), hidden] { return self->WhileSpeaking(hidden); });
}

// The deleted voice stays in the field, so users of it must test for deleted as well as for null.
void DialogueHud::StopSpeaking() {
    if (!Transient::IsNullOrDeleted(_voice))
        _voice->Delete();
}

// Blocks the replay button while the voice runs, then restores the hidden answers. The button is
// looked up again on each change, as it can disappear during the wait.
Routine DialogueHud::WhileSpeaking(std::vector<Weak<Engine::SceneObject>> hidden) {
    Weak<Engine::SceneObject> replay =
        _layout ? _layout->ReplayVoiceOverBtnSceneNode : Weak<Engine::SceneObject>{};
    auto interactable = [replay](bool on) {
        if (auto* object = replay.Get())
            if (auto* button = object->GetComponent<Engine::UI::Button>())
                button->SetInteractable(on);
    };
    interactable(false);
    while (IsSpeaking())
        co_yield nullptr;
    interactable(true);
    while (!_canDisplayText)
        co_yield nullptr;
    // Only the answers still on offer: a pick or the next line empties the list.
    for (const auto& object : hidden)
        if (auto* button = object.Get())
            if (std::ranges::any_of(_activeResponseButtonGOs,
                                    [&](const auto& active) { return active.Get() == button; }))
                button->SetActive(true);
}

// Ignored while a voice is playing, so repeated taps do not stack recordings; also ignored before
// the first line and for a line without a voice.
void DialogueHud::ReplayVoice() {
    if (IsSpeaking() || !_currentEntry || !_currentEntry->HasVoiceOver())
        return;
    Speak(_currentEntry->VoiceOver);
}

// Ends the current line and asks the runner for the next step. When typing has run to its end, the
// typewriter deleted here is the very coroutine that made the call.
void DialogueHud::ContinueDialogue() {
    StopSpeaking();
    if (!Transient::IsNullOrDeleted(_dialogueTypeWriter))
        _dialogueTypeWriter->Delete();
    // Cleared before the runner continues: if that starts the next line at once, OnEntryStarted
    // stores a new typewriter here, which a later reset would drop.
    _dialogueTypeWriter = nullptr;
    if (DialogueRunner* runner = _dialogue.Get())
        runner->Continue();
}

// Answers may be requested while the box is still sliding in, so each button waits for the same
// gate as the text. A button that has gone by then is skipped.
Routine DialogueHud::ShowWhenTextMayShow(Weak<Engine::SceneObject> button) {
    while (!_canDisplayText)
        co_yield nullptr;
    if (auto* object = button.Get())
        object->SetActive(true);
}

// Fills one button per answer and stores the two futures that a tap will complete. Having too many
// answers throws before any state is touched.
void DialogueHud::OnResultRequested(const std::vector<DialogueResponseLine>& responses,
                                    const Ref<Tech::Flow::Future<int>>& picked,
                                    const Ref<Tech::Flow::Future<int>>& processed) {
    if (responses.size() > _layout->ResponseButtons.size())
        throw Engine::InvalidArgumentError("The dialogue box has four answer buttons, not " +
                                           std::to_string(responses.size()));
    _responsePicked = false;
    _activeResponseButtonGOs.clear();
    ProtectSkip();
    for (size_t i = 0; i < responses.size(); ++i) {
        Engine::UI::Button* button = _layout->ResponseButtons[i].Get();
        if (button == nullptr)
            continue;
        Layouts::World::UI::ResponseButton::ResponseButtonLayout layout(button->Owner());
        // An answer with an icon shows the picture alone, so its label is emptied; a reused button
        // would otherwise keep older text.
        if (auto* label = layout.Text.Get())
            label->SetText(responses[i].Icon ? "" : responses[i].GLMFormattedText);
        if (auto* image = layout.Image.Get()) {
            if (_buttonSprites.size() <= i)
                _buttonSprites.resize(i + 1);
            // The button's own sprite is saved the first time the slot is used, before an icon can
            // replace it. Later text answers in that slot get it back.
            if (!_buttonSprites[i])
                _buttonSprites[i] = image->GetSprite();
            // Saved once for the same reason: after an icon the current mode is None, and saving
            // again would lose the button's real one.
            if (!_buttonTransitions.contains(i))
                _buttonTransitions[i] = button->TransitionMode;
            if (responses[i].Icon) {
                // The picture stands for the button in every state: the press and release
                // swaps of the card's own looks would put the card back over it.
                button->TransitionMode = Engine::UI::Selectable::Transition::None;
                if (auto texture = Engine::Cast<Engine::Texture2D>(responses[i].Icon))
                    image->SetSprite(Engine::Sprite::Create(texture, 100));
                image->SetType(Engine::UI::Image::Type::Simple);
                image->SetPreserveAspect(true);
            } else {
                button->TransitionMode = _buttonTransitions[i];
                button->SetNormalSprite(_buttonSprites[i]);
                image->SetSprite(_buttonSprites[i]);
                image->SetType(Engine::UI::Image::Type::Sliced);
                image->SetPreserveAspect(false);
            }
        }
        Weak<Engine::SceneObject> object(&button->Owner());
        AddClickParticle(i, responses[i].ClickParticle.Get(), button->Owner());
        NewCoroutine([self = Ref<DialogueHud>(this), object] { return self->ShowWhenTextMayShow(object); });
        // The handler carries the answer's position, so tapping the second answer reports 1.
        // ClearResponseButtons removes it once the result is processed.
        button->OnClick.Add(this, [weak = Weak<DialogueHud>(this), index = static_cast<int>(i)] {
            if (auto* self = weak.Get())
                self->OnResponseClicked(index);
        });
        _activeResponseButtonGOs.push_back(object);
    }
    // A copy is kept because the tap comes later and looks up the answer's sound and motion by
    // index.
    _responses = responses;
    _resultPickedFuture = picked;
    _resultProcessedFuture = processed;
}

// Gives the button at this index its own copy of the answer's effect. The copy left from an
// earlier request is deleted first, even when the new answer has no effect, so an old one cannot
// play for it.
void DialogueHud::AddClickParticle(size_t index, Tech::Vexel::Physical* effect, Engine::SceneObject& button) {
    if (_clickParticles.size() <= index)
        _clickParticles.resize(index + 1);
    if (auto old = std::move(_clickParticles[index]); old && !old->IsDeleted())
        old->Delete();
    if (!effect || !effect->IsLoaded())
        return;
    auto clone = effect->CloneInstantiate();
    clone->SetParentAndReset(button);
    // It waits on the button for the tap.
    for (auto* system : clone->SceneNode().GetComponentsInChildren<Engine::ParticleSystem>(true)) {
        // Both steps are needed: the first keeps the effect from starting when the button is
        // activated, the second stops and clears anything already running.
        system->main.playOnAwake = false;
        system->Stop(true, Engine::ParticleStopBehavior::StopEmittingAndClear);
    }
    _clickParticles[index] = clone;
}

void DialogueHud::PlayClickParticle(size_t index, Tech::Flow::Barrier& guard) {
    if (index >= _clickParticles.size() || !_clickParticles[index] || _clickParticles[index]->IsDeleted())
        return;
    auto& effect = *_clickParticles[index];
    // A system directly under another one is passed over, so a nested group is started and waited
    // for through its top system. Inactive objects are searched too.
    for (auto* system : effect.SceneNode().GetComponentsInChildren<Engine::ParticleSystem>(true))
        if (!system->Owner().Parent() || !system->Owner().Parent()->GetComponent<Engine::ParticleSystem>()) {
            system->Play();
            guard.Add(Tech::Vexel::Extensions::WaitWhileParticlesArePlaying(*system, effect));
        }
}

// Completes the picked future at once and the processed one only after the click effect and the
// button's motion are over. The click sound is not added to the barrier, so it delays nothing.
void DialogueHud::OnResponseClicked(int index) {
    if (_responsePicked)
        return; // only the first tap of a request counts
    _responsePicked = true;
    if (_resultPickedFuture && !_resultPickedFuture->IsDeleted())
        _resultPickedFuture->SetValue(index);
    auto guard = NewBarrier();
    PlayClickParticle(size_t(index), *guard);
    const DialogueResponseLine* response =
        index >= 0 && index < static_cast<int>(_responses.size()) ? &_responses[size_t(index)] : nullptr;
    if (response && response->ClickSFX && Tech::FMOD::FMODController::IsInitialised())
        Engine::New<Tech::FMOD::FMODEvent>(*response->ClickSFX, &GetScope(), true, true, false);
    // The tapped answer plays its motion, the box's own unless the answer names one; the pick
    // is shown once that and its effect have played.
    Engine::SceneObject* button = index < static_cast<int>(_activeResponseButtonGOs.size())
                                      ? _activeResponseButtonGOs[index].Get()
                                      : nullptr;
    auto* animator = button ? button->GetComponent<Engine::Animator>() : nullptr;
    // A button that is not active in the scene plays no motion, and none is waited for.
    if (animator && button->ActiveInHierarchy()) {
        const Animation motion = response && response->ClickAnimation
                                     ? Animation(*response->ClickAnimation)
                                     : ResponseAnimations::ResponseRightAnswer;
        AnimationUtility::Play(*animator, motion, 0);
        guard->Add(AnimationUtility::WaitWhileAnimStateIs(*animator, *this, motion));
    }
    // The future is captured by value, so this tap completes the request it belongs to even if the
    // field has since been given another one.
    guard->Deleted.Add(this, [processed = _resultProcessedFuture, index](Transient&) {
        if (processed && !processed->IsDeleted())
            processed->SetValue(index);
    });
    // Must come after the handler is added: with no effect and no motion the barrier is empty and
    // ends here, and a handler added later would miss it, leaving the processed future without a
    // value.
    guard->DeleteIfEmpty();
}

// Returns the buttons to their unused state between requests: hidden, without click handlers and
// without effect copies. The saved sprites and transition modes are kept, since later requests
// restore from them.
void DialogueHud::ClearResponseButtons() {
    _responses.clear();
    for (const auto& button : _layout->ResponseButtons)
        if (auto* b = button.Get()) {
            b->Owner().SetActive(false);
            b->OnClick.Clear();
        }
    // Also tells a running WhileSpeaking that these answers are no longer on offer, so it does not
    // show them again.
    _activeResponseButtonGOs.clear();
    for (auto& effect : _clickParticles)
        if (auto gone = std::move(effect); gone && !gone->IsDeleted())
            gone->Delete();
    _clickParticles.clear();
}

} // namespace Client::UIs
