#include "activities/common/BookPageCurl.h"

#include "ContentFixture.h"
#include "offscreen/OffscreenContext.h"
#include "support/canvas/GameCanvasRig.h"

#include "framework/flow/Flow.h"
#include "framework/scene/Scope.h"

#include "engine/render/FrameDrawer.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/FrameHelper.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/scene/FrameSteps.h"

#include <gtest/gtest.h>

namespace {

using Client::Activities::Common::UI::BookPageCurl;
using Direction = BookPageCurl::PageTurnDirection;

class Book : public Tech::Vexel::Scope {
public:
    Engine::Ref<BookPageCurl> Curl;

protected:
    void CreatePhysicals() override { Curl = Engine::New<BookPageCurl>(*this, true); }
    bool ShouldShowLoadingIcon() const override { return false; }
};

using Tech::Vexel::Testing::Frame;

class BookPageCurlTest : public testing::Test {
protected:
    void SetUp() override {
        ActivityTests::MountContent();
        _book = Engine::New<Book>();
        for (int i = 0; i < 60 && _book->IsLoading(); ++i)
            Frame();
        ASSERT_FALSE(_book->IsLoading());
        _book->Curl->Instantiate();
        _book->Curl->SetEnabled(true, true);
    }
    void TearDown() override {
        Tech::Flow::Transient::DeltaTimeMS = 1000.0f / 60;
        _book->Delete();
        for (int i = 0; i < 3; ++i)
            Frame();
    }
    /// Frames until the turn has ended; how many it took.
    int Turn(Direction direction, float frameMs) {
        Tech::Flow::Transient::DeltaTimeMS = frameMs;
        auto turn = _book->NewCoroutine(&BookPageCurl::TurnPage, _book->Curl.Get(), direction);
        int frames = 0;
        while (!turn->IsDeleted() && frames < 1000) {
            Frame();
            ++frames;
        }
        return frames;
    }
    BookPageCurl& Curl() { return *_book->Curl; }

    Engine::Ref<Book> _book;
};

TEST_F(BookPageCurlTest, ATurnLastsTwoThirdsOfASecondOfFrameTimeAndEndsWithTheShadowsGone) {
    const auto& layout = Curl().Bound();
    const float underWidth = layout.ShadowLeftUnderRectTransform->SizeDelta().x;
    ASSERT_GT(underWidth, 0);
    // 0.1 s frames: the turn's first step runs at once, then 6 more reach two thirds.
    EXPECT_EQ(Turn(Direction::Right, 100), 7);
    EXPECT_FALSE(Curl().IsTurning);
    EXPECT_NEAR(layout.ShadowLeftImage->GetColor().a, 0, 1e-4);
    EXPECT_NEAR(layout.ShadowLeftUnderImage->GetColor().a, 0, 1e-4);
    EXPECT_NEAR(layout.ShadowLeftUnderRectTransform->SizeDelta().x, 0, 1e-3);
    EXPECT_FALSE(layout.ShadowRightSceneNode->ActiveSelf()) << "a right turn shows only the left shadows";
    // The pages are back under the curl itself, and the turned page lies flat at the spine.
    EXPECT_EQ(layout.RightSceneNode->Parent(), &Curl().SceneNode());
    EXPECT_EQ(layout.LeftNextSceneNode->Parent(), &Curl().SceneNode());
    EXPECT_NEAR(glm::length(glm::vec2(layout.LeftNextRectTransform->AnchoredPosition())), 0, 1e-3);

    // The starting shadows come back for the next turn, and a long frame ends it at once.
    EXPECT_EQ(Turn(Direction::Left, 1000), 1);
    EXPECT_NEAR(layout.ShadowLeftUnderRectTransform->SizeDelta().x, underWidth, 1e-3)
        << "a left turn leaves the left under-shadow as it started";
}

TEST_F(BookPageCurlTest, NewPagesReleaseTheTextureTheOldPairSharedOnce) {
    auto texture = Engine::New<Engine::Texture2D>(4, 4);
    auto left = Engine::New<Engine::Material>("Wrenfold/UI");
    auto right = Engine::New<Engine::Material>("Wrenfold/UI");
    left->SetMainTexture(texture);
    right->SetMainTexture(texture);
    Curl().SetAndApplyMaterialsToPages({left, right}, false);
    EXPECT_EQ(Curl().GetPageMaterial(BookPageCurl::PageType::Left), left);
    ASSERT_TRUE(Curl().Bound().LeftImage->GetMaterial() == left);

    auto nextLeft = Engine::New<Engine::Material>("Wrenfold/UI");
    auto nextRight = Engine::New<Engine::Material>("Wrenfold/UI");
    Curl().SetAndApplyMaterialsToPages({nextLeft, nextRight}, false);
    EXPECT_FALSE(left->MainTexture());
    EXPECT_FALSE(right->MainTexture());
    EXPECT_EQ(Curl().GetPageMaterial(BookPageCurl::PageType::Right), nextRight);
    EXPECT_FALSE(Curl().GetPageMaterial(BookPageCurl::PageType::LeftNext))
        << "the next pages were not touched";
}

TEST(BookPageCurlPath, TheFlippingPageFollowsItsCurveAndTheShadowsFadeInTheSecondHalf) {
    std::vector<glm::vec3> curve{{850, 75, 0}, {480, 371, 0}, {0, 0, 0}};
    EXPECT_EQ(BookPageCurl::CurvePoint(curve, 0), curve[0]);
    EXPECT_EQ(BookPageCurl::CurvePoint(curve, 1), curve[2]);
    const glm::vec3 middle = BookPageCurl::CurvePoint(curve, 0.5f);
    EXPECT_FLOAT_EQ(middle.x, 452.5f);
    EXPECT_FLOAT_EQ(middle.y, 204.25f);
    EXPECT_FLOAT_EQ(BookPageCurl::CalcAlpha(0.5f, 0.8f), 0.8f);
    EXPECT_FLOAT_EQ(BookPageCurl::CalcAlpha(1.0f, 0.8f), 0.0f);
}

// ---- the turn as drawn ------------------------------------------------------------------------

const Engine::Color Red = Engine::Color::Hex(0xE03C31), Green = Engine::Color::Hex(0x3CB043),
                    Blue = Engine::Color::Hex(0x3050E0), Yellow = Engine::Color::Hex(0xF0C020),
                    Sky = Engine::Color::Hex(0x9AD8F5);

bool Near(const uint8_t* p, Engine::Color colour, int tolerance = 10) {
    const auto c = Engine::Color32::From(colour);
    return std::abs(p[0] - c.r) <= tolerance && std::abs(p[1] - c.g) <= tolerance &&
           std::abs(p[2] - c.b) <= tolerance;
}

/// The curl on the game's own canvas, its pages in four colours: the spread turned from is red
/// and green, the one turned to blue and yellow. The composed frame is drawn and read back.
class DrawnBookPageCurlTest : public testing::Test {
protected:
    static constexpr int Width = 1152, Height = 784;

    void SetUp() override {
        Engine::Testing::OffscreenContext::Require();
        ActivityTests::MountContent();
        _screen = Tech::Vexel::Testing::RigGameCanvas(Width, Height, false, Sky);
        _book = Engine::New<Book>();
        for (int i = 0; i < 60 && _book->IsLoading(); ++i)
            Frame();
        ASSERT_FALSE(_book->IsLoading());
        _book->Curl->Instantiate();
        _book->Curl->SetCanvasAsParent();
        _book->Curl->SetEnabled(true, true);
        const auto& layout = _book->Curl->Bound();
        layout.LeftImage->SetColor(Red);
        layout.RightImage->SetColor(Green);
        layout.LeftNextImage->SetColor(Blue);
        layout.RightNextImage->SetColor(Yellow);
        Frame();
    }
    void TearDown() override {
        Tech::Flow::Transient::DeltaTimeMS = 1000.0f / 60;
        if (_book)
            _book->Delete();
        for (int i = 0; i < 3; ++i)
            Frame();
        Tech::Vexel::FinalCamera::Instance()->GetCamera()->SetTargetTexture(nullptr);
        Tech::Vexel::GameCanvas::Reset();
        Frame();
    }
    /// Every camera drawn once into the stand-in screen, which is saved to look at.
    std::vector<uint8_t> Draw(const std::string& name) {
        Engine::UI::Canvas::ForceUpdateCanvases();
        Engine::FrameDrawer::Instance().RenderCameras();
        Engine::Testing::OffscreenContext::SavePng(_screen, name);
        return Engine::RenderTarget::ReadPixels(_screen, 0, 0, Width, Height);
    }
    /// How many pixels of each page's colour the frame shows, left of the spine and right of it.
    struct Count {
        int red = 0, green = 0, blue = 0, yellow = 0;
    };
    static std::pair<Count, Count> Counted(const std::vector<uint8_t>& pixels) {
        std::pair<Count, Count> halves;
        for (int y = 0; y < Height; y += 2)
            for (int x = 0; x < Width; x += 2) {
                const uint8_t* p = &pixels[(size_t(y) * Width + size_t(x)) * 4];
                auto& half = x < Width / 2 ? halves.first : halves.second;
                half.red += Near(p, Red);
                half.green += Near(p, Green);
                half.blue += Near(p, Blue);
                half.yellow += Near(p, Yellow);
            }
        return halves;
    }

    Engine::Ref<Engine::RenderTexture> _screen;
    Engine::Ref<Book> _book;
};

TEST_F(DrawnBookPageCurlTest, MidTurnTheTurningLeafShowsTheNextPageOverTheOneItUncovers) {
    // Before the turn: the spread turned from, red on the left and green on the right.
    const auto [beforeLeft, beforeRight] = Counted(Draw("book-page-curl-before"));
    EXPECT_GT(beforeLeft.red, 10000);
    EXPECT_GT(beforeRight.green, 10000);
    EXPECT_EQ(beforeLeft.blue + beforeRight.blue + beforeRight.yellow, 0) << "the next pages lie under";

    // A forward turn two fifths of the way: the leaf, whose back is the next left page, swings
    // over the right page and the next right page shows where it has gone.
    Tech::Flow::Transient::DeltaTimeMS = 1000.0f / 30;
    auto turn = _book->NewCoroutine(&BookPageCurl::TurnPage, _book->Curl.Get(), Direction::Right);
    for (int i = 0; i < 8; ++i)
        Frame(1.0 / 30);
    ASSERT_TRUE(_book->Curl->IsTurning);
    const auto [left, right] = Counted(Draw("book-page-curl-mid-turn"));
    EXPECT_GT(left.red, 10000) << "the left page stays as it was";
    EXPECT_GT(right.green, 1000) << "some of the right page is still to turn";
    EXPECT_GT(right.yellow, 1000) << "the next right page shows where the leaf has gone";
    EXPECT_GT(left.blue + right.blue, 1000) << "the turning leaf shows the next left page";

    for (int i = 0; i < 60 && !turn->IsDeleted(); ++i)
        Frame(1.0 / 30);
    ASSERT_TRUE(turn->IsDeleted());
    // Turned: the next spread lies open, blue on the left and yellow on the right.
    const auto [afterLeft, afterRight] = Counted(Draw("book-page-curl-turned"));
    EXPECT_GT(afterLeft.blue, 10000);
    EXPECT_GT(afterRight.yellow, 10000);
    EXPECT_LT(afterRight.green, 100) << "the page turned from is gone";
}

} // namespace
