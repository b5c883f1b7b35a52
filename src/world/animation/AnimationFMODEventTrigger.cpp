/*
 * Turns animation events into sounds. A fired key is looked up under each playing clip in turn,
 * and the first entry that may play decides the outcome. Its sound is replayed if one is held and
 * loaded, and otherwise made anew and kept until it is deleted. Switching the object off stops the
 * playing sounds and ends the latest watcher that waits for an animation change.
 */
#include "world/animation/AnimationFMODEventTrigger.h"

#include "world/animation/AnimationFMODEventParameterSetter.h"

#include "app/animation/AnimationUtility.h"
#include "app/widgets/EventRelays.h"
#include "audio/FMODController.h"
#include "audio/FMODSoundBanks.h"
#include "audio/components/SoundComponents.h"

#include "framework/flow/Coroutine.h"
#include "framework/scene/Scope.h"

#include "engine/animation/Animator.h"
#include "engine/scene/SceneObject.h"

namespace Client::Physicals {

using FMOD::FMODEventDict;
using Tech::FMOD::FMODEvent;

// The table is this trigger's own, which matters because serving an event may add a parameter to
// its entries.
AnimationFMODEventTrigger::AnimationFMODEventTrigger(Tech::Vexel::Scope& scope,
                                                     Engine::SceneObject& sceneNode,
                                                     const FMODEventDict& dict)
    : AnimationEventRecognizer(scope, sceneNode), _fmodEventDict(dict.Make()) {}

void AnimationFMODEventTrigger::OnConstructed() {
    AnimationEventRecognizer::OnConstructed();
    ListenForKeysOf(_fmodEventDict, &AnimationFMODEventTrigger::TriggerFMODEvent);
}

void AnimationFMODEventTrigger::TriggerFMODEvent(const std::string& referenceKey) {
    auto clips = GetPlayingClipnames();
    if (!clips)
        return;
    // At most one entry is served per event: "continue" tries the next clip, "return" ends the
    // search. If Walk and Wave both play and only Wave lists the key, Wave's sound is used.
    for (const auto& clip : *clips) {
        auto inClip = _fmodEventDict.find(clip);
        if (inClip == _fmodEventDict.end())
            continue;
        auto found = inClip->second.find(referenceKey);
        if (found == inClip->second.end())
            continue;
        std::string combined = clip + referenceKey;
        FMODEventDict::Data& entry = found->second;
        // Only the last entry served is remembered. A one-off A fired twice running is skipped the
        // second time, but A, then B, then A plays A again. Being skipped still lets a later clip
        // answer the event.
        if (entry.OneOff && _fmodEventDidPlayKey == combined)
            continue;
        _fmodEventDidPlayKey = combined;

        // Every sound hears the teaching culture, whether its table listed it or not.
        if (!entry.Parameters)
            entry.Parameters.emplace();
        // The entry keeps the addition, so later events find it by name and do not add it twice.
        // It has to happen before the parameters are used below, for a held sound as well as a new
        // one.
        if (std::none_of(entry.Parameters->begin(), entry.Parameters->end(),
                         [](const auto& p) { return p.Name == TeachingCultureName; }))
            entry.Parameters->emplace_back(FMODEventDict::ParameterType::FloatRuntimeValue,
                                           TeachingCultureName, FMODEventDict::RuntimeValue::TeachingCulture);

        if (auto held = FMODEvents.find(combined); held != FMODEvents.end() && held->second &&
                                                   !held->second->IsDeleted() && held->second->IsLoaded) {
            // Set again before each replay, because the language, walking speed or ground may have
            // changed since the last one.
            AnimationFMODEventParameterSetter::SetParameter(*held->second, entry.Parameters);
            held->second->Play(true);
            return;
        }
        // Without the sound system, or for a sound the catalogue lacks, there is nothing to play.
        if (entry.FMODEventKey.Empty() || !Tech::FMOD::FMODController::IsInitialised() ||
            !FMOD::FMODSoundBanks::FMODEvents().contains(entry.FMODEventKey))
            return;
        auto* node = SceneNode();
        if (!node)
            return;
        auto& scope = GetScope();
        auto event = Engine::New<FMODEvent>(
            entry.FMODEventKey, &scope, false, true, true,
            Engine::New<FMOD::SceneObjectSoundTransform>(*node),
            AnimationFMODEventParameterSetter::CreateSetParameterFunc(entry.Parameters));
        // Takes the place of a sound held under the same key that was deleted or had not loaded
        // yet.
        FMODEvents[combined] = event;
        // An ended sound leaves the table: it holds its scope, which may be a game that is over.
        event->Deleted.Add(this, [this, combined](Tech::Flow::Transient& deleted) {
            // The sound that ended may no longer be the one held under this key. Comparing the
            // pointers keeps its end from removing a newer sound.
            if (auto held = FMODEvents.find(combined);
                held != FMODEvents.end() && held->second.Get() == &deleted)
                FMODEvents.erase(held);
        });
        if (entry.StopEventAfterAnimation) {
            // The watcher gets weak references, so waiting for the animation to change keeps
            // neither the animator nor the sound alive.
            Engine::Weak<Engine::Animator> animator(FindAnimator());
            Engine::Weak<FMODEvent> sound(event.Get());
            auto watcher = scope.NewCoroutine([animator, sound] {
                return AnimationUtility::TriggerUponAnimationChange(animator, [sound] {
                    if (auto* playing = sound.Get(); playing && !playing->IsDeleted())
                        playing->DeleteWithForcedFadeOut();
                });
            });
            _stopEventAfterAnimationChanged = watcher;
        }
        return;
    }
}

void AnimationFMODEventTrigger::OnActiveChanged(bool active) {
    // Coming back on restarts nothing; sounds return with the next event that fires.
    if (active)
        return;
    // Over a copy: stopping a sound may end it, which takes it out of the table.
    auto events = FMODEvents;
    for (auto& [key, event] : events)
        if (event && !event->IsDeleted() && event->IsPlaying())
            event->StopEvent();
    // The watcher may have ended by itself before this, hence the test before deleting it.
    if (_stopEventAfterAnimationChanged && !_stopEventAfterAnimationChanged->IsDeleted())
        _stopEventAfterAnimationChanged->Delete();
    _stopEventAfterAnimationChanged = nullptr;
}

} // namespace Client::Physicals
