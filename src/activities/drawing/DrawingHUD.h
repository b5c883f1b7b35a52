#pragma once

#include "activities/ActivityBeat.h"

#include "framework/scene/Physical.h"

#include "engine/core/Color.h"

#include <array>
#include <functional>
#include <memory>

namespace Engine {
class AnimatorController;
}
namespace Tech::FMOD {
class FMODEvent;
}
namespace Client::Physicals {
class Stork;
}
namespace Client::Layouts::Activities::Drawing::UI::DrawingHUD {
class DrawingHUDLayout;
}

namespace Client::Activities::Drawing {

class DrawingActivity;

/// The row of six stars on the screen: a gold star grows and flies into the next place after
/// every right judgement, and in the celebration the stars fly out again to the classmates.
class DrawingHUD : public Tech::Vexel::CloneableWrapper<DrawingHUD, Tech::Vexel::Physical> {
public:
    using Layout = Layouts::Activities::Drawing::UI::DrawingHUD::DrawingHUDLayout;
    static constexpr int32_t StarPlaces = 6;

    explicit DrawingHUD(Tech::Vexel::Scope& scope);
    DrawingHUD(const DrawingHUD& other);
    ~DrawingHUD() override;

    /// The stars held: the run's score.
    int32_t StarCount = 0;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    bool CanvasObject() const override { return true; }
    Layout* GetLayout() const { return _layout.get(); }

    Tech::Flow::Routine RunGoldStarAnim();
    /// One star leaves its place for the student; `onArrived` runs when it is there (at once when
    /// no star is left).
    void FlyStarTo(Tech::Vexel::Scope& wowScope, Tech::Vexel::Physical& student,
                   std::function<void()> onArrived);
    void SetGoldStarActive(int32_t index, bool active);
    void SetStar(int32_t num);

protected:
    void PostInstantiate() override;

private:
    std::unique_ptr<Layout> _layout;
    glm::vec3 _goldStarStartPos{0};
    Engine::Ref<Tech::FMOD::FMODEvent> _collectStarSound;
    Engine::Ref<Tech::Flow::Transient> _spawnEffectMaster, _collectEffectMaster;
};

/// The opening of the art class: the camera sweeps over the garden while the stork jumps off the
/// art chest, which opens, the child is put beside the chest and the painters walk in to paint.
class DrawingActivityIntro : public ActivityBeat {
public:
    static constexpr int32_t PlayerToChestMilliseconds = 3000;
    explicit DrawingActivityIntro(DrawingActivity& activity);

    Tech::Flow::Routine Load();
    Engine::Ref<Tech::Flow::Coroutine> StartCinematic();

private:
    Tech::Flow::Routine RunCinematicInternal();

    Engine::Ref<Tech::Flow::Transient> _animationTransient;
    Engine::Ref<Engine::AnimatorController> _cameraAnimatorController;
    Engine::Weak<DrawingActivity> _drawingActivity;
};

} // namespace Client::Activities::Drawing
