// The service that slides a material's picture along, as the robot's speech bubble uses it.
#include "app/services/ScrollingUVsService.h"
#include "app/services/ShaderManager.h"

#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"

#include "framework/flow/Transient.h"

#include <gtest/gtest.h>

namespace {

using Client::ScrollingUVsService;

class ScrollingUVsServiceTest : public testing::Test {
protected:
    void SetUp() override {
        auto shader = Client::ShaderManager::Get(Client::Shaders::ScrollingUVs);
        ASSERT_NE(shader, nullptr) << "the engine's scrolling shader stands in under the table's name";
        EXPECT_EQ(shader, Engine::Shader::Find("Wrenfold/ScrollingUVs"));
        material = Engine::New<Engine::Material>(shader);
        Tech::Flow::Transient::DeltaTimeMS = 100;
    }
    void TearDown() override {
        Tech::Flow::Transient::DeltaTimeMS = 16.666666f;
        Engine::Object::FreePending();
    }
    float U() const { return material->GetFloat("_UMod"); }
    float V() const { return material->GetFloat("_VMod"); }

    Engine::Ref<Engine::Material> material;
};

TEST_F(ScrollingUVsServiceTest, TheSpeechBubblesSpeedMovesAFifthOfThePictureASecondAndWrapsAfterFive) {
    auto scroll = Engine::New<ScrollingUVsService>(material, -0.02f, true, false);
    EXPECT_TRUE(scroll->Running()) << "running from creation";
    // Ten tenths of a second make a second.
    for (int tenth = 0; tenth < 10; ++tenth)
        scroll->Step();
    EXPECT_NEAR(U(), 0.2f, 1e-4f);
    EXPECT_EQ(V(), 0.0f) << "no vertical scrolling asked for";
    // Past a whole picture the shift starts again from 0, five seconds on.
    int tenths = 10;
    while (U() != 0.0f && tenths < 100) {
        scroll->Step();
        ++tenths;
    }
    EXPECT_GE(tenths, 50);
    EXPECT_LE(tenths, 51);
    scroll->Step();
    EXPECT_NEAR(U(), 0.02f, 1e-4f);

    // A suspended scroll shows the picture unshifted and no longer moves; resumed, it goes on
    // from the start.
    scroll->Suspend();
    EXPECT_EQ(U(), 0.0f);
    Tech::Flow::Transient::StepAll();
    EXPECT_EQ(U(), 0.0f);
    scroll->Resume();
    Tech::Flow::Transient::StepAll();
    EXPECT_NEAR(U(), 0.02f, 1e-4f);
    scroll->Delete();
}

TEST_F(ScrollingUVsServiceTest, EachAxisScrollsOnlyWhenAskedAndAResetPutsBothBack) {
    auto scroll = Engine::New<ScrollingUVsService>(material, 0.5f, false, true);
    scroll->Step();
    EXPECT_EQ(U(), 0.0f);
    EXPECT_NEAR(V(), -0.5f, 1e-5f);
    scroll->Step();
    EXPECT_NEAR(V(), -1.0f, 1e-5f);
    scroll->Step();
    EXPECT_EQ(V(), 0.0f) << "below -1 it starts again";
    scroll->DoHoriontalScroll(true);
    scroll->SetSpeed(-0.1f);
    scroll->Step();
    EXPECT_NEAR(U(), 0.1f, 1e-5f);
    EXPECT_NEAR(V(), 0.1f, 1e-5f);
    scroll->Reset();
    EXPECT_EQ(U(), 0.0f);
    EXPECT_EQ(V(), 0.0f);
    // With no material it still counts, and writes nowhere.
    auto bare = Engine::New<ScrollingUVsService>(nullptr, 1.0f, true, true);
    bare->Step();
    EXPECT_EQ(bare->UMod(), -1.0f);
    bare->Delete();
    scroll->Delete();
}

} // namespace
