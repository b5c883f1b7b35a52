#pragma once

#include "engine/core/Ref.h"

#include <map>
#include <string>
#include <string_view>

namespace Engine {
class AnimationClip;
class AnimationCurve;
class Animator;
class Material;
class Renderer;
} // namespace Engine
namespace Tech::Flow {
class Barrier;
}
namespace Tech::Vexel {
class Scope;
namespace Animation {
class AnimationCurvesScriptableObject;
}
} // namespace Tech::Vexel

namespace Client::Physicals {

/// Moves a child's mouth by swapping the mouth overlay's material: a clip may have a curve of
/// mouth-shape numbers, and the number under the curve at the clip's time picks the shape.
/// The material changes only when the number does.
class StudentMouth {
public:
    /// The scope must hold the mouth shapes and the curves (`Load`).
    explicit StudentMouth(Tech::Vexel::Scope& scope);
    ~StudentMouth();
    StudentMouth(const StudentMouth&) = delete;
    StudentMouth& operator=(const StudentMouth&) = delete;

    /// Loads the mouth-shape materials and the shared curves into the scope; null when both
    /// are there already.
    static Engine::Ref<Tech::Flow::Barrier> Load(Tech::Vexel::Scope& scope);

    /// Follows a clip the caller plays: `time` is seconds into it.
    void Update(const Engine::AnimationClip* clip, float time, Engine::Renderer& mouth);
    /// Follows the clip that layer 0 of the animator plays.
    void Update(const Engine::Animator& animator, Engine::Renderer& mouth);
    void UpdateMouthFrame(float value, Engine::Renderer& mouth);
    static void SetMouthMaterial(Engine::Renderer& mouth, Engine::Ref<Engine::Material> material);

    /// The shape shown, -1 before the first.
    int MouthFrame() const noexcept { return _mouthFrame; }
    size_t ShapeCount() const noexcept { return _mouthMaterials.size(); }
    /// The number a shape's name gives: the three digits after "Mouth" ("Mouth012Angry" 12),
    /// or -1 when they are not digits.
    static int ShapeNumber(std::string_view memberName);

private:
    void ChangedAnimationState(const std::string& state, const Engine::Animator& animator,
                               Engine::Renderer& mouth);
    void ShowShape(int number, Engine::Renderer& mouth, const std::string& clipName);

    const Engine::AnimationCurve* _currentMouthCurve = nullptr;
    Engine::Ref<Engine::AnimationClip> _currentAnimationClip;
    std::map<int, Engine::Ref<Engine::Material>> _mouthMaterials;
    int _mouthFrame = -1;
    std::string _currentAnimationState;
    Engine::Ref<Tech::Vexel::Animation::AnimationCurvesScriptableObject> _curves;
};

} // namespace Client::Physicals
