/*
 * Supplies the water and sparkle effects of a fishing game by cloning masters whose asset keys
 * come from the running game's variant. Prepare has to run first, and bubbles or sparkles can be
 * cloned only once their master has loaded. Those two find their master through weak pointers
 * shared by the whole file, while splashes look theirs up in the scope. Clones end by a timer or
 * together with the physical they depend on.
 */
#include "activities/fishing/FishingParticles.h"

#include "activities/fishing/FishingActivity.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/scene/SceneObject.h"

namespace Client::Activities::Fishing {

namespace {
// Neither pointer keeps its master alive, and both outlast a single game, so Prepare has to
// compare scopes before reusing one.
Engine::Weak<Bubbles> bubblesMaster;
Engine::Weak<FishPerfect> perfectMaster;

// The member pointer lets each effect name its own field of the variant. The key can only be read
// while the game exists, hence the throw.
Tech::Vexel::Assets::AssetKey Key(const Engine::Weak<FishingActivity>& activity,
                                  Engine::EnumKey FishingActivityVariant::* member) {
    auto* game = activity.Get();
    if (!game)
        throw Engine::InvalidOperationError("A fishing effect outlived its game");
    return Tech::Vexel::Assets::AssetKey(game->ActivityVariant().*member);
}
} // namespace

Bubbles::Bubbles(FishingActivity& activity) : CloneableWrapper(activity), _activity(&activity) {}

std::optional<Tech::Vexel::Assets::AssetKey> Bubbles::MouldKey() const {
    return Key(_activity, &FishingActivityVariant::ParticleBubbles);
}

// A live master of the same game is kept, so repeated calls are harmless; a deleted one or one
// from another game is replaced.
void Bubbles::Prepare(FishingActivity& activity) {
    if (auto old = bubblesMaster.Lock(); old && !old->IsDeleted() && &old->GetScope() == &activity)
        return;
    bubblesMaster = Engine::New<Bubbles>(activity).Get();
}

// Also empty while the master is still loading, so callers must check the result.
Engine::Ref<Bubbles> Bubbles::GetClone() {
    auto master = bubblesMaster.Lock();
    if (!master || master->IsDeleted() || !master->IsLoaded())
        return {};
    return master->CloneInstantiate<Bubbles>();
}

// Does nothing unless both sides have a scene node.
void Bubbles::Attach(Tech::Vexel::Physical& physical, bool dependOn) {
    if (!HasSceneNode() || !physical.HasSceneNode())
        return;
    SetParent(physical, false);
    SetLocalPosition(glm::vec3(0));
    if (dependOn)
        physical.SetDependant(*this);
}

void Bubbles::Die() {
    if (HasSceneNode())
        if (auto* particles = SceneNode().GetComponent<Engine::ParticleSystem>())
            particles->Stop(true, Engine::ParticleStopBehavior::StopEmitting);
    // The weak handle matters because the bubbles may already have gone with their fish when the
    // 1500 ms are up.
    NewScheduleOnce(1500, [self = Engine::Weak<Bubbles>(this)] {
        if (auto b = self.Lock(); b && !b->IsDeleted())
            b->Delete();
    });
}

Splash::Splash(FishingActivity& activity) : CloneableWrapper(activity), _activity(&activity) {}

std::optional<Tech::Vexel::Assets::AssetKey> Splash::MouldKey() const {
    return Key(_activity, &FishingActivityVariant::ParticleSplash);
}

void Splash::Prepare(FishingActivity& activity) {
    if (!activity.FindMaster<Splash>())
        Engine::New<Splash>(activity);
}

void Splash::PostInstantiate() {
    NewScheduleOnce(MaxLifeTime, [self = Engine::Weak<Splash>(this)] {
        if (auto s = self.Lock(); s && !s->IsDeleted())
            s->Delete();
    });
}

std::optional<Tech::Vexel::Assets::AssetKey> SplashWithRipple::MouldKey() const {
    return Key(_activity, &FishingActivityVariant::ParticleSplashWithRipple);
}

FishPerfect::FishPerfect(FishingActivity& activity) : CloneableWrapper(activity), _activity(&activity) {}

std::optional<Tech::Vexel::Assets::AssetKey> FishPerfect::MouldKey() const {
    return Key(_activity, &FishingActivityVariant::ParticleFishPerfect);
}

void FishPerfect::Prepare(FishingActivity& activity) {
    if (auto old = perfectMaster.Lock(); old && !old->IsDeleted() && &old->GetScope() == &activity)
        return;
    perfectMaster = Engine::New<FishPerfect>(activity).Get();
}

// Returns an empty reference, and no sparkle, while the master is not loaded or the fish has no
// scene node.
Engine::Ref<FishPerfect> FishPerfect::SpawnAttach(Tech::Vexel::Physical& fish) {
    auto master = perfectMaster.Lock();
    if (!master || master->IsDeleted() || !master->IsLoaded() || !fish.HasSceneNode())
        return {};
    auto sparkle = master->CloneInstantiate<FishPerfect>();
    sparkle->SetParent(fish, false);
    sparkle->SetLocalPosition(glm::vec3(0));
    // The quaternion takes w first, so this is no rotation.
    sparkle->SetLocalRotation(glm::quat(1, 0, 0, 0));
    fish.SetDependant(*sparkle);
    return sparkle;
}

} // namespace Client::Activities::Fishing
