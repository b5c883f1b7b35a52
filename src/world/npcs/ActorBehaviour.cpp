/*
 * Runs one character's routine as a coroutine of its area: Start does nothing once the area is
 * gone, and Stop ends the routine by deleting the coroutine. Derived classes override
 * StartInternal for the content, or RunInternal to replace the whole routine.
 */
#include "world/npcs/ActorBehaviour.h"

#include "world/actors/Actor.h"
#include "world/areas/Area.h"

namespace Client::Physicals {

ActorBehaviour::ActorBehaviour(Areas::Area& areaScope, Actor& actor)
    : _areaScope(&areaScope), _actor(&actor) {}

void ActorBehaviour::Start() {
    auto area = _areaScope.Lock();
    if (!area || area->IsDeleted())
        return;
    _coroutine = area->NewCoroutine(&ActorBehaviour::RunInternal, this);
}

void ActorBehaviour::Stop() {
    // A coroutine already deleted is only let go of, so Stop can be called twice.
    if (_coroutine && !_coroutine->IsDeleted())
        _coroutine->Delete();
    _coroutine = nullptr;
}

bool ActorBehaviour::IsRunning() const { return _coroutine && !_coroutine->IsDeleted(); }

bool ActorBehaviour::Alive() const {
    auto* area = _areaScope.Get();
    auto* actor = _actor.Get();
    return area && !area->IsDeleted() && actor && !actor->IsDeleted();
}

Tech::Flow::Routine ActorBehaviour::RunInternal() { co_yield StartInternal(); }

Tech::Flow::Routine ActorBehaviour::StartInternal() { co_return; }

} // namespace Client::Physicals
