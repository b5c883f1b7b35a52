/*
 * Wraps a character that plays animator states on request and is otherwise passive. After
 * instantiation it gets a shadow at its feet and, if asked, loses its navigation agent. Both
 * PlayAnimation overloads share one protocol with the animator: the Default state is never played
 * directly but requested through the ReturnToDefault flag, and any other state clears that flag
 * before it starts.
 */
#include "world/actors/DummyNPC.h"

#include "app/animation/Animation.h"
#include "world/actors/Shadow.h"

#include "engine/animation/Animator.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/scene/SceneObject.h"

namespace Client::Physicals {

DummyNPC::DummyNPC(Tech::Vexel::Assets::AssetKey actor, Tech::Vexel::Scope& scope, bool disableNavMesh)
    : CloneableWrapper(scope), _actor(std::move(actor)), _disableNavMesh(disableNavMesh) {}

void DummyNPC::PostInstantiate() {
    CloneableWrapper::PostInstantiate();
    Shadow::CreateWhenReady(*this, Shadow::Anchor::Feet);
    if (_disableNavMesh)
        if (auto* agent = SceneNode().GetComponent<Engine::NavMeshAgent>())
            agent->SetEnabled(false);
}

void DummyNPC::PlayAnimation(std::string_view state, float crossFade) {
    auto* animator = Animator();
    if (!animator || !SceneNode().ActiveInHierarchy())
        return;
    if (state == Default) {
        animator->SetBool(ActorAnimations::Parameters::ReturnToDefault, true);
        return;
    }
    // Cleared before playing, or an earlier request for Default would still be set while the new
    // state runs.
    animator->SetBool(ActorAnimations::Parameters::ReturnToDefault, false);
    if (crossFade > 0)
        animator->CrossFade(state, crossFade, 0);
    else
        animator->Play(state, 0);
}

void DummyNPC::PlayAnimation(std::string_view state, int layer, std::optional<float> startTime,
                             std::optional<float> crossfadeDuration) {
    // Unlike the shorter overload, this one doesn't require the node to be active in the
    // hierarchy.
    auto* animator = Animator();
    if (!animator)
        return;
    if (state == Default) {
        animator->SetBool(ActorAnimations::Parameters::ReturnToDefault, true);
        return;
    }
    animator->SetBool(ActorAnimations::Parameters::ReturnToDefault, false);
    // The two optionals are independent, so each of the four combinations has its own call; an
    // omitted value is left to the animator's default.
    if (startTime && crossfadeDuration)
        animator->CrossFadeInFixedTime(state, *crossfadeDuration, layer, *startTime);
    else if (startTime)
        animator->Play(state, layer, *startTime);
    else if (crossfadeDuration)
        animator->CrossFadeInFixedTime(state, *crossfadeDuration, layer);
    else
        animator->Play(state, layer);
}

bool DummyNPC::IsPlayingAnimation(std::string_view state) const {
    auto* animator = Animator();
    if (!animator || !SceneNode().ActiveInHierarchy())
        return false;
    // The next state is checked as well, so a state counts from the start of its fade-in. A
    // one-shot at 0.99 is still playing and at 1.0 has ended, while a looping state counts
    // whatever its time.
    for (int layer = 0; layer < animator->LayerCount(); ++layer) {
        for (const auto& info :
             {animator->GetCurrentAnimatorStateInfo(layer), animator->GetNextAnimatorStateInfo(layer)})
            if (info.IsName(state) && (info.loop || info.normalizedTime < 1.0f))
                return true;
    }
    return false;
}

} // namespace Client::Physicals
