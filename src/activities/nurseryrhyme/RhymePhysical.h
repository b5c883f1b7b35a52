#pragma once

#include "framework/flow/Flow.h"
#include "framework/scene/Physical.h"

#include <string>
#include <vector>

namespace Engine {
class Animator;
class Camera;
class PlayableDirector;
class SceneObject;
class Transform;
} // namespace Engine
namespace Client::Physicals {
class ModelTextureAnimator;
}

namespace Client::Activities::NurseryRhyme {

/// One rhyme's animation, made from its template: the timeline that sings it, the camera
/// inside it that the view follows, and the kids, dressed and with mouths that follow the
/// timeline's kid tracks. Suspended, the timeline and every animator inside stop where they are.
class RhymePhysical : public Tech::Vexel::CloneableWrapper<RhymePhysical, Tech::Vexel::Physical> {
public:
    static constexpr const char* CameraContainerName = "CameraContainer";
    static constexpr const char* ActorsMouthPrefix = "Mouth";
    static constexpr const char* ActorAnimationTrackPrefixName = "Animation Track Kid";

    RhymePhysical(Tech::Vexel::Scope& scope, std::string mouldAddress);
    RhymePhysical(const RhymePhysical& other);
    ~RhymePhysical() override;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;

    /// The timeline and the camera container, read from the made object.
    void Initialise();
    Engine::PlayableDirector* Timeline() const;
    Engine::Transform* CameraContainerTransform() const;
    /// The first camera below the rhyme's object; none before it is made.
    Engine::Camera* FindCamera() const;
    /// Whether the timeline has played to its end (or is gone).
    bool IsComplete() const;
    /// Dresses every kid of the rhyme and ties its mouth to its timeline track.
    Tech::Flow::Routine SetActorOutfits();
    bool MouthsReady() const noexcept { return _mouthsReady; }
    size_t KidCount() const noexcept { return _mouths.size(); }

    void Step() override;
    void Suspend() override;
    void Resume() override;
    using Physical::Suspend;

protected:
    void PostInstantiate() override;

private:
    std::string _mouldAddress;
    Engine::Weak<Engine::PlayableDirector> _timeline;
    Engine::Weak<Engine::Transform> _cameraContainer;
    std::vector<Engine::Weak<Engine::Animator>> _suspendedAnimators;
    std::vector<Engine::Ref<Physicals::ModelTextureAnimator>> _mouths;
    std::vector<Engine::Ref<Engine::Object>> _outfits;
    bool _mouthsReady = false;
};

} // namespace Client::Activities::NurseryRhyme
