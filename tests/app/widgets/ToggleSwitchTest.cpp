#include "app/widgets/ToggleSwitch.h"
#include "app/widgets/WidgetComponents.h"
#include "app/widgets/WidgetScene.h"
#include "support/content/TestContent.h"

#include "framework/scene/Physical.h"
#include "framework/scene/Scope.h"

#include "engine/assets/AssetStore.h"
#include "engine/render/RenderAssets.h"
#include "engine/ui/Image.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/UIComponents.h"

namespace {

using Client::UIs::ToggleSwitch;

/// A scope that owns nothing but the switch's animations.
class PanelScope : public Tech::Vexel::Scope {
protected:
    void CreatePhysicals() override {}
};

/// The switch on its baked template, in a scope of its own.
class Switch : public Client::Testing::WidgetScene {
protected:
    void SetUp() override {
        WidgetScene::SetUp();
        Client::Testing::MountTestAssets();
        Engine::RenderAssets::Register();
        Engine::UI::RegisterComponents();
        Client::UiExtensions::RegisterWidgetComponents();
        auto asset = Engine::AssetStore::Load<Engine::TemplateAsset>(
            "Assets/InternalAssets/Screens/Common/Controls/Toggle.mould");
        Root = Engine::SceneObject::Instantiate(asset->Root(), Canvas.Get());
        Engine::UI::Testing::Place(*Root, {500, 300}, {112, 56});
        ScopeObject = Engine::New<PanelScope>();
        Frames(2);
    }
    void TearDown() override {
        ScopeObject->Delete();
        WidgetScene::TearDown();
    }
    float Handle() const { return Root->Find("Slider")->GetComponent<Engine::UI::Slider>()->Value(); }
    Engine::Color Fill() const {
        return Root->Find("BackgroundFill")->GetComponent<Engine::UI::Image>()->GetColor();
    }

    Engine::Ref<Engine::SceneObject> Root;
    Engine::Ref<PanelScope> ScopeObject;
};

TEST_F(Switch, StartsAtItsValueAtOnceAndATapFlipsItBeforeTheHandleMoves) {
    std::vector<bool> heard;
    auto toggle = Engine::New<ToggleSwitch>(*ScopeObject, *Root, true);
    toggle->ValueChanged.Add([&](bool on) {
        heard.push_back(on);
        EXPECT_FLOAT_EQ(Handle(), 1) << "raised before the handle starts moving";
    });
    EXPECT_TRUE(toggle->IsOn);
    EXPECT_FLOAT_EQ(Handle(), 1);
    EXPECT_EQ(Fill(), ToggleSwitch::OnColour);
    EXPECT_TRUE(heard.empty()) << "the starting value raises nothing";

    Tap({556, 328});
    EXPECT_EQ(heard, std::vector<bool>{false});
    EXPECT_FALSE(toggle->IsOn);
    RunFor(60);
    EXPECT_GT(Handle(), 0.0f) << "still sliding";
    EXPECT_LT(Handle(), 1.0f);
    RunFor(200);
    EXPECT_FLOAT_EQ(Handle(), 0);
    EXPECT_EQ(Fill(), ToggleSwitch::OffColour);

    // From half way the handle goes back in half the time (75 ms).
    toggle->SetHandleXPosition(0.5f);
    toggle->SetState(false, true, false);
    RunFor(90);
    EXPECT_FLOAT_EQ(Handle(), 0);
}

TEST_F(Switch, AFlipBackMidSlideEndsOnTheNewestState) {
    auto toggle = Engine::New<ToggleSwitch>(*ScopeObject, *Root, true);
    // Flipped back a frame into the slide: the short way back ends first, and the first slide
    // must not then carry the handle to the side the switch has left.
    toggle->SetState(false, true, false);
    Frame();
    toggle->SetState(true, true, false);
    RunFor(300);
    EXPECT_TRUE(toggle->IsOn);
    EXPECT_FLOAT_EQ(Handle(), 1);
    EXPECT_EQ(Fill(), ToggleSwitch::OnColour);
}

TEST_F(Switch, ASwitchLetGoMidAnimationIsFreedOnceItEndsAndLeftAlone) {
    auto toggle = Engine::New<ToggleSwitch>(*ScopeObject, *Root, true);
    Engine::Weak<ToggleSwitch> gone(toggle.Get());
    toggle->SetState(false, true, false);
    RunFor(40);
    ASSERT_GT(Handle(), 0.0f) << "still sliding";
    toggle = nullptr;
    // Its routines hold it to the end of the slide, and nothing after.
    RunFor(300);
    EXPECT_FALSE(gone);
    EXPECT_FLOAT_EQ(Handle(), 0);
    EXPECT_EQ(Fill(), ToggleSwitch::OffColour);
    Tap({556, 328}); // its tap handler went with it
    RunFor(300);
    EXPECT_FLOAT_EQ(Handle(), 0);
    EXPECT_EQ(Fill(), ToggleSwitch::OffColour);
}

} // namespace
