/*
 * Draws particle systems offscreen and checks the pixels where their particles should be. One test
 * puts two systems in a 3D scene and one on a canvas, takes a picture before any of them plays,
 * steps them by hand and compares pictures at each particle's projected position. The canvas is
 * drawn last, over the world, and its particles are judged by colour. The other test takes no
 * picture and reads the index list that a canvas renderer builds.
 */
#include "offscreen/OffscreenContext.h"
#include "offscreen/PictureBookScene.h"
#include "offscreen/TestShapes.h"

#include "engine/particles/CanvasParticleRenderer.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/FrameHelper.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIObject.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

namespace Engine {
namespace {

using Testing::OffscreenContext;
using Testing::Picture;
using Testing::PictureBookScene;

constexpr int Width = 576, Height = 392;

// Sets up the emitter that both world systems start from. It does not play by itself, so the
// caller can take the empty picture first, and the fixed seed keeps the drawn particles the same
// from run to run.
ParticleSystem& Fountain(SceneObject& object) {
    auto& system = object.AddComponent<ParticleSystem>();
    system.main.playOnAwake = false;
    system.SetRandomSeed(5);
    system.main.startLifetime = MinMaxCurve(1.2f, 1.6f);
    system.main.startSpeed = MinMaxCurve(2.5f, 3.5f);
    system.main.startSize = MinMaxCurve(0.18f, 0.3f);
    system.main.gravityModifier = 0.6f;
    system.main.startColor = MinMaxGradient(Color::Hex(0xFF6FA8), Color::Hex(0xFFD34E));
    // At 60 a second and with lifetimes of at least 1.2 seconds, the one second simulated below
    // leaves about 60 particles, none of them dead yet.
    system.emission.rateOverTime = MinMaxCurve(60.0f);
    system.shape.shapeType = ParticleShapeType::Cone;
    system.shape.angle = 20;
    system.shape.radius = 0.1f;
    system.colorOverLifetime.enabled = true;
    // Only alpha changes along the gradient. Particles near their end are almost transparent and
    // may miss the pixel check, which the thresholds below leave room for.
    system.colorOverLifetime.color =
        ParticleGradient::Even({Color(1, 1, 1, 1), Color(1, 1, 1, 1), Color(1, 1, 1, 0)});
    return system;
}

/// A fountain of soft discs and a spray of little balls in the picture-book corner, and a burst
/// of stars on an overlay canvas above it: each shows where it was drawn, and the canvas one
/// batches into the canvas's own draw.
TEST(ParticleDrawing, ParticlesShowInTheWorldAndOnTheCanvas) {
    OffscreenContext::Require();
    RegisterParticleKinds();
    PictureBookScene scene(Width, Height);
    auto disc = Sprite::Create(Testing::MakeDiscTexture(64, Color::White()), 64);

    auto fountainObject = SceneObject::Create("Fountain");
    fountainObject->GetTransform().SetPosition({2.0f, 0.4f, -1.2f});
    // The cone emits along its local z axis; turning it by -90 degrees about x points that axis
    // up.
    fountainObject->GetTransform().SetRotation(glm::quat(glm::radians(glm::vec3(-90, 0, 0))));
    auto& fountain = Fountain(*fountainObject);
    fountainObject->AddComponent<ParticleSystemRenderer>().SetSprite(disc);

    auto sprayObject = SceneObject::Create("Spray");
    sprayObject->GetTransform().SetPosition({-2.0f, 0.3f, -1.5f});
    sprayObject->GetTransform().SetRotation(glm::quat(glm::radians(glm::vec3(-90, 0, 0))));
    auto& spray = Fountain(*sprayObject);
    // These replace values that the shared setup has just written. They must come before Play so
    // that every ball is born with them.
    spray.main.startColor = MinMaxGradient(Color::Hex(0x6EC6F0), Color::Hex(0x8BD46E));
    spray.main.startSize = MinMaxCurve(0.12f, 0.2f);
    spray.main.startRotation = MinMaxCurve(0.0f, 360.0f);
    sprayObject->AddComponent<ParticleSystemRenderer>().SetMesh(
        Testing::MakeSphere(0.5f, 6, 8, Color::White(), Color(0.8f, 0.8f, 0.8f)));

    auto canvas = UI::CreateScreenCanvas("Canvas", {Width, Height});
    auto starsObject = UI::CreateUIObject("Stars", canvas.Get());
    auto& rect = UI::RectOf(*starsObject);
    // Both anchors are the same point, so the rectangle does not stretch with the canvas and the
    // size delta is its whole size, 10 by 10.
    rect.SetAnchors({0.8f, 0.8f}, {0.8f, 0.8f});
    rect.SetSizeDelta({10, 10});
    auto& stars = starsObject->AddComponent<ParticleSystem>();
    stars.main.playOnAwake = false;
    stars.SetRandomSeed(9);
    stars.main.loop = false;
    stars.main.startLifetime = MinMaxCurve(2.0f);
    stars.main.startSpeed = MinMaxCurve(60.0f, 110.0f);
    stars.main.startSize = MinMaxCurve(14.0f, 22.0f);
    stars.main.startColor = MinMaxGradient(Color::Hex(0xFFB347), Color::Hex(0xFF5E5E));
    stars.shape.shapeType = ParticleShapeType::Circle;
    stars.shape.radius = 4;
    // With no steady rate and no loop, the burst of 40 at time 0 is the sole source of stars,
    // which makes their count exact.
    stars.emission.rateOverTime = MinMaxCurve(0.0f);
    stars.emission.bursts = {{0, 40}};
    starsObject->AddComponent<CanvasParticleRenderer>().SetSprite(disc);

    // This must be drawn before the systems play: it is what the world particles are compared
    // with.
    Picture empty = scene.Render();
    fountain.Play();
    spray.Play();
    stars.Play();
    // The world systems run for 60 steps, one second. The stars stop after 30, half a second into
    // a life of two, so all 40 are still alive and have flown 30 to 55 units.
    for (int frame = 0; frame < 60; ++frame) {
        fountain.Step(1.0f / 60);
        spray.Step(1.0f / 60);
        if (frame < 30)
            stars.Step(1.0f / 60);
    }
    ASSERT_EQ(stars.ParticleCount(), 40);
    // A frame of zero length lets the components update without moving the particles on.
    Testing::Frame(0.0); // the canvas renderer sees its particles
    UI::CanvasSystem::Update(Width, Height);

    Picture world = scene.Render();
    // Where a particle is, the picture differs from the one drawn before there were any.
    auto shown = [&](SceneObject& object, const ParticleSystem& system) {
        int hits = 0;
        for (const auto& p : system.GetParticles()) {
            // Particle positions are in the object's own space, the default simulation space, so
            // they go through its transform before the camera projects them.
            glm::vec3 at = object.GetTransform().TransformPoint(p.position);
            Color32 a = empty.At(*scene.camera, at), b = world.At(*scene.camera, at);
            hits += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 60 ? 1 : 0;
        }
        return hits;
    };
    // The division is in whole numbers: 60 particles give 120 / 3 = 40, so at least 41 must show.
    EXPECT_GT(shown(*fountainObject, fountain), fountain.ParticleCount() * 2 / 3)
        << "the fountain's discs show";
    EXPECT_GT(shown(*sprayObject, spray), spray.ParticleCount() / 2) << "the spray's balls show";

    UI::CanvasSystem::RenderOverlays(Width, Height, scene.target);
    OffscreenContext::SavePng(scene.target, "particles-world-and-canvas");
    Picture both = Picture::Of(scene.target);
    int onCanvas = 0;
    for (const auto& p : stars.GetParticles()) {
        // The canvas has the picture's size, so the transformed point is used as a pixel position
        // without a camera.
        glm::vec3 at = rect.TransformPoint(p.position);
        Color32 c = both.At(int(at.x), int(at.y));
        // Both start colours have full red and a blue below 100, so any blend of them passes this
        // test.
        onCanvas += (c.r > 200 && c.b < 150) ? 1 : 0;
    }
    EXPECT_GT(onCanvas, 30) << "the canvas stars show where the canvas put them";
    SceneManager::Reset();
}

} // namespace
} // namespace Engine

namespace Engine {
namespace {

// The object starts with a plain transform, and adding the canvas renderer must swap in a
// rectangle. The system was added before that, so comparing its address shows that it was kept and
// not made anew.
TEST(ParticleDrawing, ACanvasRendererGivesAPlainObjectARectangle) {
    auto canvas = UI::CreateScreenCanvas("Canvas", {Width, Height});
    auto plain = SceneObject::Create("Puff", canvas.Get());
    auto& system = plain->AddComponent<ParticleSystem>();
    system.main.playOnAwake = false;
    system.shape.shapeType = ParticleShapeType::Point;
    plain->AddComponent<CanvasParticleRenderer>();
    ASSERT_NE(dynamic_cast<UI::RectTransform*>(&plain->GetTransform()), nullptr);
    EXPECT_EQ(plain->GetComponent<ParticleSystem>(), &system) << "the rest of the object stays";
    system.Emit(5);
    Testing::Frame(0.0);
    UI::CanvasSystem::Update(Width, Height);
    // Each particle is a quad of two triangles with three indices each, so five particles give 30
    // indices.
    EXPECT_EQ(plain->GetComponent<UI::CanvasRenderer>()->Triangles().size(), 5u * 6u);
    SceneManager::Reset();
}

} // namespace
} // namespace Engine
