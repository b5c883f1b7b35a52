#include "app/widgets/ScrollRectSnap.h"
#include "app/widgets/WidgetScene.h"

#include "engine/ui/RectTransform.h"

namespace {

using Client::UiExtensions::ScrollRectSnap;
using Points = std::vector<float>;

/// A view 200 wide over content five pages wide, paged by the snap.
class Pager : public Client::Testing::WidgetScene {
protected:
    void SetUp() override {
        WidgetScene::SetUp();
        auto view = Engine::UI::CreateUIObject("View", Canvas.Get());
        Engine::UI::Testing::Place(*view, {100, 100}, {200, 100});
        Scroll = &view->AddComponent<Engine::UI::ScrollRect>();
        Scroll->Vertical = false;
        auto content = Engine::UI::CreateUIObject("Content", view.Get());
        Engine::UI::Testing::Place(*content, {0, 0}, {1000, 100});
        Scroll->SetContent(&Engine::UI::RectOf(*content));
        Snap = &view->AddComponent<ScrollRectSnap>();
        Snap->Screens = 5;
        Snap->OnScrollBegan.push_back([this] { Log.push_back("began"); });
        Snap->OnSnapped.push_back([this](int page) { Log.push_back("snapped " + std::to_string(page)); });
        Snap->OnScrollEnded.push_back([this] { Log.push_back("ended"); });
        Frame();
        Log.clear();
    }
    /// A drag that starts at one position and is let go at another with a speed.
    void Drag(float from, float to, glm::vec2 velocity) {
        Scroll->SetHorizontalNormalizedPosition(from);
        Snap->OnDrag();
        Scroll->SetHorizontalNormalizedPosition(to);
        Scroll->SetVelocity(velocity);
        Snap->DragEnd();
    }
    Engine::UI::ScrollRect* Scroll = nullptr;
    ScrollRectSnap* Snap = nullptr;
    std::vector<std::string> Log;
};

TEST_F(Pager, PagesStandAtEvenStepsAndASinglePageAtTheStart) {
    EXPECT_EQ(Snap->Points(), (Points{0, 0.25f, 0.5f, 0.75f, 1}));
    Snap->SetScreens(2);
    EXPECT_EQ(Snap->Points(), (Points{0, 1}));
    Snap->SetScreens(1);
    EXPECT_EQ(Snap->Points(), (Points{0})) << "one page: no step to divide by";
    EXPECT_EQ(ScrollRectSnap::FindNearest(0.6f, {0, 0.25f, 0.5f, 0.75f, 1}), 2);
    EXPECT_EQ(ScrollRectSnap::FindNearest(0.125f, {0, 0.25f, 0.5f, 0.75f, 1}), 0) << "a tie takes the lower";
    EXPECT_EQ(ScrollRectSnap::FindNearest(0.3f, {}), 0);
}

TEST_F(Pager, ADragEndsOnTheNearestPageOrTheNextAfterAFlick) {
    struct Case {
        float From, To;
        glm::vec2 Velocity;
        int Page;
    };
    const Case cases[] = {
        {0.5f, 0.55f, {-300, 0}, 3},  // a flick to the left goes on a page
        {0.5f, 0.55f, {0.5f, 20}, 2}, // fast, but x is not above 1
        {0.5f, 0.7f, {300, 0}, 3},    // past the middle: by position
        {0.5f, 0.45f, {300, 0}, 1},   // a flick to the right goes back a page
    };
    for (const Case& c : cases) {
        Drag(c.From, c.To, c.Velocity);
        EXPECT_EQ(Snap->CurrentPoint(), c.Page) << c.To << " " << c.Velocity.x;
    }
}

TEST_F(Pager, LockedPagesStopDragsButNotTheButtons) {
    Snap->LockPages = true;
    Snap->SetMaxUnlockedPage(1);
    Drag(0.7f, 0.74f, {0, 0});
    EXPECT_EQ(Snap->CurrentPoint(), 1);
    Snap->Right();
    EXPECT_EQ(Snap->CurrentPoint(), 2);
    Snap->LockPages = false;
    EXPECT_EQ(Snap->MaxUnlockedPage(), 5) << "the page count, not the last page";
}

TEST_F(Pager, MovesAtTheEndsRaiseNothingAndJumpsAreClamped) {
    Snap->Left();
    EXPECT_TRUE(Log.empty());
    Snap->ScrollToPage(-3);
    EXPECT_EQ(Log, (std::vector<std::string>{"began", "snapped 0"}));
    Snap->ScrollToPage(99);
    EXPECT_EQ(Snap->CurrentPoint(), 4);
    Log.clear();
    Snap->Right();
    EXPECT_TRUE(Log.empty());
    // A long frame covers the whole distance and ends the glide in that frame.
    Frame(0.2f);
    EXPECT_NEAR(Scroll->HorizontalNormalizedPosition(), 1.0f, 1e-4f);
    EXPECT_EQ(Log, (std::vector<std::string>{"ended"}));
}

} // namespace
