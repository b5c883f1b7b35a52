/*
 * Drives the shared ScreenManager stack and checks who gets input and focus, what is deleted on
 * removal, and how a popup is tied to its wrapper. The fixture sets up the manager and a canvas
 * for each test, Push and OpenPopup put screens on the stack, and Frame() moves loading along.
 * Focus changes are written to g_log, which several tests clear just before the step they measure.
 */
#include "framework/scene/Screen.h"

#include "engine/assets/AssetStore.h"
#include "engine/scene/FrameHelper.h"
#include "engine/scene/SceneObject.h"
#include "framework/scene/FrameSteps.h"

#include <gtest/gtest.h>

using namespace Tech::Vexel;

namespace {

using Tech::Vexel::Testing::Frame;

// Shared by all pages and not reset by the pages themselves, so SetUp empties it to keep one
// test's entries out of the next.
std::vector<std::string> g_log;

class Page : public ScreenKind<Page, Screen> {
public:
    explicit Page(std::string name) : Label(std::move(name)) {}
    std::string Label;
    int Inputs = 0;
    void HandleInput() override {
        ++Inputs;
        Screen::HandleInput();
    }
    void LostFocus() override { g_log.push_back(Label + ".Lost"); }
    void GainedFocus() override { g_log.push_back(Label + ".Gained"); }

protected:
    void CreatePhysicals() override {}
};

class Panel : public CloneableWrapper<Panel, PopupPhysical> {
public:
    using CloneableWrapper::CloneableWrapper;
    std::optional<Assets::AssetKey> MouldKey() const override { return std::nullopt; }
};

class ScreenTest : public testing::Test {
protected:
    void SetUp() override {
        g_log.clear();
        ScreenManager::Initialize();
        _canvas = Engine::SceneObject::Create("Canvas");
        // The hook reads _canvas through this, so it must be cleared in TearDown before the canvas
        // is destroyed and the fixture goes away.
        Physical::SetCanvasParenting(
            [this](Engine::Transform& t, bool, bool stays) { t.Owner().SetParent(_canvas.Get(), stays); });
    }
    void TearDown() override {
        ScreenManager::RemoveAll();
        ScreenManager::Reset();
        Physical::SetCanvasParenting({});
        Engine::SceneObject::Destroy(*_canvas);
        Frame();
    }
    /// A popup of one panel, on top and loaded.
    Engine::Ref<GenericScreen<Panel>> OpenPopup() {
        auto popup = Engine::New<GenericScreen<Panel>>();
        ScreenManager::Overlay(*popup);
        // Loading takes several frames. The cap of 20 keeps a popup that never loads from hanging
        // the run, so callers must still check the result.
        for (int i = 0; i < 20 && popup->IsLoading(); ++i)
            Frame();
        return popup;
    }
    Page& Push(const char* name) {
        auto page = Engine::New<Page>(name);
        _pages.push_back(page);
        return ScreenManager::Overlay(*page);
    }
    Engine::Ref<Engine::SceneObject> _canvas;
    // Holds a Ref to each pushed page, because tests go on using the returned references after the
    // stack has deleted the page, as with a.IsDeleted() after Remove(a).
    std::vector<Engine::Ref<Page>> _pages;
};

TEST_F(ScreenTest, OnlyTheLoadedTopScreenGetsInput) {
    auto& a = Push("A");
    Frame();
    Frame();
    auto& b = Push("B");
    auto& c = Push("C");
    // A newly pushed screen logs no Gained entry; the screen it covers logs Lost. Three pushes
    // therefore give two entries.
    EXPECT_EQ(g_log, (std::vector<std::string>{"A.Lost", "B.Lost"}));
    // A was on top for two frames and may have counted input already, so the later check compares
    // with this value and not with zero.
    int aInputs = a.Inputs;
    Frame();
    EXPECT_EQ(c.Inputs, 0); // still loading
    for (int i = 0; i < 3; ++i)
        Frame();
    EXPECT_GT(c.Inputs, 0);
    EXPECT_EQ(b.Inputs, 0);
    EXPECT_EQ(a.Inputs, aInputs);
}

TEST_F(ScreenTest, BackDeletesFromTheTopDownAndTheRestGainsFocus) {
    auto& a = Push("A");
    auto& b = Push("B");
    auto& c = Push("C");
    // A is still on the stack when the body ends, so its Deleted handler runs during TearDown. A
    // static list outlives the body, and clearing it keeps repeated runs independent.
    static std::vector<std::string> deleted;
    deleted.clear();
    for (Page* p : {&a, &b, &c})
        p->Deleted.Add([&](Tech::Flow::Transient& t) { deleted.push_back(static_cast<Page&>(t).Label); });
    int popped = 0;
    auto counting = ScreenManager::OnScreenPopped().Add([&] { ++popped; });
    g_log.clear();
    ScreenManager::Back(b);
    EXPECT_EQ(deleted, (std::vector<std::string>{"C", "B"}));
    EXPECT_EQ(popped, 2);
    // B is uncovered for a moment when C goes, yet it logs nothing: focus is given once, to the
    // screen left on top.
    EXPECT_EQ(g_log, std::vector<std::string>{"A.Gained"});
    EXPECT_EQ(ScreenManager::Current(), &a);
    // The handler refers to the local popped, and TearDown removes further screens, so it must be
    // detached before the body returns.
    ScreenManager::OnScreenPopped().Remove(counting);
}

TEST_F(ScreenTest, ReorderingAndRemoving) {
    auto& a = Push("A");
    auto& b = Push("B");
    auto& c = Push("C");
    g_log.clear();
    ScreenManager::SendToBack(c);
    // The front of the list is the bottom of the stack: A, B, C becomes C, A, B, which leaves B on
    // top.
    EXPECT_EQ(ScreenManager::Screens().front().Get(), &c);
    EXPECT_EQ(g_log, (std::vector<std::string>{"C.Lost", "B.Gained"}));
    g_log.clear();
    ScreenManager::BringToFront(a);
    EXPECT_EQ(ScreenManager::Current(), &a);
    EXPECT_EQ(g_log, (std::vector<std::string>{"B.Lost", "A.Gained"}));
    g_log.clear();
    ScreenManager::Remove(a);
    EXPECT_EQ(g_log, std::vector<std::string>{"B.Gained"});
    EXPECT_TRUE(a.IsDeleted());
    // B is already on the stack, and a screen can't be overlaid twice.
    EXPECT_THROW(ScreenManager::Overlay(b), Engine::InvalidOperationError);
    // The argument names the screen to keep, so B is deleted and C remains.
    ScreenManager::RemoveAll(&c);
    EXPECT_EQ(ScreenManager::Count(), 1);
    EXPECT_TRUE(b.IsDeleted());
    EXPECT_EQ(ScreenManager::GetScreen<Page>(), &c);
}

TEST_F(ScreenTest, AScreenOffTheStackRefusesToLoad) {
    auto stray = Engine::New<Page>("Stray");
    // Creating a screen starts its loading, and the error surfaces on the next frame because it is
    // not on the stack. The failed frame does no lasting harm: once overlaid, the same screen
    // loads.
    EXPECT_THROW(Frame(), Engine::InvalidOperationError);
    ScreenManager::Overlay(*stray);
    for (int i = 0; i < 20 && stray->IsLoading(); ++i)
        Frame();
    EXPECT_FALSE(stray->IsLoading());
}

TEST_F(ScreenTest, AGenericScreenGoesWithItsWrapper) {
    auto& base = Push("Base");
    auto popup = OpenPopup();
    ASSERT_TRUE(popup->GetPhysical());
    EXPECT_TRUE(popup->IsPopup());
    EXPECT_TRUE(ScreenManager::OwnsPopup());
    EXPECT_EQ(popup->GetPhysical()->SceneNode().Parent(), _canvas.Get());
    EXPECT_EQ(popup->ToString(), "Panel");
    g_log.clear();
    // Deletion runs from the wrapper to the screen: removing the panel takes its screen off the
    // stack, deletes it and hands focus back to the page below.
    popup->GetPhysical()->Delete();
    EXPECT_FALSE(ScreenManager::Owns(*popup));
    EXPECT_TRUE(popup->IsDeleted());
    EXPECT_EQ(g_log, std::vector<std::string>{"Base.Gained"});
    EXPECT_EQ(ScreenManager::Current(), &base);
}

} // namespace
