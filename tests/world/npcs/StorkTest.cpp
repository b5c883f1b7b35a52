// The stork in the art class: the class holds her (no bumping into her, no tapping her) until
// it ends, and her jump off the box walks her out of the scene and lasts while the chest opens.
#include "ActorFixture.h"
#include "support/content/TestMappings.h"

#include "world/npcs/Animals.h"
#include "world/npcs/StorkArtClassBehaviour.h"

#include "app/services/AssetMappings.h"
#include "assets/AssetKeys.h"

#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"

#include <glm/geometric.hpp>

namespace Client::Physicals::Testing {
namespace {

// Puts one loaded stork at the origin on plain ground. The asserts in SetUp() keep to an order:
// the stage leaves its loading phase, then the stork loads, then it is instantiated and given a
// frame.
class StorkTest : public ActorFixture {
protected:
    void SetUp() override {
        ActorFixture::SetUp();
        Client::Testing::InstallAssetMappings();
        Ground(20);
        ASSERT_TRUE(FramesUntil([&] { return !stage->InLoadingPhase(); }));
        stork = Engine::New<Stork>(*stage);
        // The coroutine captures its own reference by value, so the stork it loads stays alive
        // whatever happens to the fixture's member.
        Engine::Ref<Stork> loading = stork;
        stage->NewCoroutine([loading]() { return loading->Load(); });
        ASSERT_TRUE(FramesUntil([&] { return stork->IsLoaded(); }));
        stork->Instantiate(glm::vec3(0));
        Frame();
    }

    // One disabled collider is enough for false, and so is an empty list: a stork without
    // colliders must not pass as one that can be bumped into.
    bool CollidersOn() const {
        for (auto* collider : stork->Colliders)
            if (!collider->Enabled())
                return false;
        return !stork->Colliders.empty();
    }

    Engine::Ref<Stork> stork;
};

} // namespace

TEST_F(StorkTest, TheArtClassHoldsTheStorkUntilItEnds) {
    ASSERT_TRUE(CollidersOn());
    auto activity = Engine::New<Stage>();
    stork->StartArtClassActivity(*activity);
    ASSERT_TRUE(stork->ArtClassBehaviour);
    EXPECT_FALSE(CollidersOn()) << "nobody bumps into the teacher while she teaches";
    stork->EndArtClassActivity();
    Frame();
    EXPECT_FALSE(stork->ArtClassBehaviour);
    EXPECT_TRUE(CollidersOn());

    // This time the class ends by its own deletion, not through EndArtClassActivity(). The
    // behaviour is then deleted but still referenced, until StopViewingPaintings() lets go of it.
    stork->StartArtClassActivity(*activity);
    activity->Delete();
    Frame();
    EXPECT_TRUE(stork->ArtClassBehaviour->IsDeleted()) << "the class ending ends its hold";
    EXPECT_TRUE(CollidersOn());
    stork->StopViewingPaintings();
    EXPECT_FALSE(stork->ArtClassBehaviour);
    EXPECT_TRUE(stork->CanInteract());
}

TEST_F(StorkTest, JumpingOffTheBoxWalksTheStorkFiveUnitsOnAndOutOfSight) {
    glm::vec3 start = stork->GetTransform().Position();
    // Forward is the local z axis turned by her rotation, read before the jump so that the end
    // point is measured along the way she first faced.
    glm::vec3 forward = stork->GetTransform().Rotation() * glm::vec3(0, 0, 1);
    auto jump = stage->NewCoroutine(&Stork::JumpOffBox, stork.Get(), Engine::Ref<Tech::Vexel::Scope>(stage));
    ASSERT_TRUE(FramesUntil([&] { return !stork->SceneNode().ActiveSelf(); }, 600));
    EXPECT_NEAR(glm::distance(stork->GetTransform().Position(), start + 5.0f * forward), 0.0f, 1e-3f);
    auto* agent = stork->SceneNode().GetComponent<Engine::NavMeshAgent>();
    ASSERT_NE(agent, nullptr);
    EXPECT_FALSE(agent->Enabled()) << "her agent stays off";
    EXPECT_FALSE(stork->Controller().IsStatic());
    EXPECT_TRUE(Errors.empty()) << Errors.front();
}

TEST_F(StorkTest, TheJumpLastsUntilWhatTheChestOpenerGivesHasEnded) {
    Engine::Ref<Tech::Flow::Transient> chestOpening;
    // The opener is reached through the class and outlives this stork, and it writes to a local by
    // reference. It is set to null at the end so that no later jump calls it.
    Stork::ArtChestOpener() = [&chestOpening](Tech::Vexel::Scope& run) {
        chestOpening = run.NewTimerf(30.0f);
        return chestOpening;
    };
    auto jump = stage->NewCoroutine(&Stork::JumpOffBox, stork.Get(), Engine::Ref<Tech::Vexel::Scope>(stage));
    ASSERT_TRUE(FramesUntil([&] { return !stork->SceneNode().ActiveSelf(); }, 600));
    ASSERT_TRUE(chestOpening);
    EXPECT_FALSE(jump->IsDeleted()) << "she is gone but the chest is still opening";
    // Deleting the timer ends the opening at once, without waiting out its 30.
    chestOpening->Delete();
    Frame();
    Frame();
    EXPECT_TRUE(jump->IsDeleted());
    Stork::ArtChestOpener() = nullptr;
}

} // namespace Client::Physicals::Testing
