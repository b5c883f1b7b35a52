#pragma once

#include "world/areas/Area.h"
#include "world/areas/transitions/Transition.h"

#include <optional>

namespace Tech::FMOD {
class FMODEvent;
}

namespace Client::Areas {

class World;

/// The one way from area to area: covers the screen, leaves the current area, loads or reuses
/// the next, enters it and uncovers it again, announcing each stage.
class AreaManager {
public:
    using Hook = std::function<Tech::Flow::Routine()>;

    Engine::Event<Area&> AreaEntered;
    Engine::Event<Area&> AreaExited;
    /// Run and waited for before the current area is left; the last subscriber's routine counts.
    std::vector<Hook> PreExitAreaBit;
    /// Run and waited for between leaving the old area and taking the new one.
    std::vector<Hook> TransitionMiddleBit;
    Engine::Event<> OnTransitionStarted;
    Engine::Event<Area&> OnTransitionCompleted;

    static AreaManager* Instance();
    static void Initialize();
    static void Deinitialise();
    static bool CurrentAreaIs(AreaNames areaName);
    /// While the latest accepted change runs.
    static bool InTransition();

    /// The play time's end: requests are refused while it answers true (unless told otherwise).
    static std::function<bool()>& TimerFinished();
    /// Whether the intro sequence is on the screen stack, which overrides the play-time check.
    static std::function<bool()>& IntroRunning();
    /// Called when a request is refused, so the player stops waiting to switch.
    static std::function<void()>& RequestRefused();
    /// The scope transitions run in; the runtime's when set, else the manager's own.
    static std::function<Tech::Vexel::Scope*()>& TransitionScope();
    /// Classroom edition: every change is made without a visual transition.
    static bool& IsClassroom();
    /// The shader keyword on while the entered area is lit by its light probes (the hub, the
    /// observatory, the fishing hole), where a material's probe influence takes effect.
    static constexpr std::string_view LightProbesKeyword = "LIGHT_PROBES_ON";

    static Engine::Ref<Tech::Flow::Transient> EnterArea(const EditorWorldData::RuntimeObjectTrigger& target,
                                                        Transitions::TransitionType transitionType);
    static Engine::Ref<Tech::Flow::Transient> EnterArea(AreaNames area,
                                                        std::optional<Tech::Vexel::GeTransform> spawnPoint,
                                                        Transitions::TransitionType transition,
                                                        bool ignoreGameTimeFinished = false,
                                                        bool shouldValidateSpawnPoint = true);
    static Engine::Ref<Tech::Flow::Transient> EnterArea(AreaNames area, glm::vec3 location,
                                                        Transitions::TransitionType transition,
                                                        bool ignoreGameTimeFinished = false,
                                                        bool shouldValidateSpawnPoint = true);
    static Engine::Ref<Tech::Flow::Transient> EnterArea(AreaNames area,
                                                        const EditorWorldData::RuntimeObject& location,
                                                        Transitions::TransitionType transition,
                                                        bool ignoreGameTimeFinished = false,
                                                        bool shouldValidateSpawnPoint = true);
    static Engine::Ref<Tech::Flow::Transient>
    EnterArea(AreaNames area, std::optional<Tech::Vexel::GeTransform> spawnPoint,
              Transitions::TransitionType transition, std::optional<Engine::Color> fadeColor,
              float fadeDuration, bool ignoreGameTimeFinished = false, bool shouldValidateSpawnPoint = true);

    Engine::Ref<Tech::Flow::Transient> CreateWorldArea();
    Engine::Ref<Tech::Flow::Transient> PreLoadNextArea(AreaNames area);
    std::optional<AreaNames> NextArea() const;
    void ForgetNextArea();
    Area& GetLoadedArea(AreaNames areaName) const;

    Area* Current() const { return _current.Get(); }
    World* WorldInstance() const;
    Engine::Ref<Tech::Flow::Transient> TransitionStart() const { return _transitionStart; }
    Engine::Ref<Tech::Flow::Transient> TransitionFinish() const { return _transitionFinish; }

    /// The spawn point that a trigger gives: past the doorway, facing away from it.
    static Tech::Vexel::GeTransform MakeSpawnPoint(const EditorWorldData::RuntimeObjectTrigger& trigger);

private:
    struct Request {
        AreaNames Area;
        std::optional<Tech::Vexel::GeTransform> SpawnPoint;
        bool ShouldValidateSpawnPoint;
        Transitions::TransitionType Type;
        std::optional<Engine::Color> FadeColor;
        float FadeDuration;
    };

    Engine::Ref<Tech::Flow::Transient> EnterAreaInternal(Request request, bool ignoreGameTimeFinished);
    Tech::Flow::Routine StartTransition(Request request);
    Tech::Flow::Routine FinishedTransition(Request request);
    Tech::Flow::Routine EnterAreaRoutine(Engine::Ref<Area> area);
    Engine::Ref<Area> LoadArea(AreaNames area);
    /// Uncovers the screen after a change that could not be made, so later changes go on.
    void AbandonTransition();

    Engine::Ref<Area> _current;
    Engine::Ref<Area> _world;
    Engine::Ref<Tech::Flow::Transient> _transitionStart;
    Engine::Ref<Tech::Flow::Transient> _transitionFinish;
    Engine::Ref<Transitions::Transition> _currentTransition;
    Engine::Ref<Tech::Flow::Transient> _changingAreaTransient;
    /// Every change not yet finished: their routines run on this manager and end with it.
    std::vector<Engine::Weak<Tech::Flow::Transient>> _changes;
    /// Changes that have been accepted and not yet finished; a new one waits for them.
    int _changesInProgress = 0;
    Engine::Ref<Area> _nextArea;
    Engine::Ref<Tech::Vexel::Scope> _ownScope;
};

} // namespace Client::Areas
