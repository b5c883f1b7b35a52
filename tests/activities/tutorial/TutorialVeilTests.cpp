// The spot tutorial's veil as the final pass draws it: dark over the frame, clear in its spots.
#include "TutorialFixture.h"

#include "canvas/FramePicture.h"
#include "canvas/GameCanvasRig.h"
#include "offscreen/OffscreenContext.h"

#include "framework/scene/FinalCamera.h"
#include "framework/scene/GameCanvas.h"

#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIObject.h"

namespace ActivityTests {

using Tech::Vexel::GameCanvas;

namespace {

using Tech::Vexel::Testing::UiLayerBit;
const Engine::Color Sky = Engine::Color::Hex(0xF0E0A0);

/// The composed frame of a window or a full screen, the final pass drawing into a texture that
/// stands in for the screen.
class VeilFixture : public TutorialFixture {
protected:
    void SetUp() override {
        Engine::Testing::OffscreenContext::Require();
        TutorialFixture::SetUp();
    }
    void TearDown() override {
        TutorialFixture::TearDown();
        GameCanvas::Reset();
        Engine::Object::FreePending();
        Engine::Screen::Update({1152, 784}, 1, 96, false);
    }

    void Rig(int width, int height, bool fullScreen) {
        Screen = Tech::Vexel::Testing::RigGameCanvas(width, height, fullScreen, Sky);
    }

    /// A canvas object at `anchor` (a share of the main container) to put a spot on.
    Engine::SceneObject& Target(glm::vec2 anchor) {
        auto object = Engine::UI::CreateUIObject("Target");
        GameCanvas::ParentToCanvas(object->GetTransform(), true, false);
        auto& rect = Engine::UI::RectOf(*object);
        rect.SetAnchors(anchor, anchor);
        rect.SetSizeDelta({10, 10});
        rect.SetAnchoredPosition({0, 0});
        return *object;
    }

    void Draw(const std::string& name) {
        Engine::UI::CanvasSystem::Update(float(Screen->Width()), float(Screen->Height()));
        Pixels = Tech::Vexel::Testing::DrawAllCameras(Screen, name);
    }

    /// Brightness of a pixel, the rows counted from the bottom.
    int Brightness(int x, int y) const {
        const uint8_t* p = &Pixels[(size_t(y) * Screen->Width() + x) * 4];
        return (p[0] + p[1] + p[2]) / 3;
    }

    Engine::Ref<Engine::RenderTexture> Screen;
    std::vector<uint8_t> Pixels;
};

TEST_F(VeilFixture, OneSpotIsClearAndTheRestOfTheFrameDark) {
    const int sky =
        (Engine::Color32::From(Sky).r + Engine::Color32::From(Sky).g + Engine::Color32::From(Sky).b) / 3;
    struct Case {
        int width, height;
        bool fullScreen;
        glm::vec2 anchor;
    };
    // A window, and a wide full screen whose picture sits between bars, with the spot off centre
    // so that a mask read from the wrong corner misses it.
    for (const Case& c : {Case{1152, 784, false, {0.3f, 0.7f}}, Case{1600, 720, true, {0.75f, 0.25f}}}) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        Rig(c.width, c.height, c.fullScreen);
        auto tutorial = ShownSpots();
        // The containers take the screen's size at the canvas's first update.
        Engine::UI::CanvasSystem::Update(float(c.width), float(c.height));
        auto& target = Target(c.anchor);
        Engine::UI::CanvasSystem::Update(float(c.width), float(c.height));
        tutorial->AddSpot2D(target);
        ASSERT_TRUE(tutorial->IsOverlayEnabled());
        // The first frame drawn after the veil comes on already has it over the whole screen.
        Draw("veil-" + std::to_string(c.width));

        glm::vec2 centre = GameCanvas::CanvasToScreen(glm::vec2(target.GetTransform().Position()));
        const float radius = tutorial->SpotSize() / 2;
        ASSERT_GT(radius, 20.0f);
        EXPECT_GT(Brightness(int(centre.x), int(centre.y)), sky - 25) << "the spot is clear";
        EXPECT_GT(Brightness(int(centre.x + radius * 0.3f), int(centre.y)), sky - 25);
        // Beyond the spot's rim, on the picture: veiled.
        glm::vec2 viewCentre(c.width / 2.0f, c.height / 2.0f);
        glm::vec2 away = centre + glm::normalize(viewCentre - centre) * (radius * 1.6f);
        EXPECT_LT(Brightness(int(away.x), int(away.y)), sky * 2 / 3) << "outside the spot is dark";
        glm::vec2 mirrored(c.width - centre.x, c.height - centre.y);
        EXPECT_LT(Brightness(int(mirrored.x), int(mirrored.y)), sky * 2 / 3)
            << "no spot where the mask is mirrored";

        tutorial->RemoveAllSpots();
        Draw("veil-cleared-" + std::to_string(c.width));
        EXPECT_GT(Brightness(int(away.x), int(away.y)), sky - 25) << "no veil once the spots are gone";
        tutorial->Delete();
        Engine::SceneObject::DestroyImmediate(target);
        GameCanvas::Reset();
        TutorialFrame();
    }
    EXPECT_TRUE(Errors.empty()) << Errors.front();
}

} // namespace
} // namespace ActivityTests
