#include "UITestScene.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputModule.h"
#include "engine/ui/RectMask2D.h"

namespace Engine::UI {
namespace {

using Testing::UIScreen;

class Events : public Testing::PointerCanvas {
protected:
    Button& MakeButton(const char* name, glm::vec2 position, glm::vec2 size, int& clicks) {
        auto object = CreateUIObject(name, canvas.Get());
        Testing::Place(*object, position, size);
        object->AddComponent<Image>();
        auto& button = object->AddComponent<Button>();
        button.OnClick.Add([&clicks] { ++clicks; });
        return button;
    }

    /// A tap: press in one frame, release in the next, as a finger or the mouse gives it.
    static void Tap(glm::vec2 at, glm::vec2 releaseAt) {
        Input::QueueMouseMove(at);
        Input::QueueMouseButton(0, true, at);
        UIScreen::Step();
        Input::QueueMouseMove(releaseAt);
        Input::QueueMouseButton(0, false, releaseAt);
        UIScreen::Step();
    }
    static void Tap(glm::vec2 at) { Tap(at, at); }
};

TEST_F(Events, ATapReachesOnlyTheUpperOfTwoOverlappingButtons) {
    int lowerClicks = 0, upperClicks = 0;
    MakeButton("Lower", {100, 100}, {300, 200}, lowerClicks);
    MakeButton("Upper", {250, 150}, {300, 200}, upperClicks);
    UIScreen::Step();

    Tap({300, 200}); // over both
    EXPECT_EQ(upperClicks, 1);
    EXPECT_EQ(lowerClicks, 0);
    Tap({150, 120}); // over the lower one only
    EXPECT_EQ(lowerClicks, 1);
    EXPECT_EQ(upperClicks, 1);
    Tap({800, 600}); // over neither
    EXPECT_EQ(lowerClicks + upperClicks, 2);
    // Pressed on one button and released off it: no click.
    Tap({300, 200}, {900, 700});
    EXPECT_EQ(upperClicks, 1);
}

// A button scrolled partly out of a masked view takes taps only where it shows.
TEST_F(Events, WhatAMaskHidesTakesNoTap) {
    for (bool rectangular : {true, false}) {
        auto view = CreateUIObject(rectangular ? "ClippedView" : "MaskedView", canvas.Get());
        Testing::Place(*view, {100, 100}, {300, 200});
        if (rectangular)
            view->AddComponent<RectMask2D>();
        else {
            view->AddComponent<Image>();
            view->AddComponent<Mask>();
        }
        int clicks = 0;
        auto& button = MakeButton("Row", {100, 250}, {300, 200}, clicks);
        button.Owner().SetParent(view.Get(), true);
        UIScreen::Step();
        Tap({250, 270}); // inside the view
        EXPECT_EQ(clicks, 1) << rectangular;
        Tap({250, 380}); // on the part of the row the view hides
        EXPECT_EQ(clicks, 1) << rectangular;
        SceneObject::Destroy(*view);
        UIScreen::Step();
    }
}

TEST_F(Events, GroupsAndInteractabilityDecideWhoTakesTheTap) {
    int lowerClicks = 0, upperClicks = 0;
    MakeButton("Lower", {100, 100}, {300, 200}, lowerClicks);
    Button& upper = MakeButton("Upper", {250, 150}, {300, 200}, upperClicks);
    UIScreen::Step();

    // A disabled button still covers the one below, but does not click.
    upper.SetInteractable(false);
    Tap({300, 200});
    EXPECT_EQ(upperClicks + lowerClicks, 0);
    upper.SetInteractable(true);

    // A group that does not block rays lets the tap through to the button below.
    upper.Owner().AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
    UIScreen::Step();
    Tap({300, 200});
    EXPECT_EQ(lowerClicks, 1);
    EXPECT_EQ(upperClicks, 0);

    // An image that is not a ray-cast target is skipped too.
    upper.Owner().GetComponent<CanvasGroup>()->SetBlocksRaycasts(true);
    upper.Owner().GetComponent<Image>()->SetRaycastTarget(false);
    UIScreen::Step();
    Tap({300, 200});
    EXPECT_EQ(lowerClicks, 2);

    // A button shrunk to nothing covers nothing, anywhere: the tap finds the one below.
    upper.Owner().GetComponent<Image>()->SetRaycastTarget(true);
    upper.Owner().GetTransform().SetLocalScale(glm::vec3(0));
    UIScreen::Step();
    Tap({300, 200});
    Tap({150, 120});
    EXPECT_EQ(lowerClicks, 4);
    EXPECT_EQ(upperClicks, 0);
}

/// Enter, exit, press and selection states reach a button's colours.
TEST_F(Events, PointerStatesShowOnTheTargetGraphic) {
    int clicks = 0;
    Button& button = MakeButton("Button", {100, 100}, {200, 100}, clicks);
    button.Colors.FadeDuration = 0;
    UIScreen::Step();
    Input::QueueMouseMove({150, 150});
    UIScreen::Step();
    EXPECT_TRUE(button.IsPointerInside());
    EXPECT_EQ(button.CurrentSelectionState(), Selectable::SelectionState::Highlighted);
    Input::QueueMouseButton(0, true, {150, 150});
    UIScreen::Step();
    EXPECT_EQ(button.CurrentSelectionState(), Selectable::SelectionState::Pressed);
    EXPECT_EQ(EventSystem::Current()->CurrentSelectedGameObject(), &button.Owner());
    auto& renderer = button.TargetGraphic()->Renderer();
    EXPECT_FLOAT_EQ(renderer.GetColor().r, button.Colors.Pressed.r);
    Input::QueueMouseButton(0, false, {150, 150});
    Input::QueueMouseMove({600, 600});
    UIScreen::Step();
    UIScreen::Step();
    EXPECT_FALSE(button.IsPointerInside());
    EXPECT_EQ(clicks, 0) << "released outside";
}

} // namespace
} // namespace Engine::UI
