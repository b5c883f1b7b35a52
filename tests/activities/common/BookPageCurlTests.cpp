#include "activities/common/BookPageCurl.h"

#include "ContentFixture.h"

#include "framework/flow/Flow.h"
#include "framework/scene/Scope.h"

#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/FrameHelper.h"
#include "engine/scene/SceneObject.h"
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

} // namespace
