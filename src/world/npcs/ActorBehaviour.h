#pragma once

#include "framework/flow/Coroutine.h"
#include "framework/flow/Routine.h"

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace Client::Areas {
class Area;
}

namespace Client::Physicals {

class Actor;

/// What one character does in one area: a routine started and stopped with the area's life,
/// a reaction to a tap on the character, and nothing else. Animals and the crowd's students
/// build on it.
class ActorBehaviour : public Engine::Object {
public:
    static constexpr float CrossfadeDuration = 0.2f;

    ActorBehaviour(Areas::Area& areaScope, Actor& actor);

    /// Runs `RunInternal` in the area from its beginning; its first step runs at once.
    virtual void Start();
    virtual void Stop();
    virtual void Interact(Actor&) {}

    bool IsRunning() const;
    Actor* GetActor() const { return _actor.Get(); }
    Areas::Area* AreaScope() const { return _areaScope.Get(); }
    /// The routine of the current start, or null.
    Tech::Flow::Coroutine* Running() const { return _coroutine.Get(); }

protected:
    virtual Tech::Flow::Routine RunInternal();
    virtual Tech::Flow::Routine StartInternal();
    /// Whether the area and the actor are both still alive.
    bool Alive() const;

    Engine::Weak<Areas::Area> _areaScope;
    Engine::Weak<Actor> _actor;
    Engine::Ref<Tech::Flow::Coroutine> _coroutine;
};

/// The behaviours of one kind of character in one area, started and stopped together. It is a
/// dependant of the area, so it goes with it.
template <class T>
class ActorBehaviourOrganizer : public Tech::Flow::Transient {
public:
    ActorBehaviourOrganizer(Areas::Area& areaScope, std::string name)
        : Transient(std::move(name)), _areaScope(&areaScope) {}

    virtual void Populate(const std::vector<Engine::Ref<T>>& actors) = 0;
    virtual void Start() = 0;
    virtual void Stop() = 0;

protected:
    Engine::Weak<Areas::Area> _areaScope;
};

} // namespace Client::Physicals
