/*
 * Runs a tutorial sequence through an actor placed in the world. Begin hides the overlay and
 * stands the actor at the subclass's position, PlayMonkeyTutorials chains the subclass's entrance,
 * the spoken lines and the optional exit, and Cleanup deletes the actor and restores the overlay.
 * Begin has to run before Cleanup, because it stores the overlay mode that Cleanup puts back.
 */
#include "activities/tutorial/TutorialPhysicalMonkeySequence.h"

#include "activities/UITutorial.h"
#include "activities/tutorial/MonkeyTutorial.h"

#include "app/localisation/LocalisationManager.h"
#include "app/services/Overlay.h"
#include "audio/FMODController.h"
#include "audio/FMODEvent.h"
#include "world/actors/Actor.h"
#include "world/actors/ActorController.h"

#include "assets/World.h"

#include "framework/general/Log.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Transform.h"

#include <cmath>

namespace Client::Activities::Tutorial {

using Tech::Flow::Routine;

TutorialPhysicalMonkeySequence::TutorialPhysicalMonkeySequence(UITutorial& tutorial,
                                                               Tech::Vexel::Scope& scope)
    : TutorialSequence(tutorial, scope), _voiceOver(MonkeyScriptData::CreateVoiceOverAssetTypes()) {
    PhysicalMonkey = Engine::New<Client::Physicals::Actor>(
        scope, "Monkey", Tech::Vexel::Assets::AssetKey(Client::Assets::World::Physicals::Actors::Monkey));
}

// The current mode is read before the overlay is hidden; in the other order Cleanup would restore
// Hidden. An actor that did not load is not instantiated, and Play then speaks without animation.
Routine TutorialPhysicalMonkeySequence::Begin() {
    _savedDisplayMode = Overlay::Get().Mode();
    Overlay::Get().SetMode(OverlayMode::Hidden);
    if (PhysicalMonkey->State() == Tech::Vexel::PhysicalState::NotLoaded)
        co_yield PhysicalMonkey->Load();
    if (PhysicalMonkey->IsLoaded()) {
        PhysicalMonkey->Instantiate(MonkeyInitialPosition());
        if (auto* controller = PhysicalMonkey->GetActorController())
            controller->SetAsStatic();
    }
}

void TutorialPhysicalMonkeySequence::Cleanup() {
    if (PhysicalMonkey && !PhysicalMonkey->IsDeleted())
        PhysicalMonkey->Delete();
    // While a screen holds the overlay, the stored mode is not written over it.
    if (!Overlay::Get().HeldByScreen())
        Overlay::Get().SetMode(_savedDisplayMode);
}

Routine
TutorialPhysicalMonkeySequence::PlayMonkeyTutorials(std::shared_ptr<MonkeyScriptData::Lines> scriptData,
                                                    std::vector<int32_t> ids, bool, bool monkeyExits) {
    co_yield MonkeyEnters();
    co_yield MonkeySpeaks(scriptData, ids);
    if (monkeyExits)
        co_yield MonkeyExits();
}

// An id without a line, or a null script, is logged and skipped without a pause. The 500 ms pause
// falls between lines and not after the last: three known ids give two pauses.
Routine TutorialPhysicalMonkeySequence::MonkeySpeaks(std::shared_ptr<MonkeyScriptData::Lines> scriptData,
                                                     std::vector<int32_t> ids) {
    for (size_t i = 0; i < ids.size(); ++i) {
        const auto* line = scriptData ? MonkeyScriptData::GetDataByID(*scriptData, ids[i]) : nullptr;
        if (!line) {
            Tech::General::Log::Warning("#Tutorial#[Tutorial] The monkey script has no line " +
                                        std::to_string(ids[i]));
            continue;
        }
        co_yield Play(*line);
        if (i + 1 < ids.size())
            co_yield 500;
    }
}

// The line is taken by value, so the coroutine keeps its own copy across its waits.
Routine TutorialPhysicalMonkeySequence::Play(MonkeyScriptData line) {
    auto* animator = PhysicalMonkey && PhysicalMonkey->IsInstatiated() ? PhysicalMonkey->Animator() : nullptr;
    if (animator)
        animator->CrossFade(line.AnimationState(), MonkeyTutorial::CrossFadeDuration, 0);
    auto* tutorial = Tutorial();
    if (line.Audio && tutorial && Tech::FMOD::FMODController::IsInitialised()) {
        const auto language = Client::Localisation::LocalisationManager::CurrentLanguage();
        const Engine::EnumType* keys = nullptr;
        for (const auto& [lang, type] : _voiceOver)
            if (lang == language)
                keys = type;
        if (auto value = keys ? keys->ValueOf(*line.Audio, true) : std::nullopt) {
            Tech::FMOD::FMODEvent::SetParamFunc setParams;
            auto found = line.AudioParameter.find(language);
            // The parameter pairs are copied into the callback, so it does not depend on this
            // coroutine's line.
            if (found != line.AudioParameter.end() && !found->second.empty())
                setParams = [pairs = found->second](Tech::FMOD::FMODEvent& event) {
                    for (const auto& pair : pairs)
                        MonkeyTutorial::SetFMODEventParam(event, pair);
                };
            co_yield Tech::FMOD::FMODEvent::PlayOneShot(&tutorial->GetScope(), Engine::EnumKey(*keys, *value),
                                                        nullptr, setParams);
        }
    } else {
        // Without a voice the wait is timed instead: SilentLineMilliseconds for a line that has
        // audio, otherwise 1, stretched to the longest clip the animator reports. A line without
        // audio over a 1.25 s clip waits 1250 ms.
        int ms = line.Audio ? MonkeyTutorial::SilentLineMilliseconds : 1;
        if (animator)
            for (const auto& info : animator->GetCurrentAnimatorClipInfo(0))
                if (info.clip)
                    ms = std::max(ms, static_cast<int>(std::lround(info.clip->Length() * 1000.0f)));
        co_yield ms;
    }
    if (animator)
        animator->CrossFade(RestingState, MonkeyTutorial::CrossFadeDuration, 0);
}

} // namespace Client::Activities::Tutorial
