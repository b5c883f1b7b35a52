/*
 * Checks the text of the shift's clock while a countdown runs beside it on the same stage. The
 * fixture makes the timer and the clock that reads it, loads both through the stage and then puts
 * the clock on the canvas.
 */
#include "ShopStage.h"

#include "activities/shop/PlayTimer.h"
#include "activities/shop/ShopHud.h"

#include "support/canvas/GameCanvasRig.h"

#include "engine/scene/FrameHelper.h"
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

namespace Client::Activities::OrvaneMart::Testing {
namespace {

/// The shift's clock on the game's canvas, over a countdown of its own.
class Clock : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        _cameras = Tech::Vexel::Testing::PlainGameCanvas();
        _timer = Engine::New<PlayTimer>(*_stage);
        _clock = Engine::New<TimerUI>(*_stage, *_timer);
        ASSERT_TRUE(LoadMasters());
        _clock->Instantiate();
        _clock->SetCanvasAsParent();
    }
    // The test's own references go before the stage is deleted. The cameras are held by this
    // fixture, so it destroys them itself and runs one more frame afterwards.
    void TearDown() override {
        _clock = nullptr;
        _timer = nullptr;
        StageTest::TearDown();
        for (auto& camera : _cameras)
            Engine::SceneObject::DestroyImmediate(*camera);
        Engine::Testing::Frame();
    }

    std::vector<Engine::Ref<Engine::SceneObject>> _cameras;
    Engine::Ref<PlayTimer> _timer;
    Engine::Ref<TimerUI> _clock;
};

TEST_F(Clock, ShowsNoughtUntilTheCountdownsFirstStepThenTheTimeLeft) {
    ASSERT_TRUE(_clock->HasSceneNode());
    EXPECT_EQ(_clock->Text(), "00:00") << "before the shift starts";
    Frame();
    EXPECT_EQ(_clock->Text(), "00:00") << "a frame with no countdown changes nothing";
    // The length is in minutes: 5 gives 300 seconds, the first step shows 299 as 04:59, and about
    // sixty frames later 298 shows as 04:58.
    _timer->StartTimer(5.0f);
    EXPECT_EQ(_clock->Text(), "00:00") << "started, but not yet stepped";
    Frame();
    EXPECT_EQ(_clock->Text(), "04:59") << "its first step already ticks";
    Wait(1.0f);
    EXPECT_EQ(_clock->Text(), "04:58");
}

} // namespace
} // namespace Client::Activities::OrvaneMart::Testing
