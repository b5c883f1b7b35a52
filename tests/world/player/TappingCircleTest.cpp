#include "ActorFixture.h"

#include "world/player/TappingCircle.h"

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"

namespace Client::Physicals::Testing {
namespace {

using UIs::TappingCircle;

/// Circles cloned from a template prepared in the stage.
class TappingCircleTest : public ActorFixture {
protected:
    void SetUp() override {
        ActorFixture::SetUp();
        master = TappingCircle::Prepare(*stage);
        ASSERT_TRUE(FramesUntil([&] { return master->IsLoaded(); }));
    }

    static Engine::Ref<Engine::Material> MaterialOf(TappingCircle& circle) {
        return circle.SceneNode().GetComponent<Engine::MeshRenderer>()->GetMaterial();
    }
    static float Alpha(TappingCircle& circle) { return Alpha(*MaterialOf(circle)); }
    static float Alpha(Engine::Material& material) {
        return material.GetColor(TappingCircle::MaterialColourPropertyName).a;
    }

    /// Frames until the circle is deleted, in seconds of the fixed step.
    static float SecondsUntilDeleted(TappingCircle& circle) {
        int frames = 0;
        while (!circle.IsDeleted() && frames < 600) {
            Frame();
            ++frames;
        }
        return frames / 60.0f;
    }

    Engine::Ref<TappingCircle> master;
};

TEST_F(TappingCircleTest, ASingleCircleStandsOverThePointAndFadesOutOnce) {
    auto circle = TappingCircle::Spawn({1, 0, 2}, false);
    ASSERT_TRUE(circle);
    EXPECT_NE(circle.Get(), master.Get());
    EXPECT_NEAR(circle->Position().x, 1.0f, 1e-5f);
    EXPECT_NEAR(circle->Position().y, 0.01f, 1e-5f);
    EXPECT_NEAR(circle->Position().z, 2.0f, 1e-5f);
    auto material = MaterialOf(*circle);
    float start = Alpha(*material);
    EXPECT_GT(start, 0.5f);
    for (int i = 0; i < 10; ++i)
        Frame();
    float midway = Alpha(*circle);
    EXPECT_LT(midway, start);
    EXPECT_GT(midway, 0.0f);
    // A frame or three late: the routine starts, the timer ends and the deletion follows.
    EXPECT_NEAR(10 / 60.0f + SecondsUntilDeleted(*circle), TappingCircle::FadeSeconds, 0.07f);
    EXPECT_EQ(Alpha(*material), 0.0f);
    // The template keeps its own colour for the next circle.
    auto next = TappingCircle::Spawn({0, 0, 0}, false);
    EXPECT_FLOAT_EQ(Alpha(*next), start);
}

TEST_F(TappingCircleTest, ALoopingCircleEndsAfterTheFadeItIsIn) {
    auto circle = TappingCircle::Spawn({0, 0, 0}, true);
    for (int i = 0; i < 40; ++i)
        Frame();
    EXPECT_FALSE(circle->IsDeleted()) << "it keeps fading until told to end";
    circle->End = true;
    Frame();
    EXPECT_FALSE(circle->IsDeleted()) << "not at once: the fade in progress finishes";
    EXPECT_LT(SecondsUntilDeleted(*circle), TappingCircle::FadeSeconds + 0.05f);

    auto deleted = TappingCircle::Spawn({0, 0, 0}, true);
    deleted->Delete();
    Frame();
    EXPECT_TRUE(deleted->IsDeleted());
    EXPECT_TRUE(Errors.empty()) << Errors.front();
}

TEST_F(TappingCircleTest, NoCircleBeforeTheTemplateHasLoaded) {
    stage->Delete();
    Frame();
    EXPECT_FALSE(TappingCircle::Spawn({0, 0, 0}, false));
}

} // namespace
} // namespace Client::Physicals::Testing
