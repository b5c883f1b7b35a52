#include "activities/shop/ShopHazards.h"

#include "animations/Activities/OrvaneMart/Physicals/BucketHazardController.h"
#include "animations/World/Physicals/Actors/Player/StudentOrvaneMartController.h"
#include "assets/World.h"
#include "world/actors/Journey.h"
#include "world/actors/OutfitFixture.h"
#include "world/students/Student.h"

#include "app/animation/AnimationUtility.h"
#include "app/services/Layers.h"
#include "framework/assets/Asset.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/scene/Layers.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace Client::Activities::OrvaneMart::Testing {
namespace {

using Anim = Client::Animations::World::Physicals::Actors::Player::StudentOrvaneMartController::
    StudentOrvaneMartControllerAnimations;
using BucketAnim = Client::Animations::Activities::OrvaneMart::Physicals::BucketHazardController::
    BucketHazardControllerAnimations;

/// A spilt bucket at the origin facing +z, its puddle 1.3 in front of it, and customers in the
/// shop's animations on open ground round it; physics steps with every frame.
class Hazards : public Client::Physicals::Testing::OutfitFixture {
protected:
    void SetUp() override {
        OutfitFixture::SetUp();
        Client::LayersUtility::DefineNames();
        Ground(30);
        auto master = Engine::New<BucketHazard>(*stage);
        // A copy of the list as it stands now, so the loop and the wait below cover the same
        // masters even if loading adds to the stage.
        std::vector<Engine::Ref<Tech::Vexel::Physical>> masters(stage->Physicals());
        // The coroutine captures its reference by value, since the loop variable is gone before
        // loading ends.
        for (auto& physical : masters)
            stage->NewCoroutine([physical] { return physical->Load(); });
        ASSERT_TRUE(FramesUntil([&] {
            return std::all_of(masters.begin(), masters.end(), [](const auto& m) { return m->IsLoaded(); });
        }));
        // The tests work on this clone, not on the master; the cast gives null if the clone is of
        // another type.
        bucket = Engine::Cast<BucketHazard>(master->CloneInstantiate(glm::vec3(0)));
        ASSERT_TRUE(bucket);
        _shopController = Tech::Vexel::Assets::Asset::LoadSynchronous<Engine::AnimatorController>(
            Tech::Vexel::Assets::AssetKey(
                Client::Assets::World::Physicals::Actors_::Player::StudentOrvaneMartController),
            stage.Get());
        ASSERT_TRUE(_shopController);
    }

    // Runs the frame first and physics after it, so bodies are simulated from where this frame's
    // routines and animations left them.
    static void Step() {
        Frame();
        Engine::Physics::Simulate(1.0f / 60.0f);
    }
    // Looks before each step and once more after the last, so a condition that already holds costs
    // no step. A limit of 300 allows 300 steps of 1/60 s, which is five seconds of physics.
    static bool StepsUntil(const std::function<bool()>& done, int limit = 900) {
        for (int i = 0; i < limit; ++i) {
            if (done())
                return true;
            Step();
        }
        return done();
    }

    // Returns a customer that is loaded, placed and animated. A failed load is only reported here,
    // because a fatal assertion cannot be used in a function that returns a value.
    Engine::Ref<Client::Physicals::StudentBot> Customer(glm::vec3 at) {
        auto bot = Engine::New<Client::Physicals::StudentBot>(*stage, Stories::ActorNames::Student,
                                                              Orvane::Wrenfold::Shared::Gender::Girl);
        Engine::Ref<Client::Physicals::StudentBot> loading = bot;
        stage->NewCoroutine([loading]() { return loading->Load(); });
        EXPECT_TRUE(FramesUntil([&] { return bot->IsLoaded(); }));
        bot->Instantiate(at);
        // On the layer the store's customers walk on, whatever layer an earlier test of this
        // process left the interaction layer's look-up at.
        for (auto* collider : bot->Colliders)
            collider->Owner().SetLayer(Engine::Layers::NameToLayer("INTERACT"));
        // `Slipping` looks for an animation from this controller's table, so the controller has to
        // be on before a test asks. The step after it gives the customer one frame with it.
        bot->GetActorController()->PushAnimatorControllerImmediately(_shopController);
        Step();
        return bot;
    }

    static bool Slipping(Client::Physicals::Actor& student) {
        return student.GetActorController()->IsPlayingAnimation(Anim::NPCTrip);
    }

    Engine::Ref<BucketHazard> bucket;

private:
    Engine::Ref<Engine::AnimatorController> _shopController;
};

TEST_F(Hazards, AKickedBucketTipsAndLeavesAPuddleUntilItIsMoppedUp) {
    auto kicker = Customer({0, 0, 0.5f});
    EXPECT_FALSE(bucket->CanInteract()) << "a bucket standing idle cannot be tapped";
    EXPECT_EQ(bucket->ActiveTripTrigger(), nullptr);

    bucket->Activate(*kicker);
    ASSERT_TRUE(bucket->Activated);
    // This pointer is not owning: it is compared while the puddle stands, and a weak reference
    // takes over before the mopping up.
    auto* puddle = bucket->ActiveTripTrigger();
    ASSERT_NE(puddle, nullptr);
    EXPECT_NEAR(glm::distance(puddle->Position(), glm::vec3(0, 0.012f, 1.3f)), 0.0f, 1e-4f);
    EXPECT_TRUE(bucket->CanInteract());
    // Both waits are checked for null here because the lambda below dereferences them on each
    // step.
    ASSERT_TRUE(bucket->WaitForActorAnimation());
    ASSERT_TRUE(bucket->WaitForHazardAnimation());
    EXPECT_TRUE(kicker->GetActorController()->IsPlayingAnimation(Anim::NpcHazardTrigger));
    EXPECT_FALSE(Slipping(*kicker)) << "the kicker stands clear of its own puddle";
    // The marker points at the alert position over the bucket, not at its foot.
    EXPECT_NEAR(bucket->IndicationGoal().y, 1.4f, 1e-4f);

    // Both waits end: the kick, then the bucket landing on its side and staying there.
    ASSERT_TRUE(StepsUntil(
        [&] {
            return bucket->WaitForActorAnimation()->IsDeleted() &&
                   bucket->WaitForHazardAnimation()->IsDeleted();
        },
        240));
    auto* animator = bucket->SceneNode().GetComponent<Engine::Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_TRUE(AnimationUtility::IsPlaying(*animator, BucketAnim::BucketTriggeredIdle));
    EXPECT_FALSE(kicker->IsDeleted());

    // Activating again changes nothing; mopping up takes the puddle away and stands it up.
    bucket->Activate(*kicker);
    EXPECT_EQ(bucket->ActiveTripTrigger(), puddle);
    // Taken before `CleanUp`, after which the raw pointer may no longer be followed. The check
    // below accepts a puddle already freed as well as one only marked deleted.
    Engine::Weak<TripTrigger> gone(puddle);
    bucket->CleanUp(*kicker);
    EXPECT_FALSE(bucket->Activated);
    EXPECT_EQ(bucket->ActiveTripTrigger(), nullptr);
    EXPECT_TRUE(!gone.Get() || gone->IsDeleted());
    ASSERT_TRUE(
        StepsUntil([&] { return AnimationUtility::IsPlaying(*animator, BucketAnim::BucketIdle); }, 120));
    // The message is evaluated only when the check fails, so `front()` is not called on an empty
    // list.
    EXPECT_TRUE(Errors.empty()) << Errors.front();
}

TEST_F(Hazards, ACustomerSlipsInThePuddleEveryTimeAndGoesOnWithTheSameWalk) {
    bucket->Activate(*Customer({0, 0, 0.5f}));
    // The walk runs from x -3 to x 3 along z 1.3, straight over the puddle's centre, while the
    // kicker stands off that line at z 0.5.
    auto walker = Customer({-3, 0, 1.3f});
    auto* controller = walker->GetActorController();
    Client::Physicals::Journey::Options options;
    options.AllowPartialPath = true;
    auto walk = controller->WalkToWorldPoint({3, 0, 1.3f}, options);
    ASSERT_TRUE(walk);
    Engine::Weak<Client::Physicals::Journey> journey(walk.Get());
    // Dropping the strong reference keeps the test from holding the journey alive, so the checks
    // below show whether the walk survives the slip by itself.
    walk = {};

    ASSERT_TRUE(StepsUntil([&] { return Slipping(*walker); }, 300)) << "it walked through the puddle";
    EXPECT_TRUE(controller->DenialOfMoving) << "nothing starts a new walk while it is down";
    EXPECT_EQ(controller->WalkToWorldPoint({0, 0, -3}), nullptr);
    ASSERT_TRUE(journey.Get() && !journey->IsDeleted()) << "its walk waits for it";
    const glm::vec3 slippedAt = walker->Position();
    for (int i = 0; i < 30; ++i)
        Step();
    // Thirty steps are half a second, in which a customer still walking would have gone well
    // beyond five centimetres.
    EXPECT_LT(glm::distance(walker->Position(), slippedAt), 0.05f) << "it sits where it slipped";

    // The puddle goes while it is down: it still gets up as usual and walks on.
    bucket->CleanUp(*walker);
    ASSERT_TRUE(StepsUntil([&] { return !Slipping(*walker); }, 240));
    EXPECT_FALSE(controller->DenialOfMoving);
    // Comparing the pointers tells a resumed walk from a new one to the same goal.
    EXPECT_EQ(controller->CurrentJourney.Get(), journey.Get()) << "the same walk goes on";
    ASSERT_TRUE(StepsUntil([&] { return !journey.Get() || journey->IsDeleted(); }, 400));
    EXPECT_LT(glm::distance(walker->Position(), glm::vec3(3, 0, 1.3f)), 0.3f);

    // A new puddle trips it each time it walks in.
    bucket->Activate(*walker);
    int slips = 0;
    // The walker now stands near x 3, so going to -3 and then back to 3 crosses the puddle once
    // each way.
    for (float to : {-3.0f, 3.0f}) {
        ASSERT_TRUE(controller->WalkToWorldPoint({to, 0, 1.3f}, options));
        ASSERT_TRUE(StepsUntil([&] { return Slipping(*walker); }, 300));
        ++slips;
        // Lets the slip and the rest of the walk finish before the next one starts; 700 steps are
        // a little under twelve seconds.
        ASSERT_TRUE(StepsUntil([&] { return !controller->CurrentJourney; }, 700));
    }
    EXPECT_EQ(slips, 2);
    EXPECT_TRUE(Errors.empty()) << Errors.front();
}

} // namespace
} // namespace Client::Activities::OrvaneMart::Testing
