/*
 * Separates the end of the transition from the opening of the iris: `Exit` starts a waiting
 * coroutine and returns an already finished transient.
 */
#include "activities/shop/OrvaneMartIntroFade.h"

#include "framework/flow/Coroutine.h"
#include "framework/scene/Scope.h"

namespace Client::Activities::OrvaneMart {

Engine::Ref<Tech::Flow::Transient> OrvaneMartIntroFade::Exit() {
    auto now = GetScope().NewTransient("OrvaneMartIntroFadeExit");
    GetScope().NewCoroutine(&OrvaneMartIntroFade::OpenWhenAllowed, this);
    now->Delete();
    return now;
}

Tech::Flow::Routine OrvaneMartIntroFade::OpenWhenAllowed() {
    // If `ContinueExit` came first, this loop is skipped.
    while (!_playExit)
        co_yield nullptr;
    co_yield TransitionCircleFade::Exit();
}

} // namespace Client::Activities::OrvaneMart
