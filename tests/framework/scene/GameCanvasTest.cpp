/*
 * Checks the numbers GameCanvas computes for a screen and how ManagedRenderTexture gives its
 * texture up, by values alone, with no pixels read back. The canvas tests set the static Screen
 * first, then call GameCanvas::Initialize, then read the results through static getters. Screen
 * and GameCanvas outlive a single test, so the fixture resets both afterwards. The texture test
 * needs no canvas and runs without the fixture, with a scope of its own as owner.
 */
#include "framework/scene/GameCanvas.h"
#include "framework/scene/ManagedRenderTexture.h"
#include "framework/scene/Physical.h"
#include "framework/scene/Scope.h"

#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/FrameHelper.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

using Tech::Vexel::GameCanvas;

namespace {

// Makes the two cameras before a test body runs, since Initialize is handed none. Initialize
// itself is left to the tests, because the screen size has to be set before it.
class GameCanvasTest : public testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"MainCamera", "CanvasCamera"}) {
            auto object = Engine::SceneObject::Create(name);
            object->AddComponent<Engine::Camera>();
            _cameras.push_back(object);
        }
    }
    void TearDown() override {
        GameCanvas::Reset();
        for (auto& c : _cameras)
            Engine::SceneObject::Destroy(*c);
        Engine::Testing::Frame();
        // Puts back the 1152 by 784 window, so that the next test does not inherit the last size
        // tried here.
        Engine::Screen::Update({1152, 784}, 1, 96, false);
    }
    std::vector<Engine::Ref<Engine::SceneObject>> _cameras;
};

TEST_F(GameCanvasTest, TheAspectRatioIsHeldWithCentredBlackBars) {
    // Viewport is in fractions of the screen, while BarX and BarY are the pixels of one bar. Full
    // screen, 2400x1080 is cut to 16:9: 1080 * 16 / 9 = 1920 wide, leaving 240 each side, or 0.1
    // of the width. 1000x1000 is cut to 4:3, 750 high with bars of 125. In a window the shape is
    // 1152:784, so 1920x1080 shows 1586.94 across with bars of 166.53; the resolution stays
    // 1152x784 and Limited stays false despite the bars.
    struct Case {
        bool FullScreen;
        int Width, Height;
        Engine::Rect Viewport;
        float BarX, BarY;
        glm::vec2 Resolution;
        bool Limited;
    } cases[] = {
        {true, 2400, 1080, {0.1f, 0, 0.8f, 1}, 240, 0, {1920, 1080}, true},
        {true, 1920, 1080, {0, 0, 1, 1}, 0, 0, {1920, 1080}, false},
        {true, 2048, 1536, {0, 0, 1, 1}, 0, 0, {2048, 1536}, false},
        {true, 1000, 1000, {0, 0.125f, 1, 0.75f}, 0, 125, {1000, 750}, true},
        {false, 1920, 1080, {0.08673f, 0, 0.82653f, 1}, 166.53f, 0, {1152, 784}, false},
        {false, 1024, 768, {0, 0.04630f, 1, 0.90741f}, 0, 35.56f, {1152, 784}, false},
    };
    bool initialised = false;
    for (const auto& c : cases) {
        Engine::Screen::Update({c.Width, c.Height}, 1, 96, c.FullScreen);
        // The first case has nothing to reset; later ones drop the previous set-up before building
        // for the new size.
        if (initialised)
            GameCanvas::Reset();
        GameCanvas::Initialize(c.FullScreen);
        initialised = true;
        auto v = GameCanvas::FullViewPort();
        std::string where = std::to_string(c.Width) + "x" + std::to_string(c.Height);
        EXPECT_NEAR(v.x, c.Viewport.x, 1e-4) << where;
        EXPECT_NEAR(v.y, c.Viewport.y, 1e-4) << where;
        EXPECT_NEAR(v.width, c.Viewport.width, 1e-4) << where;
        EXPECT_NEAR(v.height, c.Viewport.height, 1e-4) << where;
        EXPECT_NEAR(GameCanvas::BlackBarSizeX(), c.BarX, 0.05) << where;
        EXPECT_NEAR(GameCanvas::BlackBarSizeY(), c.BarY, 0.05) << where;
        EXPECT_NEAR(GameCanvas::CanvasResolution().x, c.Resolution.x, 0.5) << where;
        EXPECT_NEAR(GameCanvas::CanvasResolution().y, c.Resolution.y, 0.5) << where;
        EXPECT_EQ(GameCanvas::ScreenSizeLimited(), c.Limited) << where;
        EXPECT_EQ(GameCanvas::MainCamera()->ViewportRect().x, v.x) << where;
    }
    // The loop ended on a 1024x768 window, so the wide screen is set up again: 0.1 and 0.8 of 2400
    // give the area's 240 and 1920.
    Engine::Screen::Update({2400, 1080}, 1, 96, true);
    GameCanvas::Reset();
    GameCanvas::Initialize(true);
    auto area = GameCanvas::PixelViewingArea();
    EXPECT_FLOAT_EQ(area.x, 240);
    EXPECT_FLOAT_EQ(area.width, 1920);
    EXPECT_FLOAT_EQ(GameCanvas::RenderScale(), 1080.0f / 784.0f);
}

TEST_F(GameCanvasTest, ThePointBehindTheCameraComesInFront) {
    Engine::Screen::Update({1152, 784}, 1, 96, false);
    GameCanvas::Initialize(false);
    auto& camera = GameCanvas::MainCamera()->GetTransform();
    camera.SetPosition({0, 0, 0});
    EXPECT_EQ(GameCanvas::CalculateWorldPosition({0, 0, 5}), glm::vec3(0, 0, 5));
    // The camera sits at the origin looking along +z, so z = -10 is behind it and is brought to
    // 0.1 in front, while the point at z = 5 came back unchanged.
    auto moved = GameCanvas::CalculateWorldPosition({0, 0, -10});
    EXPECT_NEAR(moved.z, 0.1f, 1e-4);
}

TEST_F(GameCanvasTest, AStretchedObjectMadeOffTheCanvasKeepsItsCornerChildInTheCorner) {
    Engine::Screen::Update({1152, 784}, 1, 96, false);
    GameCanvas::Initialize(false);
    // The icon has no parent yet, so its stretched anchors have no canvas to fill when the badge
    // is placed in it.
    auto icon = Engine::SceneObject::Create("Icon");
    auto& root = icon->AddComponent<Engine::UI::RectTransform>();
    root.SetAnchors({0, 0}, {1, 1});
    root.SetSizeDelta({0, 0});
    auto badgeObject = Engine::SceneObject::Create("Badge", icon.Get());
    auto& badge = badgeObject->AddComponent<Engine::UI::RectTransform>();
    badge.SetAnchors({1, 0}, {1, 0});
    badge.SetSizeDelta({116, 116});
    badge.SetAnchoredPosition({-84, 84});

    GameCanvas::ParentToCanvas(root, false, false);
    // Read only after parenting, as the stretched root takes its size from its new parent.
    const glm::vec2 size = root.Size();
    ASSERT_GT(size.x, 0);
    EXPECT_EQ(badge.AnchoredPosition(), glm::vec2(-84, 84));
    // Local positions count from the root's centre, and the badge hangs from the bottom right
    // corner: a root 1152 by 784 would put it at 576 - 84 = 492 and -392 + 84 = -308.
    EXPECT_FLOAT_EQ(badge.LocalPosition().x, size.x / 2 - 84);
    EXPECT_FLOAT_EQ(badge.LocalPosition().y, -size.y / 2 + 84);
    Engine::SceneObject::Destroy(*icon);
}

} // namespace

namespace {

// A scope that creates nothing itself, so it has only the textures the test hands it to release.
class Frame : public Tech::Vexel::Scope {
protected:
    void CreatePhysicals() override {}
};

TEST(ManagedRenderTexture, TheOwnerHandsTemporariesBackAndDestroysTheRestOnce) {
    using Tech::Vexel::ManagedRenderTexture;
    auto scope = Engine::New<Frame>();
    // Later counts are compared with this one, so temporaries already in use do not matter.
    int inUse = Engine::RenderTexture::TemporariesInUse();
    auto temporary = ManagedRenderTexture::GetTemporary(scope.Get(), 64, 32, 24);
    auto owned = Engine::New<ManagedRenderTexture>(scope.Get(), 16, 16, 0);
    auto free = Engine::New<ManagedRenderTexture>(nullptr, *owned->RenderTexture());
    EXPECT_TRUE(temporary->IsTemporary());
    EXPECT_FALSE(owned->IsTemporary());
    EXPECT_EQ(free->RenderTexture()->Width(), 16);
    EXPECT_EQ(Engine::RenderTexture::TemporariesInUse(), inUse + 1);

    // The checks below follow with no frame in between, so the release has to happen within Delete
    // itself.
    scope->Delete();
    EXPECT_TRUE(temporary->IsReleased());
    EXPECT_TRUE(owned->IsReleased());
    EXPECT_TRUE(owned->RenderTexture()->IsDestroyed());
    EXPECT_FALSE(temporary->RenderTexture()->IsDestroyed()) << "a temporary goes back to the pool";
    EXPECT_EQ(Engine::RenderTexture::TemporariesInUse(), inUse);
    EXPECT_FALSE(free->IsReleased()) << "without a scope it lives until it is deleted";
    free->Delete();
    // The repeated call is part of the test: a wrapper already deleted must accept another Delete
    // and still answer as released.
    free->Delete();
    EXPECT_TRUE(free->IsReleased());
    Engine::Object::FreePending();
}

} // namespace
