// The intro's picture effects as the final pass composes them: the wash to white through the
// canvas's render material, and the black borders drawn after the interface.
#include "screens/intro/IntroSequence.h"

#include "canvas/FramePicture.h"
#include "canvas/GameCanvasRig.h"
#include "offscreen/OffscreenContext.h"

#include "framework/flow/Flow.h"
#include "framework/scene/FinalCamera.h"
#include "framework/scene/GameCanvas.h"

#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/FrameHelper.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

namespace Client::Intro {

/// Reaches the intro's picture effects without the world it films: the intro is made without
/// loading its characters, with only its two materials.
struct IntroSequenceTestAccess {
    static Engine::Ref<IntroSequence> Make() {
        auto intro = Engine::New<IntroSequence>();
        // This has to come before the next step of the routines, which would carry the loading
        // further.
        intro->Loading->Delete();
        // With the loading gone the materials are made by hand, since the fade and the borders
        // draw with them.
        intro->CreateMaterials();
        return intro;
    }
    // The routine has already run its first step when this returns, so the white may be above zero
    // before a test steps anything.
    static Engine::Ref<Tech::Flow::Transient> FadeWhiteOn(IntroSequence& intro) {
        return intro.NewCoroutine(&IntroSequence::FadeWhiteOn, &intro);
    }
    static Engine::Ref<Tech::Flow::Transient> FadeWhiteOff(IntroSequence& intro) {
        return intro.NewCoroutine(&IntroSequence::FadeWhiteOff, &intro);
    }
    /// What the ending waits for before it shows the bedroom.
    static Engine::Ref<Tech::Flow::Transient> WhiteOut(IntroSequence& intro) { return intro.WhiteOut(); }
    static void CameraEvent(IntroSequence& intro, const std::string& key) { intro.OnCameraEvent(key); }
    // The borders last as long as the routine passed in: deleting it ends them.
    static void StartBlackBorders(IntroSequence& intro, Tech::Flow::Transient& until) {
        intro.StartBlackBorders(until);
    }
    static const Engine::Ref<Engine::Material>& FadeMaterial(IntroSequence& intro) {
        return intro._fadeToWhiteMaterial;
    }
};

namespace {

using Access = IntroSequenceTestAccess;
using Tech::Vexel::GameCanvas;

const Engine::Color Sky = Engine::Color::Hex(0x3A7FC0);
const Engine::Color Red = Engine::Color::Hex(0xE03C31);
constexpr float FrameMS = 1000.0f / 60.0f;

// A routine that has run to its end counts as deleted. The reference keeps the object there to be
// asked.
bool Ended(const Engine::Ref<Tech::Flow::Transient>& routine) { return routine->IsDeleted(); }

class IntroFrame : public testing::Test {
protected:
    void SetUp() override {
        Engine::Testing::OffscreenContext::Require();
        // The frame time is static and the timing test changes it, so it is set again before each
        // test.
        Tech::Flow::Transient::DeltaTimeMS = FrameMS;
    }

    // The intro goes first, followed by one step, so that its deletion is worked through while the
    // canvas still exists. Only then are the canvas and the scenes reset and the leftovers freed.
    // The intro is null if a test ended before Build.
    void TearDown() override {
        if (intro)
            intro->Delete();
        intro = nullptr;
        Step();
        GameCanvas::Reset();
        Engine::SceneManager::Reset();
        Engine::Object::FreePending();
        Engine::Screen::Update({1152, 784}, 1, 96, false);
    }

    void Build(int width, int height, bool fullScreen) {
        screen = Tech::Vexel::Testing::RigGameCanvas(width, height, fullScreen, Sky);
        intro = Access::Make();
    }

    // One frame in miniature: the engine's frame, then a step of the routines, then the freeing of
    // what was deleted on the way, so a deletion made during the step is finished when this
    // returns.
    static void Step() {
        Engine::Testing::Frame();
        Tech::Flow::Transient::StepAll();
        Engine::Object::FreePending();
    }

    /// Steps until the routine ends and answers how many steps that took.
    static int StepsUntilEnded(const Engine::Ref<Tech::Flow::Transient>& routine) {
        int steps = 0;
        // The limit of 600 steps, ten seconds at sixty frames a second, keeps a routine that never
        // ends from hanging the test. One that has already ended answers 0.
        while (!Ended(routine) && steps < 600) {
            Step();
            ++steps;
        }
        return steps;
    }

    void Draw(const std::string& name) { pixels = Tech::Vexel::Testing::DrawAllCameras(screen, name); }

    // Reads the picture of the last Draw, so a test must draw again after stepping. Pixels are
    // four bytes each, row after row: in a picture 1152 wide, x 2 on row 1 starts at byte (1152 +
    // 2) * 4 = 4616.
    Engine::Color32 At(int x, int y) const {
        const uint8_t* p = &pixels[(size_t(y) * screen->Width() + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }

    // Compares red, green and blue one by one and leaves alpha out. With the default tolerance a
    // channel of 58 matches anything from 54 to 62.
    static bool Near(Engine::Color32 a, Engine::Color b, int tolerance = 4) {
        auto c = Engine::Color32::From(b);
        return std::abs(a.r - c.r) <= tolerance && std::abs(a.g - c.g) <= tolerance &&
               std::abs(a.b - c.b) <= tolerance;
    }

    // A missing effect and one that is present but switched off both count as not enabled.
    static bool EffectEnabled() {
        auto* effect = GameCanvas::MainCamera()->Owner().GetComponent<Engine::MaterialImageEffect>();
        return effect && effect->Enabled();
    }

    Engine::Ref<IntroSequence> intro;
    Engine::Ref<Engine::RenderTexture> screen;
    std::vector<uint8_t> pixels;
};

TEST_F(IntroFrame, TheFadeWashesThePictureToWhiteAndBack) {
    Build(1152, 784, false);
    auto& fade = Access::FadeMaterial(*intro);
    // The material is put on the canvas by hand because this test starts the fade routines
    // directly. The fly-over's event and the ending switch the effect on themselves.
    GameCanvas::SetCustomRenderMaterial(fade);
    Draw("intro-white-none");
    EXPECT_TRUE(Near(At(576, 392), Sky)) << "no white yet";

    auto on = Access::FadeWhiteOn(*intro);
    // Steps are whole frames, so this stops a little past the middle: the tenth gives 10 / 60 /
    // 0.33, about 0.505. The checks below therefore work from the value reached and not from 0.5.
    for (int i = 0; i < 600 && intro->WhiteValue() < 0.5f; ++i)
        Step();
    float half = intro->WhiteValue();
    EXPECT_FLOAT_EQ(fade->GetFloat("_WhiteValue"), half * IntroSequence::WhiteValueRange);
    Draw("intro-white-half");
    // A straight blend towards white: at a half, a channel of 127 goes up by 64 to 191.
    auto washed = Sky + (Engine::Color::White() - Sky) * half;
    // The centre and two points near opposite corners, each two pixels in from the edges, so a
    // wash that does not cover the whole picture is caught.
    for (auto [x, y] : {std::pair{576, 392}, std::pair{2, 2}, std::pair{1149, 781}})
        EXPECT_TRUE(Near(At(x, y), washed)) << "half white at " << x << ", " << y;

    StepsUntilEnded(on);
    EXPECT_EQ(intro->WhiteValue(), 1.0f);
    Draw("intro-white-full");
    EXPECT_TRUE(Near(At(576, 392), Engine::Color::White(), 1));

    // Back to the picture, and the canvas's render effect is switched off again.
    StepsUntilEnded(Access::FadeWhiteOff(*intro));
    EXPECT_EQ(intro->WhiteValue(), 0.0f);
    EXPECT_FALSE(EffectEnabled());
    Draw("intro-white-gone");
    EXPECT_TRUE(Near(At(576, 392), Sky));
}

TEST_F(IntroFrame, TheFadeTakesAThirdOfASecondOnAndHalfASecondOff) {
    Build(1152, 784, false);
    // Two frame rates show that the fade goes by time and not by steps: a third of a second is 20
    // steps at sixty frames a second but 10 at thirty.
    for (float frameMS : {FrameMS, 1000.0f / 30.0f}) {
        SCOPED_TRACE(frameMS);
        Tech::Flow::Transient::DeltaTimeMS = frameMS;
        float dt = frameMS / 1000.0f;
        // The first step runs as the routine starts; each step adds one frame's share.
        auto on = Access::FadeWhiteOn(*intro);
        int steps = 1;
        while (intro->WhiteValue() < 1.0f && steps < 600) {
            // Checked only while the white is below 1, so the cap at the end does not disturb the
            // sum. After 3 steps at sixty frames a second it is 0.05 / 0.33, about 0.15.
            EXPECT_NEAR(intro->WhiteValue(), steps * dt / IntroSequence::FadeOnSeconds, 1e-4f);
            Step();
            ++steps;
        }
        // White once the frames it has added up to make a third of a second.
        float onSeconds = steps * dt;
        EXPECT_GE(onSeconds, 0.33f - 1e-4f);
        // A fade can end only on a whole frame, so it may run over by up to one frame. The small
        // extra allows for float rounding.
        EXPECT_LE(onSeconds, 0.33f + dt + 1e-4f);
        // The routine is run to its end before the fade off starts, so that the two do not both
        // set the white.
        StepsUntilEnded(on);

        auto off = Access::FadeWhiteOff(*intro);
        steps = 1;
        while (intro->WhiteValue() > 0.0f && !Ended(off)) {
            Step();
            ++steps;
        }
        float offSeconds = steps * dt;
        EXPECT_GE(offSeconds, 0.5f - 1e-4f);
        EXPECT_LE(offSeconds, 0.5f + dt + 1e-4f);
        StepsUntilEnded(off);
    }
}

TEST_F(IntroFrame, AnEndingAfterASkipFadesOnItsOwnAndAfterTheFlyOversFadeWaitsForIt) {
    Build(1152, 784, false);
    // Skipped before the fly-over faded: the ending sets the white up itself.
    EXPECT_FALSE(EffectEnabled());
    auto alone = Access::WhiteOut(*intro);
    EXPECT_TRUE(EffectEnabled());
    int steps = StepsUntilEnded(alone);
    EXPECT_EQ(intro->WhiteValue(), 1.0f);
    // A full fade takes 20 steps at this frame rate and the first ran as the routine started,
    // which leaves at least 19 to count.
    EXPECT_GE(steps, 19);
    StepsUntilEnded(Access::FadeWhiteOff(*intro));
    EXPECT_FALSE(EffectEnabled());

    // The fly-over's own fade began ten frames ago: the ending only waits for the rest of it.
    intro->Delete();
    // A new intro starts without the white, and without any fade the first one had begun.
    intro = Access::Make();
    Access::CameraEvent(*intro, "start_fade_out");
    EXPECT_TRUE(EffectEnabled());
    for (int i = 0; i < 10; ++i)
        Step();
    float before = intro->WhiteValue();
    EXPECT_GT(before, 0.4f);
    auto after = Access::WhiteOut(*intro);
    EXPECT_NEAR(intro->WhiteValue(), before, 1e-6f) << "the ending does not start another fade";
    // About 11 of the 20 steps are done by now, so some 9 remain. A fade started afresh would need
    // at least 19 and go over this limit.
    EXPECT_LE(StepsUntilEnded(after), 12);
    EXPECT_EQ(intro->WhiteValue(), 1.0f);
}

TEST(IntroBoxing, TheBoxIsTheViewportCentredAndWholeWhereThereIsNoBar) {
    // The box holds the least and greatest x, then the least and greatest y, as shares of the
    // window. A viewport at x 0.1 and 0.8 wide gives 0.1 and 0.9; one at y 0.125 and 0.75 high
    // gives 0.125 and 0.875.
    struct Case {
        Engine::Rect viewPort;
        glm::vec4 box;
    };
    for (const auto& [viewPort, box] :
         {Case{{0, 0, 1, 1}, {0, 1, 0, 1}}, Case{{0.1f, 0, 0.8f, 1}, {0.1f, 0.9f, 0, 1}},
          Case{{0, 0.125f, 1, 0.75f}, {0, 1, 0.125f, 0.875f}}}) {
        glm::vec4 got = IntroSequence::BoxingCoords(viewPort);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(got[i], box[i], 1e-6f)
                << viewPort.width << " x " << viewPort.height << " [" << i << "]";
    }
}

/// Paints the whole composed frame red after the interface, as anything drawn over the bars
/// would, so the borders show where they draw.
Engine::Subscription PaintComposedFrame(Engine::Object& owner) {
    // The owner keeps the painting going, not the returned subscription, which both callers drop.
    // It is a routine the test holds and deletes at the end.
    return Tech::Vexel::FinalCamera::Instance()->PostRender.Add(
        &owner, [] { Engine::Graphics::ClearRenderTarget(GameCanvas::RenderTexture(), false, true, Red); });
}

TEST_F(IntroFrame, TheBordersBlackOutAllButTheViewportOfALetterBoxedWindowUntilTheRunEnds) {
    Build(1600, 784, false);
    // Without bars at the sides the checks below would have nothing to look at, so the test stops
    // here if the picture fills the width.
    ASSERT_LT(GameCanvas::FullViewPort().width, 1.0f);
    auto painter = Engine::New<Tech::Flow::Transient>("Painter");
    // The painter subscribes before the borders start, because the red has to be laid down first;
    // painted after the bars it would cover them.
    PaintComposedFrame(*painter);
    auto run = Engine::New<Tech::Flow::Transient>("Run");
    Access::StartBlackBorders(*intro, *run);
    Step();
    Draw("intro-borders-window");
    // 1152 of 1600 pixels are the picture: 224 each side are bars.
    for (int x : {0, 100, 222, 1378, 1500, 1599})
        EXPECT_TRUE(Near(At(x, 392), Engine::Color::Black())) << "bar at x " << x;
    // The picture covers x 224 to 1375. The points on both sides of each edge stay about two
    // pixels away from it, so an edge rounded by one pixel does not fail the test.
    for (int x : {226, 800, 1373})
        EXPECT_TRUE(Near(At(x, 392), Red)) << "the frame untouched at x " << x;

    // Only the run is deleted and the painter goes on, so the pixel at x 100, black a moment ago,
    // shows red again only if the borders are gone.
    run->Delete();
    Step();
    Draw("intro-borders-ended");
    EXPECT_TRUE(Near(At(100, 392), Red)) << "no borders once the run has ended";
    painter->Delete();
}

TEST_F(IntroFrame, TheBordersDrawNothingAtFullScreen) {
    Build(2400, 1080, true);
    auto painter = Engine::New<Tech::Flow::Transient>("Painter");
    PaintComposedFrame(*painter);
    auto run = Engine::New<Tech::Flow::Transient>("Run");
    // The borders are started just as in the windowed test, so the untouched red below comes from
    // the full-screen picture and not from a call left out.
    Access::StartBlackBorders(*intro, *run);
    Step();
    Draw("intro-borders-full-screen");
    // The first and last columns are among the points, where even a thin bar would show.
    for (int x : {0, 120, 1200, 2399})
        EXPECT_TRUE(Near(At(x, 540), Red)) << "x " << x;
    run->Delete();
    painter->Delete();
}

} // namespace
} // namespace Client::Intro
