/*
 * Swaps the materials of bound renderers frame by frame, led by curves that give a frame number
 * over a clip's time. Loads are asked for first and fill two maps as they finish; Bind then pairs
 * a renderer with one entry of each map, so it has to come after WaitUntilLoaded. In Step, the
 * clip and the position in it come from the director if there is one, else from the animator. A
 * change of clip goes to the bound animations, which pick their curve by the clip's name, and then
 * each gets the time in seconds.
 */
#include "world/animation/ModelTextureAnimator.h"

#include "framework/animation/AnimationCurvesScriptableObject.h"
#include "framework/assets/Asset.h"
#include "framework/scene/Scope.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/animation/Animator.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Diagnostics.h"
#include "engine/core/Errors.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/TimelineAsset.h"

#include <cctype>
#include <cmath>

namespace Client::Physicals {

using Curves = Tech::Vexel::Animation::AnimationCurvesScriptableObject;
using Tech::Vexel::Assets::Asset;
using Tech::Vexel::Assets::AssetKey;

// ---- one renderer ----

ModelTextureAnimation::ModelTextureAnimation(Engine::Renderer& renderer,
                                             std::shared_ptr<const FrameMaterials> materials,
                                             Engine::Ref<Curves> curves)
    : _curves(std::move(curves)), _materials(std::move(materials)), _renderer(&renderer) {}

// Only a weak reference is held, so this is null once the renderer is gone.
Engine::Renderer* ModelTextureAnimation::Renderer() const { return _renderer.Get(); }

// With a null clip or no curves there is no current curve, and UpdateFrame goes back to frame 0.
// The frame number is kept across the change, so a new clip that starts on the same number sets no
// material.
void ModelTextureAnimation::ChangedAnimationState(const Engine::AnimationClip* clip) {
    _currentCurve = clip && _curves ? _curves->GetCurve(clip->Name()) : nullptr;
}

void ModelTextureAnimation::UpdateFrame(float time, const Engine::AnimationClip& clip) {
    if (_currentCurve) {
        // The sign and the fraction are dropped: 3.9 gives frame 3 and -2.7 gives frame 2, so the
        // number is never negative.
        auto frame = static_cast<int32_t>(std::trunc(std::abs(_currentCurve->Evaluate(time))));
        if (frame == _currentFrame)
            return;
        // Recorded before the look-up, so a missing frame is reported once for each change.
        _currentFrame = frame;
        Show(frame, clip, "couldn't find material: ");
    } else if (_currentFrame != 0) {
        // The number starts at 0, so a renderer without a curve keeps the material it came with
        // until some other frame has been recorded.
        _currentFrame = 0;
        Show(0, clip, "couldn't find mouth texture: ");
    }
}

void ModelTextureAnimation::Show(int32_t frame, const Engine::AnimationClip& clip, const char* what) {
    auto found = _materials ? _materials->find(frame) : FrameMaterials::const_iterator{};
    // The null test has to come first: without materials `found` is an empty iterator that must
    // not be compared. A number with no entry, or with a null material, leaves the renderer's
    // present material in place.
    if (!_materials || found == _materials->end() || !found->second) {
        Engine::Diagnostics::Report(Engine::Severity::Error, "TextureAnimation",
                                    what + std::to_string(frame) + " for animation: " + clip.Name());
        return;
    }
    if (auto renderer = _renderer.Lock())
        renderer->SetSharedMaterial(found->second);
}

// ---- the animator ----

ModelTextureAnimator::ModelTextureAnimator(Tech::Vexel::Scope& scope) : _scope(&scope) {}

// Defined here, where types that the header only declares ahead, such as the curves, are complete.
ModelTextureAnimator::~ModelTextureAnimator() = default;

int32_t ModelTextureAnimator::FrameNumber(std::string_view memberName, std::string_view prefix) {
    // Three characters must follow the prefix: "Eye04" after "Eye" is 5 long where 6 are needed,
    // and gives -1.
    if (memberName.size() < prefix.size() + 3 || memberName.substr(0, prefix.size()) != prefix)
        return -1;
    int32_t number = 0;
    for (char c : memberName.substr(prefix.size(), 3)) {
        // isdigit is undefined for negative values other than EOF, and a plain char may be signed,
        // hence the cast.
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return -1;
        // "127" runs through 1, 12 and 127; with three digits the result is at most 999.
        number = number * 10 + (c - '0');
    }
    return number;
}

// The type's name is part of the key, so equal member names of two enumerations stay apart.
// AddCurveFile and Bind both build their key here and match only as long as they do.
std::string ModelTextureAnimator::CurveKey(const Engine::EnumKey& key) {
    return key.Type() ? key.Type()->FullName() + "." + key.Type()->NameOf(key.Value()) : std::string();
}

void ModelTextureAnimator::AddCurveFile(const Engine::EnumKey& curveKey) {
    auto* scope = _scope.Get();
    if (!scope)
        throw Engine::InvalidOperationError("The texture animator's scope is gone");
    auto name = CurveKey(curveKey);
    // The load may finish after this object is gone, so the callback holds it weakly. A null text
    // stores nothing, and Bind then throws for this key.
    Engine::Weak<ModelTextureAnimator> self(this);
    _assetLoadRequests.push_back(Asset::LoadAsync<Engine::TextAsset>(
        AssetKey(curveKey), scope, [self, name](const Engine::Ref<Engine::TextAsset>& text) {
            if (auto* animator = self.Get(); animator && text)
                animator->_curveFiles[name] = Curves::Parse(text->Text(), name);
        }));
}

void ModelTextureAnimator::AddMaterialGroup(const Engine::EnumType& materialDirKey,
                                            std::string materialNamePrefix) {
    auto* scope = _scope.Get();
    if (!scope)
        throw Engine::InvalidOperationError("The texture animator's scope is gone");
    // One map is shared by the callbacks of the whole group, which fill it as the materials arrive
    // in whatever order.
    auto frames = std::make_shared<FrameMaterials>();
    auto barrier = Engine::New<Tech::Flow::Barrier>(std::string("Texture animation materials"));
    for (const auto& member : materialDirKey.Members()) {
        // A member without three digits after the prefix is still loaded but filed under -1, which
        // no curve can ask for. Members with the same number share one entry, and the last to
        // arrive stays.
        int32_t frame = FrameNumber(member.Name, materialNamePrefix);
        barrier->Add(Asset::LoadAsync<Engine::Material>(
            AssetKey(Engine::EnumKey(materialDirKey, member.Value)), scope,
            [frames, frame](const Engine::Ref<Engine::Material>& material) {
                // A null material gets no entry, so Show reports its number when a curve reaches
                // it.
                if (material)
                    (*frames)[frame] = material;
            }));
    }
    auto key = GroupKey(materialDirKey);
    Engine::Weak<ModelTextureAnimator> self(this);
    // The group enters _materialGroups only with the barrier's Deleted event, so Bind finds no
    // half-filled group before that.
    barrier->Deleted.Add([self, key, frames](Tech::Flow::Transient&) {
        if (auto* animator = self.Get())
            animator->_materialGroups[key] = frames;
    });
    _assetLoadRequests.push_back(barrier);
}

Tech::Flow::Routine ModelTextureAnimator::WaitUntilLoaded() {
    // Works on a copy, because a load added while this routine is suspended could reallocate the
    // vector under the loop. Loads added after the copy are not waited for.
    auto requests = _assetLoadRequests;
    for (auto& request : requests)
        co_yield request;
}

void ModelTextureAnimator::Bind(Engine::Renderer& renderer, const Engine::EnumType& materialGroupType,
                                const Engine::EnumKey& curvesAsset) {
    auto group = _materialGroups.find(GroupKey(materialGroupType));
    auto curves = _curveFiles.find(CurveKey(curvesAsset));
    // An entry is also missing when its load was never asked for, or when a curve file's load gave
    // no text.
    if (group == _materialGroups.end() || curves == _curveFiles.end())
        throw Engine::InvalidOperationError("Texture animation of " + materialGroupType.FullName() +
                                            " bound before its assets loaded");
    Add(ModelTextureAnimation(renderer, group->second, curves->second));
}

void ModelTextureAnimator::Add(ModelTextureAnimation animation) {
    _animationThingies.push_back(std::move(animation));
}

void ModelTextureAnimator::SetAnimator(Engine::Animator* animator) {
    _animator = Engine::Weak<Engine::Animator>(animator);
}

namespace {

// The values follow the member order of TimelineAnim, where End comes before Start; swapping the
// two would still compile.
ModelTextureAnimator::TimelineAnim AnimOf(const Engine::TimelineClip& clip) {
    return {clip.End(), clip.start, clip.duration, clip.animation};
}

} // namespace

void ModelTextureAnimator::SetTimeline(Engine::PlayableDirector& director) {
    _director = Engine::Weak<Engine::PlayableDirector>(&director);
    _timelineAnims.clear();
    // Makes the next Step that finds a timeline clip hand it to the animations, even if it is the
    // clip they had last.
    _currentAnimationClip = nullptr;
    if (!director.Asset())
        return;
    for (const auto& track : director.Asset()->Tracks()) {
        // Only a track at the timeline's root: one inside a group belongs to what the group is.
        if (track.type != TrackedAnimationKind || !track.group.empty())
            continue;
        for (const auto& clip : track.clips)
            _timelineAnims.push_back(AnimOf(clip));
        // The first matching track decides, even when it holds no clips.
        return;
    }
}

void ModelTextureAnimator::SetTimelineWithSpecificTrack(Engine::PlayableDirector& director,
                                                        std::string_view lookUpTrackPrefixName,
                                                        int lookUpAnimationTrackIndex) {
    _director = Engine::Weak<Engine::PlayableDirector>(&director);
    _timelineAnims.clear();
    _currentAnimationClip = nullptr;
    if (!director.Asset())
        return;
    // A timeline holds its tracks in one list in which a group's tracks stand where the group
    // does, which is the order of a depth-first walk of the groups.
    int counter = 0;
    for (const auto& track : director.Asset()->Tracks()) {
        // Unlike SetTimeline, this takes the "animation" kind and accepts tracks inside groups.
        if (track.type != "animation" || !track.name.starts_with(lookUpTrackPrefixName))
            continue;
        // The counter moves only for matching tracks. For index 1, the first match compares 0 and
        // is skipped, the second compares 1 and is taken; an index past the last match leaves no
        // clips.
        if (lookUpAnimationTrackIndex != -1 && counter++ != lookUpAnimationTrackIndex)
            continue;
        for (const auto& clip : track.clips)
            _timelineAnims.push_back(AnimOf(clip));
        return;
    }
}

void ModelTextureAnimator::Step() {
    auto animator = _animator.Lock();
    auto director = _director.Lock();
    bool followAnimator = animator && animator->Owner().ActiveSelf();
    bool followDirector =
        director && director->Owner().ActiveSelf() && director->State() == Engine::PlayState::Playing;
    if (!followAnimator && !followDirector)
        return;
    float playing = 0;
    // A director that still exists goes before the animator: while it is paused or inactive
    // nothing changes and the last frame stays. Without one, the return above has made sure that
    // the animator is there for the other branch.
    if (director) {
        if (!followDirector)
            return;
        double now = director->Time();
        const TimelineAnim* found = nullptr;
        // Both ends count, so when one clip ends at 2 and the next starts at 2, time 2 belongs to
        // the one listed first. Between clips the last frame stays.
        for (const auto& anim : _timelineAnims)
            if (anim.Start <= now && anim.End >= now) {
                found = &anim;
                break;
            }
        if (!found)
            return;
        if (!_currentAnimationClip || found->AnimationClip != _currentAnimationClip) {
            _currentAnimationClip = found->AnimationClip;
            for (auto& animation : _animationThingies)
                animation.ChangedAnimationState(_currentAnimationClip.Get());
        }
        // Start 2, duration 4 and a time of 3 give 0.25; a clip without a duration stays at its
        // beginning instead of dividing by zero.
        playing = found->Duration > 0 ? static_cast<float>((now - found->Start) / found->Duration) : 0.0f;
    } else {
        auto info = animator->GetCurrentAnimatorStateInfo(0);
        std::string state = info.layerName + "." + info.name;
        // The clip is asked for only when the layer or state name changes, and the first of
        // several clips is taken.
        if (state != _currentAnimationState) {
            _currentAnimationState = state;
            auto clips = animator->GetCurrentAnimatorClipInfo(0);
            _currentAnimationClip = clips.empty() ? nullptr : clips.front().clip;
            for (auto& animation : _animationThingies)
                animation.ChangedAnimationState(_currentAnimationClip.Get());
        }
        playing = info.normalizedTime;
    }
    if (!_currentAnimationClip)
        return;
    // The position is a fraction of the clip, so 0.25 of a 2-second clip is 0.5 seconds, however
    // long the timeline stretches it.
    float time = playing * _currentAnimationClip->Length();
    for (auto& animation : _animationThingies)
        animation.UpdateFrame(time, *_currentAnimationClip);
}

} // namespace Client::Physicals
