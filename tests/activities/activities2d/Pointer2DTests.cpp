#include "activities/ActivityPointer.h"
#include "activities/activities2d/ActivityMainLoop2D.h"

#include "UITestScene.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTarget.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

namespace {

using Client::Activities::ActivityPointer;
using Client::Activities::Activities2D::ActivityLoop2DSupport;
using Engine::UI::Testing::UIScreen;

constexpr int GameLayer = 19;

/// A flat view ten units high over a card at the origin on the 2D layer, and the canvas of
/// the real event system in front.
class Pointer2D : public Engine::UI::Testing::PointerCanvas {
protected:
    void SetUp() override {
        PointerCanvas::SetUp();
        Engine::Screen::Update({UIScreen::Width, UIScreen::Height}, 1, 96, false);
        Engine::RenderTarget::SetScreen(0, UIScreen::Width, UIScreen::Height);
        camera = Engine::SceneObject::Create("View");
        camera->SetTag("MainCamera");
        camera->GetTransform().SetPosition({0, 0, -10});
        auto& view = camera->AddComponent<Engine::Camera>();
        view.SetOrthographic(true);
        view.SetOrthographicSize(5);
        card = Engine::SceneObject::Create("Card");
        card->SetLayer(GameLayer);
        card->AddComponent<Engine::BoxCollider2D>().SetSize({2, 2});
    }
    void TearDown() override {
        Engine::Physics2D::Reset();
        PointerCanvas::TearDown();
    }
    Engine::UI::Image& Panel(bool takesPresses) {
        auto object = Engine::UI::CreateUIObject("Panel", canvas.Get());
        Engine::UI::Testing::Place(*object, {476, 292}, {200, 200});
        auto& image = object->AddComponent<Engine::UI::Image>();
        image.SetRaycastTarget(takesPresses);
        return image;
    }

    Engine::Ref<Engine::SceneObject> camera, card;
    const glm::vec2 middle{UIScreen::Width / 2.0f, UIScreen::Height / 2.0f};
};

TEST_F(Pointer2D, ThePointerFindsTheCardUnderItOnTheGameLayerOnly) {
    auto hitAt = [](glm::vec2 at) { return ActivityLoop2DSupport::FlatHit(at, nullptr); };
    auto* hit = hitAt(middle);
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit->Owner(), card.Get());
    // Three units right of the card: nothing there.
    EXPECT_FALSE(hitAt(middle + glm::vec2(3 * UIScreen::Height / 10.0f, 0)));
    // Off the screen nothing is hit, even where the view would reach.
    EXPECT_FALSE(hitAt({-4, middle.y}));
    card->SetLayer(0);
    EXPECT_FALSE(hitAt(middle)) << "a collider off the 2D layer";
    // The card has no wrapper listening to it: the pick finds no object to press.
    card->SetLayer(GameLayer);
    EXPECT_FALSE(ActivityLoop2DSupport::PickFlat(middle, nullptr));
}

TEST_F(Pointer2D, ACanvasElementThatTakesPressesKeepsThemFromTheGameBelow) {
    EXPECT_FALSE(ActivityPointer::OnCanvas(middle));
    auto& panel = Panel(true);
    UIScreen::Step();
    EXPECT_TRUE(ActivityPointer::OnCanvas(middle)) << "the menu button over the board takes the press";
    EXPECT_FALSE(ActivityPointer::OnCanvas({10, 10})) << "beside the button";
    // A picture on the canvas that takes no presses lets them through.
    panel.SetRaycastTarget(false);
    UIScreen::Step();
    EXPECT_FALSE(ActivityPointer::OnCanvas(middle));
}

} // namespace
