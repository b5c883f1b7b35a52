#include "world/areas/AreaManager.h"

#include "world/areas/AllAreas.h"
#include "world/areas/StaticAreaData.h"

#include "SoundKeys.h"
#include "audio/FMODController.h"
#include "audio/FMODEvent.h"
#include "audio/FMODListener.h"
#include "framework/general/Log.h"

#include "engine/core/Format.h"
#include "engine/core/StaticReset.h"
#include "engine/platform/Application.h"
#include "engine/render/Shader.h"

#include <glm/gtc/quaternion.hpp>

namespace Client::Areas {

using EditorWorldData::RuntimeObjectTrigger;
using EditorWorldData::RuntimeObjectTriggerDoorWay;
using Tech::Flow::Routine;
using Tech::Flow::Transient;
using Transitions::TransitionType;

namespace {

/// A scope of the manager's own, for transitions when no runtime scope is given.
class AreaManagerScope : public Tech::Vexel::Scope {
protected:
    bool ShouldShowLoadingIcon() const override { return false; }
    void CreatePhysicals() override {}
};

struct Statics {
    std::unique_ptr<AreaManager> Instance;
    Engine::Ref<Tech::FMOD::FMODEvent> TransitionSound;
    std::function<bool()> TimerFinished;
    std::function<bool()> IntroRunning;
    std::function<void()> RequestRefused;
    std::function<Tech::Vexel::Scope*()> TransitionScope;
    bool Classroom = false;
};

Statics& TheStatics() {
    static Statics statics;
    static bool registered = [] {
        Engine::StaticReset::Register("Client.Areas.AreaManager", [] {
            auto& s = TheStatics();
            s.Instance.reset();
            s.TransitionSound = nullptr;
            s.Classroom = false;
        });
        return true;
    }();
    (void)registered;
    return statics;
}

void SetTransitionState(float state, bool play) {
    auto& sound = TheStatics().TransitionSound;
    if (!sound || sound->IsDeleted())
        return;
    sound->SetFloat("TransitionState", state);
    if (play)
        sound->Play(true);
}

} // namespace

AreaManager* AreaManager::Instance() { return TheStatics().Instance.get(); }

void AreaManager::Initialize() {
    auto& s = TheStatics();
    s.Instance = std::make_unique<AreaManager>();
    if (s.TransitionSound && !s.TransitionSound->IsDeleted())
        s.TransitionSound->Delete();
    s.TransitionSound = nullptr;
    if (Tech::FMOD::FMODController::IsInitialised() && Tech::FMOD::FMODIndependentScope::Instance())
        s.TransitionSound = Engine::New<Tech::FMOD::FMODEvent>(
            Client::FMOD::SoundKey(Client::FMOD::Banks::World::sfx::World::_Misc_::sfx_Area_Transition),
            Tech::FMOD::FMODIndependentScope::Instance(), false, false, true);
}

void AreaManager::Deinitialise() {
    auto& s = TheStatics();
    if (s.TransitionSound && !s.TransitionSound->IsDeleted())
        s.TransitionSound->Delete();
    s.TransitionSound = nullptr;
    if (auto* manager = s.Instance.get()) {
        // A change still running would outlive the manager it belongs to.
        // A cover still up would hold the input for ever.
        if (manager->_currentTransition)
            manager->_currentTransition->Skip();
        manager->_currentTransition = nullptr;
        Engine::Application::SetCovered(false);
        for (auto& weak : manager->_changes)
            if (auto change = weak.Lock(); change && !change->IsDeleted())
                change->Delete();
        if (manager->_current && !manager->_current->IsDeleted() && manager->_current != manager->_world)
            manager->_current->Exit();
        manager->_current = nullptr;
        // An area loaded ahead and never entered goes too: its doors would go on swinging.
        if (manager->_nextArea && !manager->_nextArea->IsDeleted())
            manager->_nextArea->Exit();
        manager->_nextArea = nullptr;
        if (manager->_ownScope && !manager->_ownScope->IsDeleted())
            manager->_ownScope->Delete();
    }
    s.Instance.reset();
}

bool AreaManager::CurrentAreaIs(AreaNames areaName) {
    auto* manager = Instance();
    return manager && manager->_current && manager->_current->AreaName() == areaName;
}

bool AreaManager::InTransition() {
    auto* manager = Instance();
    return manager && Transient::IsNotNullAndNotDeleted(manager->_changingAreaTransient.Get());
}

std::function<bool()>& AreaManager::TimerFinished() { return TheStatics().TimerFinished; }
std::function<bool()>& AreaManager::IntroRunning() { return TheStatics().IntroRunning; }
std::function<void()>& AreaManager::RequestRefused() { return TheStatics().RequestRefused; }
std::function<Tech::Vexel::Scope*()>& AreaManager::TransitionScope() { return TheStatics().TransitionScope; }
bool& AreaManager::IsClassroom() { return TheStatics().Classroom; }

World* AreaManager::WorldInstance() const { return static_cast<World*>(_world.Get()); }

Tech::Vexel::GeTransform AreaManager::MakeSpawnPoint(const RuntimeObjectTrigger& trigger) {
    glm::vec3 position = trigger.InteractionPoint;
    if (auto* doorway = dynamic_cast<const RuntimeObjectTriggerDoorWay*>(&trigger))
        position = doorway->ExitPoint;
    glm::vec3 direction = position - trigger.InteractionPoint;
    glm::quat rotation(1, 0, 0, 0);
    if (glm::dot(direction, direction) > 1e-12f)
        rotation = glm::quatLookAtLH(glm::normalize(direction), glm::vec3(0, 1, 0));
    return Tech::Vexel::GeTransform(position, rotation);
}

Engine::Ref<Transient> AreaManager::EnterArea(const RuntimeObjectTrigger& target,
                                              TransitionType transitionType) {
    return Instance()->EnterAreaInternal(
        {target.Area, MakeSpawnPoint(target), true, transitionType, std::nullopt, 0}, false);
}

Engine::Ref<Transient> AreaManager::EnterArea(AreaNames area,
                                              std::optional<Tech::Vexel::GeTransform> spawnPoint,
                                              TransitionType transition, bool ignoreGameTimeFinished,
                                              bool shouldValidateSpawnPoint) {
    return Instance()->EnterAreaInternal(
        {area, std::move(spawnPoint), shouldValidateSpawnPoint, transition, std::nullopt, 0},
        ignoreGameTimeFinished);
}

Engine::Ref<Transient> AreaManager::EnterArea(AreaNames area, glm::vec3 location, TransitionType transition,
                                              bool ignoreGameTimeFinished, bool shouldValidateSpawnPoint) {
    return EnterArea(area, Tech::Vexel::GeTransform(location, glm::quat(1, 0, 0, 0)), transition,
                     ignoreGameTimeFinished, shouldValidateSpawnPoint);
}

Engine::Ref<Transient> AreaManager::EnterArea(AreaNames area, const EditorWorldData::RuntimeObject& location,
                                              TransitionType transition, bool ignoreGameTimeFinished,
                                              bool shouldValidateSpawnPoint) {
    return EnterArea(area, location.Transform, transition, ignoreGameTimeFinished, shouldValidateSpawnPoint);
}

Engine::Ref<Transient> AreaManager::EnterArea(AreaNames area,
                                              std::optional<Tech::Vexel::GeTransform> spawnPoint,
                                              TransitionType transition,
                                              std::optional<Engine::Color> fadeColor, float fadeDuration,
                                              bool ignoreGameTimeFinished, bool shouldValidateSpawnPoint) {
    return Instance()->EnterAreaInternal(
        {area, std::move(spawnPoint), shouldValidateSpawnPoint, transition, fadeColor, fadeDuration},
        ignoreGameTimeFinished);
}

Engine::Ref<Transient> AreaManager::EnterAreaInternal(Request request, bool ignoreGameTimeFinished) {
    auto& s = TheStatics();
    if (s.Classroom) {
        request.Type = TransitionType::None;
    } else if (!ignoreGameTimeFinished && s.TimerFinished && s.TimerFinished() &&
               !(s.IntroRunning && s.IntroRunning())) {
        if (s.RequestRefused)
            s.RequestRefused();
        return Transient::DeletedTransient();
    }
    ++_changesInProgress;
    auto routine = Engine::New<Tech::Flow::Coroutine>([this, request] { return StartTransition(request); },
                                                      std::string(), true);
    routine->Deleted.Add([](Transient&) {
        // A change that ended early (a failed load) leaves no cover to prepare under.
        Engine::Application::SetCovered(false);
        if (auto* manager = Instance())
            --manager->_changesInProgress;
    });
    _changingAreaTransient = routine;
    std::erase_if(_changes,
                  [](const Engine::Weak<Transient>& w) { return !w.Lock() || w.Lock()->IsDeleted(); });
    _changes.emplace_back(routine);
    return routine;
}

Routine AreaManager::StartTransition(Request request) {
    // Changes follow one another, whether or not a transition covers them.
    while (_currentTransition || _changesInProgress > 1)
        co_yield nullptr;
    if (_current) {
        Tech::Vexel::Scope* scope = TheStatics().TransitionScope ? TheStatics().TransitionScope() : nullptr;
        if (!scope) {
            if (!_ownScope || _ownScope->IsDeleted())
                _ownScope = Engine::New<AreaManagerScope>();
            scope = _ownScope.Get();
        }
        _currentTransition = request.Type == TransitionType::Fade
                                 ? Transitions::TransitionHelper::CreateFadeTransition(
                                       *scope, request.FadeColor, request.FadeDuration)
                                 : Transitions::TransitionHelper::CreateTransition(*scope, request.Type);
        if (_currentTransition) {
            SetTransitionState(0, true);
            _transitionStart = _currentTransition->Start();
            OnTransitionStarted.Raise();
            co_yield _transitionStart;
            // Covered now: what the entered area switches on as it loads is made under the
            // cover, in frames prepared in place of drawn.
            Engine::Application::SetCovered(true);
        }
    }
    co_yield FinishedTransition(request);
}

void AreaManager::AbandonTransition() {
    Engine::Application::SetCovered(false);
    if (_currentTransition) {
        _transitionFinish = _currentTransition->Finish(true);
        _currentTransition = nullptr;
    }
}

Routine AreaManager::FinishedTransition(Request request) {
    // Everything that can make the change fail is checked before the current area is left.
    if (_nextArea && !_nextArea->IsDeleted() && _nextArea->AreaName() != request.Area) {
        std::string message = Engine::Format("Attempting to enter {0} when {1} was pre-loaded",
                                             ToString(request.Area), ToString(_nextArea->AreaName()));
        AbandonTransition();
        throw Engine::InvalidOperationError(message);
    }
    if (request.Area == AreaNames::World ? !_world : !StaticAreaData::AreaData().contains(request.Area)) {
        AbandonTransition();
        throw Engine::InvalidArgumentError("The area " + ToString(request.Area) + " cannot be entered");
    }
    if (_current && _current->AreaName() != request.Area) {
        if (!PreExitAreaBit.empty()) {
            auto hooks = PreExitAreaBit;
            Routine last;
            for (auto& hook : hooks)
                last = hook();
            co_yield std::move(last);
        }
        Engine::Ref<Area> leaving = _current;
        AreaExited.Raise(*leaving);
        leaving->Exit();
    }
    if (!TransitionMiddleBit.empty()) {
        auto hooks = TransitionMiddleBit;
        Routine last;
        for (auto& hook : hooks)
            last = hook();
        co_yield std::move(last);
    }
    Engine::Ref<Area> area;
    if (_nextArea && !_nextArea->IsDeleted()) {
        area = _nextArea;
        _nextArea = nullptr;
    } else {
        area = LoadArea(request.Area);
    }
    area->SetSpawnPoint(request.SpawnPoint, request.ShouldValidateSpawnPoint);
    if (area->IsLoading())
        co_yield area->Loading;
    co_yield EnterAreaRoutine(area);
}

Routine AreaManager::EnterAreaRoutine(Engine::Ref<Area> area) {
    _current = area;
    co_yield area->Enter();
    AreaEntered.Raise(*area);
    AreaNames name = area->AreaName();
    if (name == AreaNames::World || name == AreaNames::Observatory || name == AreaNames::FishingHole)
        Engine::Shader::EnableGlobalKeyword(LightProbesKeyword);
    else
        Engine::Shader::DisableGlobalKeyword(LightProbesKeyword);
    if (_currentTransition) {
        // The area is switched on under the cover: this frame, left undrawn while the cover has
        // barely begun to open, makes what it draws, and the next one has nothing left to make.
        Engine::Application::SetCovered(false);
        Engine::Application::PrepareNextFrame();
        SetTransitionState(1, false);
        _transitionFinish = _currentTransition->Finish(true);
        co_yield _transitionFinish;
        OnTransitionCompleted.Raise(*area);
        _currentTransition = nullptr;
    }
}

Engine::Ref<Area> AreaManager::LoadArea(AreaNames area) {
    if (area == AreaNames::World)
        return _world;
    if (_current && _current->AreaName() == area && !_current->IsDeleted())
        return _current;
    return StaticAreaData::Get(area).ClassType.Create();
}

Engine::Ref<Transient> AreaManager::CreateWorldArea() {
    _world = Engine::New<World>();
    return _world->Loading;
}

Engine::Ref<Transient> AreaManager::PreLoadNextArea(AreaNames area) {
    _nextArea = LoadArea(area);
    return _nextArea->Loading;
}

std::optional<AreaNames> AreaManager::NextArea() const {
    if (!_nextArea || _nextArea->IsDeleted())
        return std::nullopt;
    return _nextArea->AreaName();
}

void AreaManager::ForgetNextArea() {
    if (!_nextArea)
        return;
    _nextArea->Exit();
    _nextArea = nullptr;
}

Area& AreaManager::GetLoadedArea(AreaNames areaName) const {
    if (_nextArea && !_nextArea->IsDeleted() && _nextArea->AreaName() == areaName)
        return *_nextArea;
    if (_current && _current->AreaName() == areaName)
        return *_current;
    throw Engine::InvalidOperationError("Area: " + ToString(areaName) + " is not loaded or preloaded");
}

} // namespace Client::Areas
