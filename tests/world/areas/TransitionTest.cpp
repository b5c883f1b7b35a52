/*
 * Steps the area transitions through simulated frames and checks when they cover the screen, when
 * they uncover it and what they leave behind. Each transition comes from the helper with a scope;
 * Start hands back a running cover, Finish a running uncover, and the tests count frames until
 * each is deleted. The fixture supplies the scope and canvas that they need. The helper's other
 * work, fitting rectangles to textures and capturing the cameras, is tested here too. Screens, the
 * classroom flag and the camera hook are static state, so a test that changes them has to put them
 * back.
 */
#include "WorldFixture.h"
#include "support/content/TestMappings.h"

#include "support/canvas/GameCanvasRig.h"

#include "app/services/AssetMappings.h"
#include "assets/AssetKeys.h"

#include "framework/scene/FinalCamera.h"
#include "framework/scene/ManagedRenderTexture.h"

#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

using namespace Client::Areas;
using namespace Client::Areas::Testing;
using namespace Client::Areas::Transitions;

namespace {

/// A scope for transitions that loads nothing.
class Runtime : public Tech::Vexel::Scope {
protected:
    bool ShouldShowLoadingIcon() const override { return false; }
    void CreatePhysicals() override {}
};

class TransitionTest : public WorldFixture {
protected:
    // The base comes first because it initialises the screen manager, whose screens the fades are
    // counted in. The frame at the end gives the new scope a step before a test hands it to a
    // transition.
    void SetUp() override {
        WorldFixture::SetUp();
        // The fades and the iris lie over the game canvas.
        _cameras = Tech::Vexel::Testing::PlainGameCanvas();
        _scope = Engine::New<Runtime>();
        Frame();
    }
    // Undone from the inside out: the scope goes before the canvas and cameras its transitions lie
    // over. The base comes last, and the five frames it runs give the scope's deletion time to
    // complete.
    void TearDown() override {
        _scope->Delete();
        Tech::Vexel::GameCanvas::Reset();
        for (auto& c : _cameras)
            Engine::SceneObject::Destroy(*c);
        WorldFixture::TearDown();
    }
    Tech::Vexel::Scope& Scope() { return *_scope; }

private:
    Engine::Ref<Runtime> _scope;
    std::vector<Engine::Ref<Engine::SceneObject>> _cameras;
};

// Returns the frames stepped: 0 if the work is already deleted, and the limit if it is still
// running then. Reaching the limit fails nothing by itself, so a caller that cares about the
// duration must check the result.
int FramesUntilDeleted(const Engine::Ref<Tech::Flow::Transient>& t, int limit = 400) {
    int frames = 0;
    while (!t->IsDeleted() && frames < limit) {
        Frame();
        ++frames;
    }
    return frames;
}

} // namespace

TEST_F(TransitionTest, TheHelperMakesOneKindForEachCoveringType) {
    // These three types yield null rather than an empty transition, so whoever asks for one has to
    // allow for having nothing to start.
    EXPECT_EQ(TransitionHelper::CreateTransition(Scope(), TransitionType::None), nullptr);
    EXPECT_EQ(TransitionHelper::CreateTransition(Scope(), TransitionType::Crossfade), nullptr);
    EXPECT_EQ(TransitionHelper::CreateTransition(Scope(), TransitionType::Wipe), nullptr);
    // A dynamic_cast of null is null again, so this one check proves both that something was made
    // and that it is of the right kind.
    EXPECT_NE(
        dynamic_cast<TransitionCut*>(TransitionHelper::CreateTransition(Scope(), TransitionType::Cut).Get()),
        nullptr);
    EXPECT_NE(dynamic_cast<TransitionCircleFade*>(
                  TransitionHelper::CreateTransition(Scope(), TransitionType::CircleFade).Get()),
              nullptr);
    auto fade =
        Engine::Cast<TransitionFade>(TransitionHelper::CreateTransition(Scope(), TransitionType::Fade));
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->HalfDuration(), 0.5f);
    ASSERT_TRUE(fade->FadeColor().has_value());
    EXPECT_EQ(fade->FadeColor()->a, 1.0f);
    // The duration passed in is for the whole fade, cover and uncover together: 2.0 gives halves
    // of 1.0, just as the default's halves of 0.5 make 1.0 in all.
    auto doorway = Engine::Cast<TransitionFade>(
        TransitionHelper::CreateFadeTransition(Scope(), Engine::Color(1, 1, 1, 1), 2.0f));
    EXPECT_EQ(doorway->HalfDuration(), 1.0f);
}

TEST_F(TransitionTest, AFadeCoversForHalfItsTimeAndTheScreenLeavesOnlyOnceUncovered) {
    auto fade = TransitionHelper::CreateFadeTransition(Scope(), Engine::Color(0, 0, 0, 1), 1.0f);
    int finished = 0;
    fade->OnFinished.Add([&] { ++finished; });
    auto covering = fade->Start();
    EXPECT_EQ(Tech::Vexel::ScreenManager::Count(), 1);
    // Half of 1.0 is 0.5 seconds, which is 30 frames at sixty a second. The margin of two allows
    // for the frames in which the work starts and is removed.
    EXPECT_NEAR(FramesUntilDeleted(covering), 30, 2);
    auto uncovering = fade->Finish(true);
    // Raised at once, while the uncovering still runs; the screen stays until it is over.
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(uncovering->IsDeleted());
    EXPECT_EQ(Tech::Vexel::ScreenManager::Count(), 1);
    FramesUntilDeleted(uncovering);
    // The end of the uncovering and the removal of the screen need not fall in the same frame, so
    // one more is run before counting.
    Frame();
    EXPECT_EQ(Tech::Vexel::ScreenManager::Count(), 0);

    // With no time both halves end in their first step.
    auto instant = TransitionHelper::CreateFadeTransition(Scope(), std::nullopt, 0.0f);
    EXPECT_LE(FramesUntilDeleted(instant->Start()), 1);
    EXPECT_LE(FramesUntilDeleted(instant->Finish(true)), 1);
}

// Intensity and scale run against each other: closed is intensity 1 with scale 0, fully open is
// intensity 0 with scale 2300. Finish leaves the closed values standing in the call itself, unlike
// Start, so the drop is looked for only after further frames.
TEST_F(TransitionTest, TheIrisClosesAtOnceAndOpensAFrameLater) {
    auto iris = Engine::Cast<TransitionCircleFade>(
        TransitionHelper::CreateTransition(Scope(), TransitionType::CircleFade));
    auto closing = iris->Start();
    // The closing takes its first step in the call itself.
    EXPECT_GT(iris->Intensity(), 0.0f);
    FramesUntilDeleted(closing);
    EXPECT_EQ(iris->Intensity(), 1.0f);
    EXPECT_EQ(iris->Scale(), 0.0f);
    auto opening = iris->Finish(true);
    EXPECT_EQ(iris->Intensity(), 1.0f);
    Frame();
    Frame();
    EXPECT_LT(iris->Intensity(), 1.0f);
    FramesUntilDeleted(opening);
    EXPECT_EQ(iris->Intensity(), 0.0f);
    EXPECT_EQ(iris->Scale(), 2300.0f);

    // One long first frame reaches the end value at once.
    auto again = Engine::Cast<TransitionCircleFade>(
        TransitionHelper::CreateTransition(Scope(), TransitionType::CircleFade));
    again->Start();
    Frame(2.0);
    EXPECT_EQ(again->Intensity(), 1.0f);
    // This iris is closed and never finished, so it is skipped to leave nothing covering the
    // screen.
    again->Skip();
}

TEST_F(TransitionTest, TheFinalPassDrawsThePreparedIrisFromItsClosingUntilItHasOpened) {
    auto object = Engine::SceneObject::Create("Final");
    auto& final = object->AddComponent<Tech::Vexel::FinalCamera>();
    // The iris adds its drawing to this instance's overlay step, so the instance must be in place
    // before any iris starts.
    Tech::Vexel::FinalCamera::SetInstance(&final);
    // The runtime prepares the iris by its materials' keys.
    Client::Testing::InstallAssetMappings();
    Engine::Ref<Tech::Vexel::Scope> runtime(&Scope());
    // The lambda keeps its own reference to the scope, so the scope lives as long as the coroutine
    // may still need it.
    auto preparing = Scope().NewCoroutine([runtime] { return TransitionHelper::Prepare(runtime); });
    FramesUntilDeleted(preparing);

    // Another overlay (the connection indicator) draws on the same step throughout.
    int indicatorDrawn = 0;
    // Counts how often the step is raised. Only the two calls made by hand below reach it, one
    // with the iris closed and one after it has opened, hence the 2 expected at the end.
    final.OverlayRender.Add([&] { ++indicatorDrawn; });
    auto iris = Engine::Cast<TransitionCircleFade>(
        TransitionHelper::CreateTransition(Scope(), TransitionType::CircleFade));
    EXPECT_FALSE(iris->IsDrawn());
    auto closing = iris->Start();
    EXPECT_TRUE(iris->IsDrawn());
    EXPECT_TRUE(iris->CanDraw());
    ASSERT_EQ(final.OverlayRender.Count(), 2u) << "the iris draws beside the other overlay";
    FramesUntilDeleted(closing);
    final.OverlayRender(); // drawing without a device changes nothing, and says nothing
    EXPECT_TRUE(iris->IsDrawn()) << "the closed iris covers the change";
    auto opening = iris->Finish(true);
    FramesUntilDeleted(opening);
    EXPECT_FALSE(iris->IsDrawn());
    EXPECT_EQ(final.OverlayRender.Count(), 1u);
    final.OverlayRender();
    EXPECT_EQ(indicatorDrawn, 2) << "the other overlay still draws once the iris is off";

    // Skipping takes the iris off the picture at once.
    auto skipped = Engine::Cast<TransitionCircleFade>(
        TransitionHelper::CreateTransition(Scope(), TransitionType::CircleFade));
    skipped->Start();
    skipped->Skip();
    EXPECT_FALSE(skipped->IsDrawn());
    EXPECT_EQ(final.OverlayRender.Count(), 1u);
    Engine::SceneObject::Destroy(*object);
}

// The rectangle grows on one side until the shapes agree, and never shrinks. A 200x100 rectangle
// is narrower in shape than a 4:1 texture, so it keeps its height and widens to 400. An 800x100
// one is wider than 4:1, so it keeps its width and its height becomes 800 / 4 = 200.
TEST(TransitionHelperTest, ARectangleTakesTheTexturesShape) {
    EXPECT_EQ(TransitionHelper::MatchTextureAspectRatio({200, 100}, {400, 100}), glm::vec2(400, 100));
    EXPECT_EQ(TransitionHelper::MatchTextureAspectRatio({200, 100}, {100, 400}), glm::vec2(200, 800));
    EXPECT_EQ(TransitionHelper::MatchTextureAspectRatio({800, 100}, {400, 100}), glm::vec2(800, 200));
}

TEST_F(WorldFixture, TheClassroomChangesAreaWithoutCovering) {
    MakeWorld();
    Enter(AreaNames::World);
    AreaManager::IsClassroom() = true;
    int started = 0;
    Manager().OnTransitionStarted.Add([&] { ++started; });
    // A covering type is asked for on purpose: with None, a count of zero would prove nothing
    // about the classroom.
    Enter(AreaNames::Kitchen, TransitionType::CircleFade);
    // The flag is static and would reach later tests. A failed assertion inside Enter returns from
    // Enter alone, so this line still runs.
    AreaManager::IsClassroom() = false;
    EXPECT_EQ(started, 0);
    EXPECT_TRUE(AreaManager::CurrentAreaIs(AreaNames::Kitchen));
}

TEST_F(TransitionTest, ACaptureIsAScreenSizedTextureOfTheScopeDrawnByEveryCamera) {
    auto object = Engine::SceneObject::Create("GameRender");
    auto* game = &object->AddComponent<Engine::Camera>();
    TransitionHelper::GameRenderCamera = [game] { return game; };
    // A scope of its own, because the test deletes it to see the texture released, while the
    // fixture's scope must last until TearDown.
    auto owner = Engine::New<Runtime>();
    auto texture = TransitionHelper::CaptureScreen(*owner, "Captured");
    TransitionHelper::GameRenderCamera = nullptr;
    ASSERT_TRUE(texture && texture->RenderTexture());
    const auto& made = *texture->RenderTexture();
    EXPECT_EQ(made.Name(), "Captured");
    EXPECT_EQ(made.Width(), int(Tech::Vexel::GameCanvas::ScreenWidth()));
    EXPECT_EQ(made.Height(), int(Tech::Vexel::GameCanvas::ScreenHeight()));
    EXPECT_EQ(made.Descriptor().format, Engine::RenderTextureFormat::RGB565);
    EXPECT_EQ(made.DepthBits(), 24);
    // Each camera draws into it once and gets its own target back.
    EXPECT_EQ(game->TargetTexture(), nullptr);
    // A missing camera is skipped.
    TransitionHelper::CaptureCamera(nullptr, *texture);
    // The texture goes back with its scope.
    owner->Delete();
    Frame();
    EXPECT_TRUE(texture->IsReleased());
    Engine::SceneObject::Destroy(*object);
}

TEST_F(TransitionTest, ARectangleTakesTheTexturesAspectRatio) {
    auto object = Engine::SceneObject::Create("Picture");
    auto& rect = object->AddComponent<Engine::UI::RectTransform>();
    rect.SetSizeDelta({200, 100});
    Engine::RenderTexture wide(400, 100, 0);
    TransitionHelper::AdjustRectTransformToMatchTextureAspectRatio(rect, wide);
    EXPECT_EQ(glm::vec2(rect.GetRect().width, rect.GetRect().height), glm::vec2(400, 100));
    // The size is set back because the first call left the rectangle at 400x100; from there the
    // tall texture would give 400x1600 instead of 200x800.
    rect.SetSizeDelta({200, 100});
    Engine::RenderTexture tall(100, 400, 0);
    TransitionHelper::AdjustRectTransformToMatchTextureAspectRatio(rect, tall);
    EXPECT_EQ(glm::vec2(rect.GetRect().width, rect.GetRect().height), glm::vec2(200, 800));
    Engine::SceneObject::Destroy(*object);
}
