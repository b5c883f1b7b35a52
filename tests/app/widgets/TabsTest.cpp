/*
 * Sets up a group of three tabs, drives it with presses, direct calls and stepped time, and checks
 * which tab is on, which events come out and how the labels are coloured. The fixture records
 * every ValueChanged call of its tabs in Changes as a tab index with the new state, so the tests
 * can compare order as well as content. Changes has to be cleared just before the step being
 * measured. The last two tests put a coroutine in the group's BlockInput, which holds a change
 * back until the routine has ended.
 */
#include "app/widgets/TabControl.h"
#include "app/widgets/TabGroup.h"
#include "app/widgets/WidgetScene.h"

#include "app/text/FontColour.h"

#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/RectTransform.h"

namespace {

using Client::TeacherPlatform::FontColour;
using Client::TeacherPlatform::TeacherPlatformColours;
using Client::UiExtensions::ColorTransition;
using Client::UiExtensions::TabControl;
using Client::UiExtensions::TabGroup;
using Engine::Color;
using Engine::UI::Testing::Place;

/// A side bar of three tabs stacked in a 300-unit-high group, each colouring its label.
class Tabs : public Client::Testing::WidgetScene {
protected:
    void SetUp() override {
        WidgetScene::SetUp();
        auto bar = Engine::UI::CreateUIObject("SideBar", Canvas.Get());
        Place(*bar, {0, 200}, {240, 300});
        Group = &bar->AddComponent<TabGroup>();
        for (int i = 0; i < 3; ++i) {
            auto object = Engine::UI::CreateUIObject("Tab" + std::to_string(i), bar.Get());
            // The offsets come out as 200, 100 and 0, so tabs 80 high leave gaps of 20 between
            // them.
            Place(*object, {0, 200.0f - 100.0f * float(i)}, {240, 80});
            object->AddComponent<Engine::UI::Image>().SetSprite(Engine::UI::Testing::RoundedSprite());
            auto label = Engine::UI::CreateUIObject("Label", object.Get());
            Labels.push_back(&label->AddComponent<Engine::UI::Image>());
            auto& tab = object->AddComponent<TabControl>();
            tab.Transitions.push_back(ColorTransition{Engine::Weak<Engine::UI::Graphic>(Labels.back()),
                                                      FontColour::Grey, FontColour::Blue, 0.1f});
            // The index is captured by value so that each handler keeps reporting its own tab
            // after the loop has moved on.
            tab.ValueChanged.Add([this, i](bool on) { Changes.push_back({i, on}); });
            tab.SetTabGroup(Group);
            Tab.push_back(&tab);
        }
        // Whatever the tabs raise while they join the group and wake up is dropped here, so a test
        // starts with an empty record.
        Frames(2);
        Changes.clear();
    }

    static Color Selected() { return TeacherPlatformColours::GetColor(FontColour::Blue); }
    static Color Normal() { return TeacherPlatformColours::GetColor(FontColour::Grey); }

    TabGroup* Group = nullptr;
    // Borrowed pointers: the components belong to their scene objects, so an entry must not be
    // used once its object is destroyed. An index means the same tab here, in Labels and in
    // Changes.
    std::vector<TabControl*> Tab;
    std::vector<Engine::UI::Image*> Labels;
    std::vector<std::pair<int, bool>> Changes;
};

TEST_F(Tabs, AClickTurnsOneTabOnAndTheOthersOffAndNeverTurnsATabOff) {
    Tab[1]->Set(true);
    EXPECT_EQ(&Group->ActiveToggle(), Tab[1]);
    Changes.clear();
    // Clicking the tab that is on keeps it on and tells every other tab again that it is off.
    Tab[1]->Press();
    EXPECT_TRUE(Tab[1]->isOn());
    // The order matters: the other tabs hear false first, by index, and the pressed tab hears true
    // last.
    EXPECT_EQ(Changes, (std::vector<std::pair<int, bool>>{{0, false}, {2, false}, {1, true}}));
    RunFor(200);
    EXPECT_EQ(Labels[1]->Renderer().GetColor(), Selected());
    EXPECT_EQ(Labels[0]->Renderer().GetColor(), Normal());

    // ToggleVisuals tells the others but not the tab itself.
    Changes.clear();
    Tab[2]->ToggleVisuals(true);
    EXPECT_EQ(Changes, (std::vector<std::pair<int, bool>>{{0, false}, {1, false}}));
    EXPECT_EQ(&Group->ActiveToggle(), Tab[2]);

    // Turning everything off raises false for each tab and recolours at once.
    Changes.clear();
    Group->DisableAllControls();
    EXPECT_EQ(Changes, (std::vector<std::pair<int, bool>>{{0, false}, {1, false}, {2, false}}));
    EXPECT_FALSE(Group->HasTabActive());
    // No frame runs between the call and this check, so a colour that still had to fade would fail
    // it.
    EXPECT_EQ(Labels[2]->Renderer().GetColor(), Normal()) << "no fade";
    EXPECT_THROW(Group->ActiveToggle(), Engine::InvalidOperationError);
}

TEST_F(Tabs, TabsShareTheGroupsHeightAndAStrangerCannotTurnOn) {
    Group->ShouldFitTabsToSizeVertically = true;
    auto extra = Engine::UI::CreateUIObject("Extra", Canvas.Get());
    auto& stranger = extra->AddComponent<TabControl>();
    // With the flag on, taking a tab out and putting it back leaves three tabs sharing 300 units,
    // so each becomes 100 high instead of the 80 it was placed with.
    Group->UnregisterTabControl(Tab[2]);
    Group->RegisterTabControl(Tab[2]);
    for (auto* tab : Tab)
        EXPECT_FLOAT_EQ(dynamic_cast<Engine::UI::RectTransform&>(tab->GetTransform()).GetRect().height,
                        100.0f);
    EXPECT_THROW(Group->NotifyTabControlOn(&stranger), Engine::InvalidArgumentError);
}

TEST_F(Tabs, AnInactiveTabTakesItsStateButRecoloursWhenEnabledAgain) {
    Tab[0]->Owner().SetActive(false);
    Tab[0]->Set(true);
    EXPECT_TRUE(Tab[0]->isOn());
    RunFor(200);
    EXPECT_NE(Labels[0]->Renderer().GetColor(), Selected());
    Tab[0]->Owner().SetActive(true);
    // A single frame has to be enough, so the colour is set on enabling and not faded in from the
    // old one.
    Frame();
    EXPECT_EQ(Labels[0]->Renderer().GetColor(), Selected());
}

TEST_F(Tabs, ABlockingRoutineHoldsTheChangeAndMayCancelIt) {
    bool skip = true;
    Group->BlockInput = [this, &skip]() -> Tech::Flow::Routine {
        co_yield 50;
        Group->SkipTabChange = skip;
        Group->BlockInput = nullptr;
    };
    Tab[1]->Press();
    EXPECT_FALSE(Tab[1]->isOn()) << "the change waits for the routine";
    RunFor(200);
    EXPECT_FALSE(Tab[1]->isOn()) << "the routine skipped it";
    // The group clears the flag once it has used it, so one skip does not swallow the next change.
    EXPECT_FALSE(Group->SkipTabChange);
    EXPECT_TRUE(Changes.empty());

    skip = false;
    // The first routine took itself out of BlockInput, so it has to be assigned again for the
    // second press.
    Group->BlockInput = [this, &skip]() -> Tech::Flow::Routine {
        co_yield 50;
        Group->SkipTabChange = skip;
        Group->BlockInput = nullptr;
    };
    Tab[1]->Press();
    RunFor(200);
    EXPECT_TRUE(Tab[1]->isOn());
    EXPECT_EQ(&Group->ActiveToggle(), Tab[1]);
}

TEST_F(Tabs, ATabDestroyedWhileItsChangeWaitsIsFreedAndLeftAlone) {
    bool blockEnded = false;
    Group->BlockInput = [this, &blockEnded]() -> Tech::Flow::Routine {
        co_yield 50;
        Group->BlockInput = nullptr;
        blockEnded = true;
    };
    Tab[1]->Press();
    // The weak reference is taken before the destruction because Tab[1] is no longer usable
    // afterwards.
    Engine::Weak<TabControl> gone(Tab[1]);
    Engine::SceneObject::Destroy(Tab[1]->Owner());
    RunFor(200);
    EXPECT_FALSE(gone) << "the waiting change does not keep the tab";
    EXPECT_TRUE(blockEnded) << "the group's routine runs to its end";
    EXPECT_TRUE(Changes.empty()) << "the change died with its tab";
    EXPECT_FALSE(Group->HasTabActive());
}

} // namespace
