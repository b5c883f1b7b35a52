#pragma once

#include "activities/ActivityWowMoment.h"

#include "framework/scene/Physical.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

namespace Engine {
class AnimatorController;
}
namespace Tech::FMOD {
class FMODEvent;
}
namespace Client {
struct Animation;
}
namespace Client::Physicals {
class Stork;
}

namespace Client::Activities::Drawing {

class DrawingActivity;
class DrawingStudentBot;

/// Red paint splashed onto the lens at the end of the celebration, hiding the class.
class WowCameraPaintSplat : public Tech::Vexel::CloneableWrapper<WowCameraPaintSplat, Tech::Vexel::Physical> {
public:
    using CloneableWrapper::CloneableWrapper;
    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    /// The master, which loads with the activity.
    static Engine::Ref<WowCameraPaintSplat> Prepare(DrawingActivity& activity);
    /// A copy hung just in front of the activity's camera; none when the master has not loaded.
    static Engine::Ref<WowCameraPaintSplat> Spawn(DrawingActivity& activity);
};

/// Paint of every colour fountaining up over the class while the stars fly out.
class WowPaintFrenzyEffect
    : public Tech::Vexel::CloneableWrapper<WowPaintFrenzyEffect, Tech::Vexel::Physical> {
public:
    using CloneableWrapper::CloneableWrapper;
    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    static Engine::Ref<WowPaintFrenzyEffect> Prepare(Tech::Vexel::Scope& scope);
    /// A copy standing just above `position`; none when the master has not loaded.
    static Engine::Ref<WowPaintFrenzyEffect> Spawn(Tech::Vexel::Scope& scope, glm::vec3 position);
};

/// The art class's celebration: the stork turns to the class and claps, the camera swings round,
/// the child goes to the spot by the art chest and the last painter to a seat; each star the child
/// won flies out of the row to a classmate, who jumps up to dance while paint fountains over the
/// class, and the others cheer from their seats. Then the child throws a bucket of red paint at
/// the camera, the class vanishes behind the splash, and the child dances.
class DrawingActivityWowSequence : public ActivityWowMoment {
public:
    /// The dances of a classmate who got a star, and the cheers of one who did not, by place.
    static const std::array<const Animation*, 3>& WowStandAnimations();
    static const std::array<const Animation*, 2>& WowSitAnimations();
    static constexpr int32_t MillisecondsBetweenStudents = 1000;
    static constexpr int32_t MillisecondsWithoutStars = 3000;

    /// What one classmate of the shuffled order does, and when.
    struct Turn {
        bool GetsStar = false;
        const Animation* Celebration = nullptr;
        /// After the step began, unless the classmate is the walker still on its way.
        int32_t DelayMilliseconds = 0;
    };
    /// The turns of `students` classmates when `stars` were won: the first `stars` of the order
    /// get one and dance, the others cheer seated, one second apart.
    static std::vector<Turn> Turns(int32_t students, int32_t stars);

    explicit DrawingActivityWowSequence(DrawingActivity& activity);
    ~DrawingActivityWowSequence() override;

    /// The stars flown out so far, and whether the paint frenzy runs.
    int32_t StarsFlown() const noexcept { return _starsFlown; }
    int32_t FrenziesSpawned() const noexcept { return _frenziesSpawned; }
    bool PaintFullyCovered() const noexcept { return _paintFullyCovered; }
    bool IsFrenzyShowing() const;
    DrawingActivity* Drawing() const;

    Tech::Flow::Routine Cleanup() override;
    void ResetStorkPosition();
    Tech::Flow::Routine StorkTurnsToStudentsAndClaps();
    Engine::Ref<Tech::Flow::Transient> SpawnStudents(DrawingActivity& activity);
    void MoveStudentsAwayFromCamera();
    Tech::Flow::Routine PlayerGoesToSpot();
    Tech::Flow::Routine PlayerThrowsPaint(std::function<void()> onPaintFullyCovered);
    void ShowPaintFrenzy(bool show);

protected:
    void CreatePhysicals() override;
    Tech::Flow::Routine LoadAllContent() override;
    Tech::Flow::Routine RunWowSequenceInternal() override;

private:
    /// The last painter, still standing, prances to its seat and turns to the child.
    Tech::Flow::Routine WalkerGoesToSeat(Engine::Ref<DrawingStudentBot> walker);
    Tech::Flow::Routine Celebrate(Engine::Ref<DrawingStudentBot> student, Turn turn,
                                  Engine::Ref<Tech::Flow::Transient> block,
                                  Engine::Ref<Tech::Flow::Transient> walk);
    Physicals::Stork* Stork() const;
    /// Gives back what the celebration took: the child's movement and animations, the stork's
    /// place, the chest and the frenzy. Safe to call more than once, and at any frame.
    void GiveBack();

    std::vector<Engine::Ref<DrawingStudentBot>> _students;
    Engine::Ref<Engine::AnimatorController> _cameraAc;
    Engine::Ref<WowPaintFrenzyEffect> _paintFrenzy;
    Engine::Weak<DrawingActivity> _drawingActivity;
    Engine::Weak<Physicals::Stork> _stork;
    int32_t _starsFlown = 0;
    int32_t _frenziesSpawned = 0;
    bool _paintFullyCovered = false;
    bool _controllerPushed = false;
    bool _givenBack = false;
};

} // namespace Client::Activities::Drawing
