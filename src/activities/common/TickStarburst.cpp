#include "activities/common/TickStarburst.h"

#include "assets/Activities.h"
#include "layouts/ActivityCommon.h"

#include "framework/flow/Timer.h"
#include "framework/scene/Physical2DExtensions.h"

#include "engine/physics/Rigidbody2D.h"

namespace Client::Activities::Common {

std::optional<Tech::Vexel::Assets::AssetKey> TickStarburst::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(Client::Assets::Activities::Common::Physicals::TickStarburst);
}

void TickStarburst::PostInstantiate() {
    Physical2D::PostInstantiate();
    Tech::Vexel::Physical2DExtensions::BringToFront(*this);
    // The tick is tossed up and to the right: a push of Force for one physics step of a unit
    // mass is that much speed.
    Layout layout(SceneNode());
    if (auto* tick = layout.TickRigidbody2D.Get())
        tick->SetVelocity(Force * PhysicsStepSeconds);
    // The scope's timer owns the burst from now on: its end deletes it with the timer.
    auto timer = GetScope().NewTimer(LifetimeMs);
    DependsOn(timer.Get());
}

} // namespace Client::Activities::Common
