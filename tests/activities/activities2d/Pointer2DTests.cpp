#include "activities/ActivityPointer.h"
#include "activities/activities2d/ActivityMainLoop2D.h"

#include "UITestScene.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTarget.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

#include <functional>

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
    Engine::UI::Image& Panel(Engine::SceneObject* parent, glm::vec2 at, glm::vec2 size) {
        auto object = Engine::UI::CreateUIObject("Panel", parent);
        Engine::UI::Testing::Place(*object, at, size);
        return object->AddComponent<Engine::UI::Image>();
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

TEST_F(Pointer2D, OnlyACanvasElementThatTakesPressesKeepsThemFromTheGameBelow) {
    EXPECT_FALSE(ActivityPointer::OnCanvas(middle));
    const glm::vec2 at{476, 292}, size{200, 200};
    struct Case {
        const char* what;
        std::function<void(Engine::UI::Image&)> make;
        bool keeps;
    };
    const Case cases[] = {
        {"a picture that only shows (a score panel)", [](Engine::UI::Image&) {}, false},
        {"a button", [](Engine::UI::Image& image) { image.Owner().AddComponent<Engine::UI::Button>(); },
         true},
        {"the picture on a button",
         [&](Engine::UI::Image& image) {
             image.Owner().AddComponent<Engine::UI::Button>();
             Panel(&image.Owner(), {0, 0}, size);
         },
         true},
        {"a button that takes no rays",
         [](Engine::UI::Image& image) {
             image.Owner().AddComponent<Engine::UI::Button>();
             image.SetRaycastTarget(false);
         },
         false},
        {"a switched-off button",
         [](Engine::UI::Image& image) { image.Owner().AddComponent<Engine::UI::Button>().SetEnabled(false); },
         false},
    };
    for (const auto& c : cases) {
        auto& panel = Panel(canvas.Get(), at, size);
        c.make(panel);
        UIScreen::Step();
        EXPECT_EQ(ActivityPointer::OnCanvas(middle), c.keeps) << c.what;
        EXPECT_FALSE(ActivityPointer::OnCanvas({10, 10})) << c.what << ", beside it";
        Engine::SceneObject::DestroyImmediate(panel.Owner());
        UIScreen::Step();
    }
    // A popup's dim over the whole screen keeps every press from the game, though it handles
    // none; a picture as large that falls short of one edge does not.
    auto& dim = Panel(canvas.Get(), {0, 0}, {UIScreen::Width, UIScreen::Height});
    UIScreen::Step();
    EXPECT_TRUE(ActivityPointer::OnCanvas(middle));
    EXPECT_TRUE(ActivityPointer::OnCanvas({10, 10}));
    Engine::UI::Testing::Place(dim.Owner(), {0, 0}, {UIScreen::Width, UIScreen::Height - 40});
    UIScreen::Step();
    EXPECT_FALSE(ActivityPointer::OnCanvas(middle));
}

} // namespace
