#pragma once

#include "framework/flow/Flow.h"

#include "engine/core/Enum.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class AnimationClip;
class AnimationCurve;
class Animator;
class Material;
class PlayableDirector;
class Renderer;
} // namespace Engine
namespace Tech::Vexel {
class Scope;
namespace Animation {
class AnimationCurvesScriptableObject;
}
} // namespace Tech::Vexel

namespace Client::Physicals {

/// The frame materials of one texture set, by frame number.
using FrameMaterials = std::map<int32_t, Engine::Ref<Engine::Material>>;

/// One renderer whose material follows the frame numbers that a curve gives for the clip that
/// plays. The material changes only when the number does.
class ModelTextureAnimation {
public:
    ModelTextureAnimation(Engine::Renderer& renderer, std::shared_ptr<const FrameMaterials> materials,
                          Engine::Ref<Tech::Vexel::Animation::AnimationCurvesScriptableObject> curves);

    /// Takes the curve recorded for the clip now playing; none for no clip.
    void ChangedAnimationState(const Engine::AnimationClip* clip);
    /// Shows the frame the curve gives at `time` seconds into `clip`, or frame 0 without a curve.
    void UpdateFrame(float time, const Engine::AnimationClip& clip);
    int32_t CurrentFrame() const noexcept { return _currentFrame; }
    Engine::Renderer* Renderer() const;

private:
    void Show(int32_t frame, const Engine::AnimationClip& clip, const char* what);

    const Engine::AnimationCurve* _currentCurve = nullptr;
    Engine::Ref<Tech::Vexel::Animation::AnimationCurvesScriptableObject> _curves;
    std::shared_ptr<const FrameMaterials> _materials;
    int32_t _currentFrame = 0;
    Engine::Weak<Engine::Renderer> _renderer;
};

/// Flip-book animation of an object's faces: it loads frame materials and the curves that say
/// which frame shows when in each clip, and each frame sets every bound renderer's material
/// from the clip that its animator (or a timeline director, when one is followed) plays.
class ModelTextureAnimator : public Engine::Object {
public:
    /// One clip placed on the followed timeline track, in seconds of the timeline.
    struct TimelineAnim {
        double End = 0;
        double Start = 0;
        double Duration = 0;
        Engine::Ref<Engine::AnimationClip> AnimationClip;
    };

    explicit ModelTextureAnimator(Tech::Vexel::Scope& scope);
    ~ModelTextureAnimator() override;

    /// Starts loading a curve file (a text asset of named curves) into the scope.
    void AddCurveFile(const Engine::EnumKey& curveKey);
    /// Starts loading every material of the enumeration; a member's frame is the number made of
    /// the three characters after `materialNamePrefix` ("Eye004Sad" after "Eye" is 4).
    void AddMaterialGroup(const Engine::EnumType& materialDirKey, std::string materialNamePrefix);
    /// Waits for every load in the order they were asked for.
    Tech::Flow::Routine WaitUntilLoaded();
    /// Binds a renderer to a loaded group and curve file; throws when either has not loaded.
    void Bind(Engine::Renderer& renderer, const Engine::EnumType& materialGroupType,
              const Engine::EnumKey& curvesAsset);
    void Add(ModelTextureAnimation animation);
    void SetAnimator(Engine::Animator* animator);
    /// Follows the first track of the tracked-animation kind at the root of the director's
    /// timeline; tracks inside groups are not looked at.
    void SetTimeline(Engine::PlayableDirector& director);
    /// Follows one animation track: the first whose name starts with the prefix (any name for an
    /// empty prefix) for index -1, else the one at that index among those, group tracks searched
    /// depth first in track order.
    void SetTimelineWithSpecificTrack(Engine::PlayableDirector& director,
                                      std::string_view lookUpTrackPrefixName, int lookUpAnimationTrackIndex);
    /// Called every frame by the owner.
    void Step();

    const std::vector<ModelTextureAnimation>& Animations() const noexcept { return _animationThingies; }
    const std::vector<TimelineAnim>& TimelineAnims() const noexcept { return _timelineAnims; }

    /// The frame number of a member name: the three characters after the prefix as an integer;
    /// -1 when they are not three digits.
    static int32_t FrameNumber(std::string_view memberName, std::string_view prefix);
    /// The track kind whose clips a timeline's faces follow.
    static constexpr const char* TrackedAnimationKind = "tracked";

private:
    static std::string GroupKey(const Engine::EnumType& type) { return "group:" + type.FullName(); }
    static std::string CurveKey(const Engine::EnumKey& key);

    std::vector<ModelTextureAnimation> _animationThingies;
    std::string _currentAnimationState;
    Engine::Weak<Engine::Animator> _animator;
    Engine::Weak<Engine::PlayableDirector> _director;
    Engine::Ref<Engine::AnimationClip> _currentAnimationClip;
    std::vector<TimelineAnim> _timelineAnims;
    Engine::Weak<Tech::Vexel::Scope> _scope;
    std::vector<Engine::Ref<Tech::Flow::Transient>> _assetLoadRequests;
    std::map<std::string, Engine::Ref<Tech::Vexel::Animation::AnimationCurvesScriptableObject>> _curveFiles;
    std::map<std::string, std::shared_ptr<FrameMaterials>> _materialGroups;
};

} // namespace Client::Physicals
