#pragma once

#include "world/students/Student.h"

#include "framework/engine/GeTransform.h"

#include "engine/core/Event.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

namespace Engine {
class AnimatorController;
}
namespace Tech::FMOD {
class FMODEvent;
}
namespace Client::EditorWorldData {
class RuntimeObjectCamera;
}
namespace Client {
struct Animation;
}

namespace Client::Activities::Drawing {

class DrawingActivity;
class DrawingStudentBot;
class Easel;
class PainterData;

/// A painter's painting: pauses of one to three seconds between random painting gestures, the
/// easel's paint splats switched on after the first pause, and at the end the bucket of paint
/// thrown at the canvas, which shows the painting.
class DrawingBotPaintingLogic : public Engine::Object {
public:
    static constexpr float MinPaintIdleTime = 1.0f;
    static constexpr float MaxPaintIdleTime = 3.0f;
    enum class PaintEffect : int32_t {
        Splash1 = 0,
        Splash2 = 1,
        Splash3 = 2,
        BucketThrow = 3,
        FloorSplash = 4
    };

    DrawingBotPaintingLogic(DrawingStudentBot& bot, Tech::Vexel::Scope& scope);

    void StartPainting();
    Tech::Flow::Routine FinishPainting();
    void AddPaintBrushAndPaletteProps();
    void RemoveProps();
    const Animation& PickRandomPaintIdle() const;
    void PlayEffect(PaintEffect effect, glm::vec3 position, glm::quat rotation);
    bool IsPainting() const;
    bool HasStartedPaintSplats() const noexcept { return _hasStartedPaintSplats; }
    /// The pause before the next gesture, in seconds: at least the least, below the most.
    static float NextPause(float unitRandom) {
        return MinPaintIdleTime + unitRandom * (MaxPaintIdleTime - MinPaintIdleTime);
    }

private:
    Tech::Flow::Routine RunPaintLogic();

    Engine::Ref<Tech::Flow::Coroutine> _paintingCoro;
    bool _hasStartedPaintSplats = false;
    Engine::Weak<DrawingStudentBot> _bot;
    Engine::Weak<Tech::Vexel::Scope> _scope;
    std::array<Engine::Ref<Tech::Flow::Transient>, 5> _effectMasters;
    Engine::Ref<Tech::FMOD::FMODEvent> _paintThrowSfx;
};

/// A throw of paint: out of a bucket, or onto a canvas; it plays once and goes.
class PaintThrow : public Tech::Vexel::CloneableWrapper<PaintThrow, Tech::Vexel::Physical> {
public:
    using CloneableWrapper::CloneableWrapper;
    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    /// Makes the master, which loads with the scope.
    static void Prepare(Tech::Vexel::Scope& scope);
    /// A clone under `parent` that splashes (or is thrown) once and deletes itself.
    static Engine::Ref<PaintThrow> Spawn(Tech::Vexel::Scope& scope, Engine::SceneObject& parent, bool splat);
};

/// A classmate of the art class: walks in from the garden's gate, sets up an easel and paints;
/// when chosen it throws its paint to reveal the picture, stands beside it, gives the painting its
/// title when the child comes to look (written and said, or only said) and may be tapped to say it
/// again; then it packs up and, unless it painted the last picture, goes and sits down.
class DrawingStudentBot : public Tech::Vexel::CloneableWrapper<DrawingStudentBot, Physicals::StudentBot> {
public:
    /// The longest the walk beside the painting may take before the painter is put there.
    static constexpr float LongestStandNextToPaintingSeconds = 5.0f;
    static constexpr float PackSeconds = 1.617f;

    DrawingStudentBot(Tech::Vexel::Scope& scope, PainterData& painter, Stories::ActorNames actorName,
                      int32_t index, std::shared_ptr<Physicals::StudentData> outfit,
                      Engine::Ref<Engine::AnimatorController> animatorController);
    DrawingStudentBot(const DrawingStudentBot& other);
    ~DrawingStudentBot() override;

    /// Made when the bot is instantiated.
    Engine::Ref<Easel> DrawingEasel;
    /// The sitting state chosen when it sat down; none until then (the last painter never sits).
    const Animation* SittingAnimation = nullptr;
    /// Every press the bot hears while its title may be replayed, before its hit test.
    Engine::Event<> OnClick;
    /// Set once the child has answered: no more replays of the title.
    bool _suspendPreviewEvents = false;

    int32_t Index() const noexcept { return _index; }
    bool CanInteract() const override { return false; }
    glm::vec3 InteractionPoint() const override;
    bool ForceUseDynamicCamera() const override { return true; }
    bool CanRepeatTitle() const noexcept { return _canRepeatTitle; }
    const Tech::Vexel::GeTransform& PaintingPosition() const noexcept { return _paintingPositionTransform; }
    const Tech::Vexel::GeTransform& SitDownPosition() const noexcept { return _sitDownPositionTransform; }
    DrawingBotPaintingLogic& PaintLogic() { return *_paintLogic; }

    Tech::Flow::Routine Start();
    Tech::Flow::Routine RevealPainting();
    Tech::Flow::Routine AnnouncePainting(std::function<void()> onCameraZoomedIn);
    void HandleInput();
    Tech::Flow::Routine PutAwayEasel(bool sitdown);
    void FacePainting(bool indicateToPainting);
    Engine::Ref<EditorWorldData::RuntimeObjectCamera> GetCamera() const;
    /// 0 to 99 from the random draw: below 25, 50 and 75 the first three sittings, else the fourth.
    static const Animation& SittingAnimationFor(int32_t draw);

protected:
    void PostInstantiate() override;

private:
    Tech::Flow::Routine WalkToDoPaintingPosition();
    Tech::Flow::Routine SetupEasel();
    Tech::Flow::Routine StandNextToPainting();
    Tech::Flow::Routine WritePaintingTitle();
    Tech::Flow::Routine AnnouncePaintingTitle();
    Tech::Flow::Routine MoveCameraToShowPainting();
    Tech::Flow::Routine ReplayTitle();
    Tech::Flow::Routine GoAndSitDown();
    const Animation& PickRandomSittingAnimation();
    DrawingActivity* Activity() const;

    int32_t _index = 0;
    Engine::Ref<Easel> _masterEasel;
    Engine::Weak<DrawingActivity> _activity;
    Engine::Ref<DrawingBotPaintingLogic> _paintLogic;
    Engine::Ref<Engine::AnimatorController> _overrideAnimatorController;
    Tech::Vexel::GeTransform _paintingPositionTransform;
    Tech::Vexel::GeTransform _sitDownPositionTransform;
    bool _canRepeatTitle = false;
};

} // namespace Client::Activities::Drawing
