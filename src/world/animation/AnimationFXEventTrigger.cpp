/*
 * Turns animation events into effects, looking up the fired key under each playing clip until an
 * entry may fire. The effect is spawned at once if its template is loaded, and otherwise by a
 * coroutine that loads it first. The functions that load and spawn are shared by all triggers and
 * have to be installed before an event can show anything. One remembered key holds back a repeated
 * one-off, and a weak reference to the latest effect lets it be removed when the object is
 * switched off.
 */
#include "world/animation/AnimationFXEventTrigger.h"

#include "framework/flow/Coroutine.h"
#include "framework/flow/Timer.h"
#include "framework/scene/Scope.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>

namespace Client::Physicals {

using FMOD::FXEventDict;

AnimationFXEventTrigger::AnimationFXEventTrigger(Tech::Vexel::Scope& scope, Engine::SceneObject& sceneNode,
                                                 const FXEventDict& dict)
    : AnimationEventRecognizer(scope, sceneNode), _fxEventDict(dict.Make()) {}

void AnimationFXEventTrigger::OnConstructed() {
    AnimationEventRecognizer::OnConstructed();
    ListenForKeysOf(_fxEventDict, &AnimationFXEventTrigger::TriggerFXEvent);
}

void AnimationFXEventTrigger::TriggerFXEvent(const std::string& referenceKey) {
    auto clips = GetPlayingClipnames();
    if (!clips)
        return;
    for (const auto& clip : *clips) {
        auto inClip = _fxEventDict.find(clip);
        if (inClip == _fxEventDict.end())
            continue;
        auto found = inClip->second.find(referenceKey);
        if (found == inClip->second.end())
            continue;
        std::string combined = clip + referenceKey;
        const FXEventDict::Data& entry = found->second;
        // A one-off is held back while its key is the remembered one, which lasts until its effect
        // is deleted or another entry is served.
        if (entry.OneOff && _fxEventDidTriggerKey == combined)
            continue;
        // Remembered before any loading starts, so a one-off event that fires again during the
        // load does not spawn a second effect.
        _fxEventDidTriggerKey = combined;
        // An effect the catalogue lacks, or no way to make effects, spawns nothing.
        Tech::Vexel::Assets::AssetKey key(entry.AssetKey);
        if (entry.AssetKey.Empty() || !Effects.Loaded || !Effects.Load || !Effects.Spawn)
            return;
        if (Effects.Loaded(GetScope(), key))
            SpawnEffect(clip, combined, entry);
        else
            NewCoroutine(&AnimationFXEventTrigger::SpawnWhenLoaded, this, clip, combined, entry);
        return;
    }
}

// Takes its arguments by value because the coroutine runs on after the caller's local strings are
// gone.
Tech::Flow::Routine AnimationFXEventTrigger::SpawnWhenLoaded(std::string clip, std::string combined,
                                                             FXEventDict::Data entry) {
    Tech::Vexel::Assets::AssetKey key(entry.AssetKey);
    if (auto loading = Effects.Load(GetScope(), key))
        co_yield loading;
    // Asked again because the end of the loading, or a null result from Load, does not by itself
    // show that the template is there.
    if (Effects.Loaded(GetScope(), key))
        SpawnEffect(clip, combined, entry);
}

void AnimationFXEventTrigger::SpawnEffect(const std::string& clip, const std::string& combined,
                                          const FXEventDict::Data& entry) {
    auto* node = SceneNode();
    // The object may have been destroyed while the template was loading.
    if (!node || node->IsDestroyed())
        return;
    auto& scope = GetScope();
    auto effect = Effects.Spawn(scope, Tech::Vexel::Assets::AssetKey(entry.AssetKey), *node);
    if (!effect)
        return;
    if (entry.OneOff) {
        // The effect lasts while its clip plays, looked at once a second.
        auto timer = scope.NewTimer(1000, true, "one-off effect of " + combined);
        Engine::Weak<AnimationFXEventTrigger> self(this);
        Engine::Weak<Tech::Flow::Timer> watch(timer.Get());
        // The handler is stored in the timer, so a strong reference to the timer would form a
        // cycle. A trigger that is gone or an inactive object counts as the clip having ended. If
        // the clip stops 300 ms after one look, the effect goes at the next, about 700 ms later.
        timer->Elapsed.Add(timer.Get(), [self, watch, clip] {
            auto* trigger = self.Get();
            auto clips = trigger && !trigger->IsDeleted() ? trigger->GetPlayingClipnames() : std::nullopt;
            if (!clips || std::find(clips->begin(), clips->end(), clip) == clips->end())
                if (auto* timer = watch.Get(); timer && !timer->IsDeleted())
                    timer->Delete();
        });
        effect->DependsOn(timer.Get());
        // Once the effect is gone the entry may fire again on a later run of the clip.
        effect->Deleted.Add(this, [this, combined](Tech::Flow::Transient&) {
            // Another entry may have been served meanwhile, and its key must stay remembered.
            if (_fxEventDidTriggerKey == combined)
                _fxEventDidTriggerKey.reset();
        });
    }
    _recentEffect = Engine::Weak<Tech::Vexel::Physical>(effect.Get());
    if (entry.SpawnBone.empty() || !effect->HasSceneNode())
        return;
    // If no such bone is found, the effect stays where it was spawned.
    if (auto* bone = node->Find(entry.SpawnBone)) {
        effect->SetParent(*bone, false);
        auto& transform = effect->GetTransform();
        // Zero offset, no rotation and unit scale put the effect exactly on the bone, whose
        // movement, rotation and scale it then follows.
        transform.SetLocalPosition(glm::vec3(0));
        transform.SetLocalRotation(glm::quat(1, 0, 0, 0));
        transform.SetLocalScale(glm::vec3(1));
    }
}

void AnimationFXEventTrigger::OnActiveChanged(bool active) {
    if (active)
        return;
    // Only the latest effect is removed here. If it came from a one-off, its deletion also frees
    // the key, so the entry can fire again when the object returns.
    if (auto* effect = _recentEffect.Get(); effect && !effect->IsDeleted())
        effect->Delete();
    _recentEffect = {};
}

} // namespace Client::Physicals
