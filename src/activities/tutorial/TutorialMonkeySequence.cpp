/*
 * Runs the monkey through a tutorial: load, instantiate, enter, speak a list of script lines,
 * exit. The monkey state links the routines: speaking demands Idle, which entering leaves behind,
 * and Say reads it to decide whether the monkey must come in first. An abort flag, set from
 * outside the speaking routine, makes it drop the remaining lines. Await has to load the monkey
 * before Begin, because Begin instantiates only a loaded one.
 */
#include "activities/tutorial/TutorialMonkeySequence.h"

#include "activities/ActivityHost.h"
#include "activities/ActivityMainLoop.h"
#include "activities/UITutorialSpots.h"

#include "audio/FMODEvent.h"

#include "assets/Common.h"

#include "app/services/Overlay.h"

#include "framework/general/Log.h"

namespace Client::Activities::Tutorial {

using Tech::Flow::Routine;

TutorialMonkeySequence::TutorialMonkeySequence(UITutorial& tutorial, ActivityMainLoop& mainLoop)
    : TutorialSequence(tutorial, mainLoop), _mainLoop(&mainLoop) {
    MonkeyTutorial = Engine::New<Tutorial::MonkeyTutorial>(mainLoop);
}

TutorialMonkeySequence::TutorialMonkeySequence(UITutorial& tutorial, Tech::Vexel::Scope& scope)
    : TutorialSequence(tutorial, scope) {
    MonkeyTutorial = Engine::New<Tutorial::MonkeyTutorial>(scope);
}

std::vector<Engine::Ref<Tech::Flow::Service>> TutorialMonkeySequence::ServicesToKeepRunning() const {
    if (!MonkeyTutorial)
        return {};
    return {Engine::Ref<Tech::Flow::Service>(MonkeyTutorial.Get())};
}

// Loads the monkey only if nothing has started that yet; a missing or deleted monkey ends the wait
// at once.
Routine TutorialMonkeySequence::Await() {
    if (!MonkeyTutorial || MonkeyTutorial->IsDeleted())
        co_return;
    if (MonkeyTutorial->State() == Tech::Vexel::PhysicalState::NotLoaded)
        co_yield MonkeyTutorial->Load();
}

Routine TutorialMonkeySequence::Begin() {
    // The mode is saved before it is changed, so that End can put back what was showing.
    _savedDisplayMode = Overlay::Get().Mode();
    if (HideCommonUI())
        Overlay::Get().SetMode(OverlayMode::Hidden);
    InstantiateMonkeyTutorial();
    co_return;
}

Routine TutorialMonkeySequence::End() {
    if (HideCommonUI())
        Overlay::Get().SetMode(_savedDisplayMode);
    if (MonkeyTutorial && !MonkeyTutorial->IsDeleted())
        MonkeyTutorial->Delete();
    co_return;
}

// The state moves on even if there was no loaded monkey to instantiate; the other routines
// therefore test the monkey itself before they use it.
void TutorialMonkeySequence::InstantiateMonkeyTutorial() {
    if (MonkeyTutorial && MonkeyTutorial->IsLoaded())
        MonkeyTutorial->Instantiate();
    _monkeyState = MonkeyState::Instantiated;
}

Routine TutorialMonkeySequence::PlayMonkeyTutorials(std::shared_ptr<MonkeyScriptData::Lines> scriptData,
                                                    std::vector<int32_t> ids, bool fadeBackground,
                                                    bool monkeyExits) {
    // The place comes from the first line's animation and must be set before the monkey enters,
    // because Enter picks its animator and slide direction from it. If the first id is not in the
    // script, the place stays as it was.
    if (!ids.empty() && scriptData)
        if (const auto* first = MonkeyScriptData::GetDataByID(*scriptData, ids.front());
            first && MonkeyTutorial)
            MonkeyTutorial->SetMonkeyPos(first->Animation);
    co_yield MonkeyEnters(fadeBackground);
    co_yield MonkeySpeaks(scriptData, ids);
    if (monkeyExits)
        co_yield MonkeyExits(fadeBackground);
}

Routine TutorialMonkeySequence::MonkeyEnters(bool fadeBackground) {
    _monkeyState = MonkeyState::Enter;
    if (MonkeyTutorial && MonkeyTutorial->IsInstatiated())
        co_yield MonkeyTutorial->Enter();
    if (fadeBackground)
        if (auto* spots = Spots())
            spots->EnableOverlay();
    _monkeyState = MonkeyState::Idle;
}

// Runs the part as its own coroutine and watches it frame by frame. Time counts only while the
// state is Speak and falls back to 0 in any other state, so entering and leaving do not use up the
// limit. MonkeySpeaks stays in Speak across its whole list, so successive lines and the pauses
// between them add up.
Routine TutorialMonkeySequence::WithSpeechLimit(std::function<Routine()> part) {
    auto* tutorial = Tutorial();
    if (!tutorial)
        co_return;
    auto running = tutorial->NewCoroutine(std::move(part));
    int32_t speakingMs = 0;
    while (!running->IsDeleted()) {
        speakingMs = GetMonkeyState() == MonkeyState::Speak
                         ? speakingMs + static_cast<int32_t>(Tech::Flow::Transient::DeltaTimeMS)
                         : 0;
        if (speakingMs > LongestLineMs) {
            AbortMonkeyCurrentSpeech();
            speakingMs = 0;
        }
        co_yield nullptr;
    }
}

Routine TutorialMonkeySequence::WaitForTurnToSpeak() {
    // Its callers have found the monkey busy this frame.
    int32_t waitedMs = 0;
    // Waits at least one frame, then until the monkey is free or the time limit is passed, so a
    // stuck speaker cannot hold up its caller forever.
    do {
        waitedMs += static_cast<int32_t>(Tech::Flow::Transient::DeltaTimeMS);
        co_yield nullptr;
    } while (MonkeyIsBusy() && waitedMs <= LongestLineMs + PauseBetweenLinesMs);
}

Routine TutorialMonkeySequence::Say(std::shared_ptr<MonkeyScriptData::Lines> scriptData,
                                    std::vector<int32_t> ids, bool fadeBackground, bool monkeyExits) {
    // Holds a reference for as long as this routine lives; the functions below copy it, so the
    // sequence also outlasts the coroutines they start.
    Engine::Ref<TutorialMonkeySequence> self(this);
    // A line of another routine of this sequence (the grown-up's question) ends first.
    if (MonkeyIsBusy())
        co_yield WaitForTurnToSpeak();
    // An idle monkey is already on stage and only speaks. In any other state, such as Exited after
    // an earlier line, it goes through the full entrance first.
    if (GetMonkeyState() != MonkeyState::Idle) {
        co_yield WithSpeechLimit([self, scriptData, ids, fadeBackground, monkeyExits] {
            return self->PlayMonkeyTutorials(scriptData, ids, fadeBackground, monkeyExits);
        });
        co_return;
    }
    co_yield WithSpeechLimit([self, scriptData, ids] { return self->MonkeySpeaks(scriptData, ids); });
    if (monkeyExits)
        co_yield MonkeyExits(fadeBackground);
}

// Speaks the lines in the order of the ids and needs the Idle state, throwing otherwise. Leaving
// the loop, whether finished or aborted, always returns to Idle.
Routine TutorialMonkeySequence::MonkeySpeaks(std::shared_ptr<MonkeyScriptData::Lines> scriptData,
                                             std::vector<int32_t> ids) {
    if (_monkeyState != MonkeyState::Idle)
        throw Engine::InvalidOperationError(
            "MonkeySpeaks() should only be called while MonkeyState is Idle.");
    _monkeyState = MonkeyState::Speak;
    for (size_t i = 0; i < ids.size(); ++i) {
        // An abort requested during the entrance is still set here, so no line is spoken at all.
        if (_abort)
            break;
        const auto* line = scriptData ? MonkeyScriptData::GetDataByID(*scriptData, ids[i]) : nullptr;
        if (!line) {
            // A line the script lacks is left out; the monkey goes on with the next one.
            Tech::General::Log::Warning("#Tutorial#[Tutorial] The monkey script has no line " +
                                        std::to_string(ids[i]));
            continue;
        }
        if (MonkeyTutorial && MonkeyTutorial->IsInstatiated())
            co_yield MonkeyTutorial->Play(*line);
        // The pause falls only between lines: ids {4, 7} give one pause after 4 and none after 7.
        if (i + 1 < ids.size() && !_abort)
            co_yield PauseBetweenLinesMs;
    }
    // The request is used up here; left set, it would silence the next call as well.
    _abort = false;
    _monkeyState = MonkeyState::Idle;
}

Routine TutorialMonkeySequence::MonkeyExits(bool fadeBackground) {
    _monkeyState = MonkeyState::Exit;
    if (fadeBackground)
        if (auto* spots = Spots())
            spots->DisableOverlay();
    if (MonkeyTutorial && MonkeyTutorial->IsInstatiated())
        co_yield MonkeyTutorial->Exit();
    _monkeyState = MonkeyState::Exited;
}

void TutorialMonkeySequence::AbortMonkeyCurrentSpeech() {
    // A reference of its own keeps the event valid here even if Play clears the field meanwhile.
    // Stopping may already delete the event, hence the second check.
    if (MonkeyTutorial)
        if (auto event = MonkeyTutorial->CurrentFMODEvent; event && !event->IsDeleted()) {
            event->StopEvent(false);
            if (!event->IsDeleted())
                event->Delete();
        }
    switch (_monkeyState) {
    case MonkeyState::Uninstantiated:
    case MonkeyState::Instantiated:
    case MonkeyState::Enter:
    case MonkeyState::Speak: _abort = true; break;
    // In Idle, Exit and Exited no speech is pending, and a flag set then would cancel the next one
    // instead.
    default: break;
    }
}

Routine TutorialMonkeySequence::MonkeyOffersTutorial(std::function<void()> onAccept,
                                                     std::function<void()> onReject) {
    // Without a scope the routine ends before the offer, and neither callback runs.
    auto* scope = SequenceScope();
    if (!scope)
        co_return;
    auto [loading, script] =
        MonkeyScriptData::LoadJSON(Client::Assets::Common::Data::GeneralGWMonkeyScript, *scope);
    // The list is filled only by the end of this wait, so the lines must not be looked up earlier.
    co_yield loading;
    if (MonkeyTutorial)
        MonkeyTutorial->SetMonkeyPos(MonkeyPos::Bottom);
    co_yield MonkeyEnters(false);
    co_yield MonkeySpeaks(script, {2});
    bool accepted = true;
    if (auto answer = ActivityPrompts::Get().AskYesNo()) {
        co_yield answer;
        // Only an explicit no counts as a refusal. With no prompt, or a prompt that ends without a
        // value, the offer is taken as accepted.
        accepted = !(answer->Available() && !answer->Value());
    }
    if (accepted) {
        if (onAccept)
            onAccept();
    } else {
        // The callback runs before the closing line is spoken, so its effects are already in place
        // while the monkey still talks.
        if (onReject)
            onReject();
        co_yield MonkeySpeaks(script, {3});
    }
    co_yield MonkeyExits(false);
}

} // namespace Client::Activities::Tutorial
