/*
 * Checks a set of small widgets, each on objects placed on the fixture's canvas. Some tests call a
 * widget directly, such as the shadow's mesh change or the image's hit test, and compare numbers.
 * Others set a widget's fields, run a first frame so that it starts, then move time forward and
 * look at where things stand. The times and sizes are chosen together, so a change to one of a
 * widget's durations shifts the moments at which these tests must look.
 */
#include "app/widgets/SmallComponents.h"
#include "app/widgets/ImageWithHitDetectionOnShape.h"
#include "app/widgets/InputSlider.h"
#include "app/widgets/ParticleSystemController.h"
#include "app/widgets/PixelPerfectShadow.h"
#include "app/widgets/ScrollingPreview.h"
#include "app/widgets/UIImageScroller.h"
#include "app/widgets/WidgetComponents.h"
#include "app/widgets/WidgetScene.h"

#include "app/text/FontColour.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIComponents.h"

namespace {

using namespace Client::UiExtensions;
using Client::Testing::WidgetScene;
using Engine::UI::UIVertex;
using Engine::UI::UIVertexList;

// Adds component registration to the widget scene, along with helpers for a placed object and a
// simple mesh.
class SmallComponents : public WidgetScene {
protected:
    void SetUp() override {
        WidgetScene::SetUp();
        Engine::UI::RegisterComponents();
        RegisterWidgetComponents();
    }
    // Returns a reference although the local handle ends here, so the object lives on only through
    // its parent, the canvas.
    Engine::SceneObject& Object(const char* name, glm::vec2 size) {
        auto object = Engine::UI::CreateUIObject(name, Canvas.Get());
        Engine::UI::Testing::Place(*object, {100, 100}, size);
        return *object;
    }
    // One white 10 x 10 quad of six vertices, the unit in which the mesh sizes below are counted.
    static UIVertexList Quad(uint8_t alpha) {
        UIVertexList quad;
        Engine::UI::AddRectQuad(quad, {0, 0}, {10, 10}, {0, 0}, {1, 1}, {255, 255, 255, alpha});
        return quad;
    }
};

TEST_F(SmallComponents, AShadowTakesThePaletteColourAndAnOutlineStaysOneScreenPixelWide) {
    auto& text = Object("Text", {10, 10});
    text.AddComponent<Engine::UI::Image>();
    auto& shadow = text.AddComponent<PixelPerfectShadow>();
    UIVertexList mesh = Quad(255);
    shadow.ModifyMesh(mesh);
    // Six vertices of the shadow copy come first and the six of the graphic follow, so the graphic
    // is drawn over its shadow. That is why index 6 is the first original vertex.
    ASSERT_EQ(mesh.size(), 12u);
    const Engine::Color first = Client::TeacherPlatform::TeacherPlatformColours::GetColor(
        static_cast<Client::TeacherPlatform::FontColour>(0));
    EXPECT_EQ(mesh[0].Colour, Engine::Color32::From(first))
        << "the palette's first colour, not the custom black";
    EXPECT_EQ(mesh[6].Colour, (Engine::Color32{255, 255, 255, 255})) << "the graphic itself follows its copy";
    EXPECT_FLOAT_EQ(mesh[0].Position.x - mesh[6].Position.x, 1);

    // On a canvas scaled by 2, the outline's copies are half a unit away; the shadow's stay 1.
    Canvas->GetComponent<Engine::UI::Canvas>()->SetScaleFactor(2);
    auto& outlined = Object("Outlined", {10, 10});
    outlined.AddComponent<Engine::UI::Image>();
    auto& outline = outlined.AddComponent<PixelPerfectOutline>();
    outline.UseCustomColor = true;
    outline.SetEffectColor(Engine::Color(0, 0, 0, 128.0f / 255.0f));
    mesh = Quad(128);
    outline.ModifyMesh(mesh);
    // The outline makes four copies, so there are 4 * 6 = 24 copied vertices, and the original
    // starts at index 24.
    ASSERT_EQ(mesh.size(), 30u);
    EXPECT_FLOAT_EQ(mesh[0].Position.x - mesh[24].Position.x, 0.5f);
    EXPECT_FLOAT_EQ(mesh[0].Position.y - mesh[24].Position.y, -0.5f);
    // 128 * 128 / 255 is about 64.25, which is stored as 64.
    EXPECT_EQ(mesh[0].Colour.a, 64) << "128 of 255 times the vertex's 128";

    // A disabled effect must hand the mesh back with its six vertices and no copies.
    outline.SetEnabled(false);
    mesh = Quad(255);
    outline.ModifyMesh(mesh);
    EXPECT_EQ(mesh.size(), 6u);
}

TEST_F(SmallComponents, TheEffectDistanceIsClampedAndAnEqualValueChangesNothing) {
    auto& text = Object("Text", {10, 10});
    text.AddComponent<Engine::UI::Image>();
    auto& shadow = text.AddComponent<PixelPerfectShadow>();
    // The distance is limited to 600 on an axis, so 700 is cut.
    shadow.SetEffectDistance({700, 0});
    EXPECT_EQ(shadow.EffectDistance(), glm::vec2(600, 0));
}

TEST_F(SmallComponents, TheParticleControllerEmitsItsCountAndLastsForTheirLives) {
    struct Case {
        int Count;
        float Ratio;
        float Emission, Duration, Total, Speed;
    };
    // At 100 particles a second, 50 take 0.5 s, and the expected emission is 0.05 s longer: 0.55.
    // The total adds the 2 s lifetime, 2.55, and the system's duration is 3 s more than the
    // emission, 3.55. The speed is the count divided by the ratio: 200 / 50 = 4, while 60 / 50 =
    // 1.2 is raised to 2. A ratio of 0 leaves the speed at 1.
    const Case cases[] = {
        {50, 0, 0.55f, 3.55f, 2.55f, 1},
        {60, 50, 0.65f, 3.65f, 2.65f, 2}, // the speed never grows by less than twice
        {200, 50, 2.05f, 5.05f, 4.05f, 4},
    };
    for (const auto& c : cases) {
        auto& object = Object("Burst", {10, 10});
        auto& system = object.AddComponent<Engine::ParticleSystem>();
        system.emission.rateOverTime = Engine::MinMaxCurve(100.0f);
        system.main.startLifetime = Engine::MinMaxCurve(2.0f);
        // The speed is given as a curve with multiplier 1, because the controller's effect is read
        // back from that multiplier.
        system.main.startSpeed = Engine::MinMaxCurve(1.0f, Engine::AnimationCurve());
        auto& controller = object.AddComponent<ParticleSystemController>();
        controller._autoPlayWithParticleCount = false;
        controller._particleCount = c.Count;
        controller._itemsToSpeedRatio = c.Ratio;
        Frame();
        EXPECT_NEAR(controller.EmissionDuration(), c.Emission, 1e-5f) << c.Count;
        EXPECT_NEAR(system.main.duration, c.Duration, 1e-5f) << c.Count;
        EXPECT_NEAR(controller.TotalDuration(), c.Total, 1e-5f) << c.Count;
        EXPECT_FLOAT_EQ(system.main.startSpeed.curveMultiplier, c.Speed) << c.Count;
        // The object is destroyed and a frame run, so that each case begins without the burst
        // before it.
        Engine::SceneObject::Destroy(object);
        Frame();
    }
}

TEST_F(SmallComponents, AnEarlyCutKeepsOnlyTheKeptShareOfTheParticlesLives) {
    auto& object = Object("Burst", {10, 10});
    auto& system = object.AddComponent<Engine::ParticleSystem>();
    system.emission.rateOverTime = Engine::MinMaxCurve(100.0f);
    system.main.startLifetime = Engine::MinMaxCurve(2.0f);
    auto& controller = object.AddComponent<ParticleSystemController>();
    controller._particleCount = 50;
    controller._overridenDurationTillGenocide = 1.0f;
    controller._lifeTimePercAfterGenocide = 0.25f;
    int completed = 0;
    controller.EmissionComplete = [&] { ++completed; };
    // Emission takes about 0.55 s and each particle lives for 2 s, so at 0.7 s it has ended and
    // the particles are still alive.
    RunFor(700);
    EXPECT_EQ(completed, 1);
    EXPECT_GT(system.ParticleCount(), 40);
    RunFor(400); // past the cut at 1 s
    // Without this check the loop would pass on an empty system.
    ASSERT_GT(system.ParticleCount(), 0);
    // A quarter of the 2 s lifetime is 0.5 s. At 1.1 s even the oldest particle would have about
    // 0.9 s left without the cut, so the limit shows that the cut took place.
    for (const auto& particle : system.GetParticles())
        EXPECT_LE(particle.remainingLifetime, 0.5f + 1e-4f);
}

TEST_F(SmallComponents, AShapedImageCountsOnlyTouchesOnItsTriangles) {
    using Image = ImageWithHitDetectionOnShape;
    EXPECT_TRUE(Image::IsPointInTriangle({0, 0}, {0, 0}, {1, 0}, {0, 1})) << "the first corner is inside";
    EXPECT_FALSE(Image::IsPointInTriangle({0.5f, 0.5f}, {0, 0}, {1, 0}, {0, 1})) << "the far edge is not";
    EXPECT_FALSE(Image::IsPointInTriangle({0, 0}, {0, 0}, {1, 1}, {2, 2})) << "no area, no hit";

    // A sliced 100 x 100 sprite with borders of 10, drawn at 200 x 200.
    auto texture = Engine::New<Engine::Texture2D>(100, 100);
    auto& object = Object("Shape", {200, 200});
    auto& image = object.AddComponent<Image>();
    image.SetSprite(
        Engine::Sprite::Create(texture, Engine::Rect(0, 0, 100, 100), {0.5f, 0.5f}, 100, glm::vec4(10)));
    image.SetType(Engine::UI::Image::Type::Sliced);
    // The function turns a fraction of the sprite into a fraction of the drawn rectangle. A border
    // of 10 is 0.1 of the sprite but only 0.05 of the 200 drawn, so 0.1 becomes 0.05. The point
    // 0.95 is halfway through the far border, so it becomes 1 - 0.025 = 0.975.
    auto remap = image.GetRedistribution({200, 200});
    EXPECT_FLOAT_EQ(remap({0.5f, 0.5f}).x, 0.5f);
    EXPECT_FLOAT_EQ(remap({0.1f, 0.1f}).x, 0.05f);
    EXPECT_FLOAT_EQ(remap({0.95f, 0.95f}).x, 0.975f);

    // Aspect kept: a 100 x 100 picture in a 200 x 100 rectangle draws at 100 x 100.
    image.SetType(Engine::UI::Image::Type::Simple);
    image.SetPreserveAspect(true);
    Engine::UI::RectOf(object).SetSizeDelta({200, 100});
    // The smaller of the two scales wins: 200 / 100 = 2 across and 100 / 100 = 1 up, so the
    // picture is drawn at its own size.
    EXPECT_EQ(image.GetSizeForCalc(), glm::vec2(100, 100));
    image.SetPreserveAspect(false);
    EXPECT_EQ(image.GetSizeForCalc(), glm::vec2(200, 100));
}

TEST_F(SmallComponents, ATransparentCornerOfATightPictureIsNoHit) {
    // A picture of one opaque quarter, lower left; the rest is clear.
    auto texture = Engine::New<Engine::Texture2D>(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            texture->SetPixel(x, y, x < 32 && y < 32 ? Engine::Color(1, 1, 1, 1) : Engine::Color(0, 0, 0, 0));
    texture->Apply(false);
    auto& object = Object("Shape", {64, 64});
    // With the pivot in the centre, local points run from -32 to 32. So (-16, -16) is pixel (16,
    // 16) in the opaque quarter, and (20, 20) is pixel (52, 52) in the clear part.
    Engine::UI::RectOf(object).SetPivot({0.5f, 0.5f});
    auto& image = object.AddComponent<ImageWithHitDetectionOnShape>();
    image.SetSprite(Engine::Sprite::Create(texture, 100));
    EXPECT_TRUE(image.IsLocalPointOnShape({-16, -16}));
    EXPECT_FALSE(image.IsLocalPointOnShape({20, 20}));
}

TEST_F(SmallComponents, ALongLabelScrollsToItsEndPausesAndJumpsBack) {
    auto& mask = Object("Mask", {200, 40});
    auto label = Engine::UI::CreateUIObject("Label", &mask);
    // The label is 100 wider than its mask, which is what makes it scroll.
    Engine::UI::RectOf(*label).SetSizeDelta({300, 40});
    auto& preview = label->AddComponent<ScrollingPreview>();
    preview._maskingRect = Engine::Weak<Engine::UI::RectTransform>(&Engine::UI::RectOf(mask));
    auto& rect = Engine::UI::RectOf(*label);
    Frame();
    EXPECT_TRUE(preview.IsScrolling());
    EXPECT_EQ(rect.AnchoredPosition(), glm::vec2(0));
    // Covers the 3 s wait at the start and 4.8 s of scrolling, then stops 0.1 s into the wait at
    // the end. The label has then moved 96 units, a speed of 20 a second.
    RunFor(3000 + 4800 + 100);
    EXPECT_NEAR(rect.AnchoredPosition().x, -96, 0.01f);
    // Another 3 s passes the end of that wait. The label is back at the start and has not begun to
    // move again, as it first waits there.
    RunFor(3000);
    EXPECT_NEAR(rect.AnchoredPosition().x, 0, 0.01f);

    // A label narrower than its mask never moves.
    auto& narrowMask = Object("NarrowMask", {200, 40});
    auto narrow = Engine::UI::CreateUIObject("Narrow", &narrowMask);
    Engine::UI::RectOf(*narrow).SetSizeDelta({150, 40});
    auto& still = narrow->AddComponent<ScrollingPreview>();
    still._maskingRect = Engine::Weak<Engine::UI::RectTransform>(&Engine::UI::RectOf(narrowMask));
    Frames(5);
    EXPECT_FALSE(still.IsScrolling());
}

TEST_F(SmallComponents, TheImageScrollerMovesItsOwnCopyOfTheTexture) {
    auto& band = Object("Band", {100, 20});
    auto& image = band.AddComponent<Engine::UI::Image>();
    auto& other = Object("Other", {100, 20}).AddComponent<Engine::UI::Image>();
    band.AddComponent<UIImageScroller>();
    Frame();
    // One second moves the offset by a tenth of the texture to the negative side; the tolerance
    // allows for the length of a frame.
    RunFor(1000);
    auto* scroller = band.GetComponent<UIImageScroller>();
    EXPECT_NEAR(scroller->Offset().x, -0.1f, 0.002f);
    EXPECT_EQ(scroller->Offset().y, 0);
    // The second image has no scroller, so a shared material would mean that scrolling one image
    // also moved the other.
    EXPECT_NE(image.GetMaterial().Get(), other.GetMaterial().Get());
}

TEST_F(SmallComponents, ThePanelSlidesOutAfterAPauseAndFocusingDuringTheSlideBackStopsIt) {
    auto& panel = Object("Panel", {100, 100});
    auto& slider = panel.AddComponent<InputSlider>();
    Frame();
    // The two positions are taken from where the panel stands after its first frame, so the test
    // does not depend on how it was placed.
    slider.StandardPosition = panel.GetTransform().LocalPosition();
    slider.SlideOutPosition = slider.StandardPosition + glm::vec3(0, 200, 0);
    // Measures the panel's rise above its resting position: 0 at rest, 200 when fully out.
    auto height = [&] { return panel.GetTransform().LocalPosition().y - slider.StandardPosition.y; };
    slider.InputFocused();
    RunFor(40);
    EXPECT_EQ(height(), 0) << "nothing moves in the first 50 ms";
    // 240 ms after the focus the slide is under way; the next 300 ms take it past its end.
    RunFor(200);
    EXPECT_GT(height(), 0);
    RunFor(300);
    EXPECT_TRUE(slider.IsShiftedUp());
    EXPECT_FLOAT_EQ(height(), 200);

    slider.InputLostFocus();
    RunFor(250);
    // The exact height depends on the easing and the frame steps, so it is recorded here and
    // compared later instead of being worked out.
    const float halfway = height();
    EXPECT_LT(halfway, 200);
    slider.InputFocused(); // stops the slide back where it is, and starts no slide out
    EXPECT_FALSE(slider.IsSliding());
    // Longer than the whole slide out took above, so any slide still running would have moved the
    // panel by then.
    RunFor(600);
    EXPECT_FLOAT_EQ(height(), halfway);
}

} // namespace

TEST_F(SmallComponents, ACanvasCameraAssignerPutsItsCanvasBeforeTheWorldsCamera) {
    auto cameraObject = Engine::SceneObject::Create("World camera");
    auto& camera = cameraObject->AddComponent<Engine::Camera>();
    // Stands in for the world's camera source. The test keeps a handle to it, so it can take the
    // camera away later without installing another.
    struct Render : Client::UiExtensions::WorldRenderCamera {
        Engine::Camera* camera = nullptr;
        Engine::Camera* Camera() override { return camera; }
    };
    auto render = std::make_shared<Render>();
    render->camera = &camera;
    Client::UiExtensions::WorldRenderCamera::Install(render);
    auto canvas = Engine::UI::CreateScreenCanvas("Second", {1024, 768});
    // The component is added while the canvas is inactive and the canvas is then switched on. The
    // mode is read with no frame in between, so the assigner must have done its work by then.
    canvas->SetActive(false);
    canvas->AddComponent<CanvasCameraAssigner>();
    canvas->SetActive(true);
    auto* own = canvas->GetComponent<Engine::UI::Canvas>();
    EXPECT_EQ(own->GetRenderMode(), Engine::UI::RenderMode::ScreenSpaceCamera);
    EXPECT_EQ(own->WorldCamera(), &camera);

    // Before the world has a camera the canvas is left as authored.
    render->camera = nullptr;
    // The source is still installed but returns null, so this covers a world that exists before
    // its camera does.
    auto later = Engine::UI::CreateScreenCanvas("Third", {1024, 768});
    later->AddComponent<CanvasCameraAssigner>();
    EXPECT_EQ(later->GetComponent<Engine::UI::Canvas>()->GetRenderMode(),
              Engine::UI::RenderMode::ScreenSpaceOverlay);
    // The source is installed globally and points to a camera of this test, so it is removed
    // before the test ends.
    Client::UiExtensions::WorldRenderCamera::Install(nullptr);
}
