/*
 * Draws small scenes into an offscreen target and judges the result by the colour of a few pixels.
 * A test gets the GL context first, builds a scene, changes one thing about it, renders, and
 * samples the picture at world points projected through the camera or at plain pixel positions.
 * Most comparisons use thresholds or a tolerance, since lighting and edge blending shift exact
 * values. Render statistics, the active render texture and the camera list are reached through
 * static calls, so a test that depends on them resets or restores them around its own draw.
 */
#include "offscreen/OffscreenContext.h"
#include "offscreen/PictureBookScene.h"
#include "offscreen/TestShapes.h"

#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

using Testing::OffscreenContext;
using Testing::Picture;
using Testing::PictureBookScene;

// Compares each colour channel by itself, bounds included, and ignores alpha. With the default
// tolerance of 12, a channel of 201 accepts 189 to 213.
bool Near(Color32 a, Color32 b, int tolerance = 12) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

TEST(SceneDrawing, LitModelBehindSortedStickers) {
    OffscreenContext::Require();
    PictureBookScene scene;
    // Reset after the scene is built, so that setting it up does not count toward the limit of 8
    // draw calls checked at the end.
    GraphicsDevice::ResetStatistics();
    Picture picture = scene.Render();
    OffscreenContext::SavePng(scene.target, "picture-book-scene");
    const Camera& camera = *scene.camera;

    Color32 cap =
        picture.At(camera, scene.mushroom->GetTransform().Position() + glm::vec3(0.5f, 1.9f, -0.6f));
    EXPECT_GT(cap.r, 200);
    EXPECT_LT(cap.g, 150) << "the mushroom's red cap is lit, not washed out";
    // Midway between the two stickers both cover the pixel, so its colour tells which was drawn
    // last. Sorting by distance alone would leave the near, warm coloured one on top.
    Color32 farOverNear = picture.At(
        camera,
        (scene.nearSticker->GetTransform().Position() + scene.farSticker->GetTransform().Position()) * 0.5f);
    EXPECT_GT(farOverNear.b, farOverNear.r) << "the far sticker's higher order puts it on top";
    // Up and to the left of the near sticker's centre, away from the far one, so the near
    // sticker's own colour is seen.
    Color32 nearOnly =
        picture.At(camera, scene.nearSticker->GetTransform().Position() + glm::vec3(-0.2f, 0.15f, 0));
    EXPECT_GT(nearOnly.r, 230);
    EXPECT_LT(nearOnly.b, 120);
    // Both points lie on the ground at the same z and differ only in x, 0.3 against 3.2, which
    // leaves the shadow as the main difference between them.
    Color32 shadow = picture.At(camera, {0.3f, 0, -0.9f});
    Color32 meadow = picture.At(camera, {3.2f, 0, -0.9f});
    EXPECT_LT(shadow.g + 15, meadow.g) << "the blob shadow darkens the meadow beside the mushroom";
    EXPECT_LE(GraphicsDevice::Statistics().drawCalls, 8);
}

TEST(SceneDrawing, CullingMaskLeavesOutOtherLayers) {
    OffscreenContext::Require();
    PictureBookScene scene;
    // Clears one bit and keeps the rest: for a layer 3 the mask would be ~8, which is every layer
    // but 3.
    scene.camera->SetCullingMask(~(1u << PictureBookScene::StickerLayer));
    Picture picture = scene.Render();
    Color32 where =
        picture.At(*scene.camera, scene.nearSticker->GetTransform().Position() + glm::vec3(-0.2f, 0.15f, 0));
    // The same point and limits that identify the near sticker when it is drawn, here negated.
    EXPECT_FALSE(where.r > 230 && where.b < 120) << "the sticker layer is not drawn";
}

TEST(SceneDrawing, ViewportsDepthOrderAndClearModes) {
    OffscreenContext::Require();
    PictureBookScene scene;
    // A second camera, later in depth, draws a plain lilac corner over the top right quarter.
    Ref<SceneObject> inset = SceneObject::Create("Inset");
    inset->GetTransform().SetPosition({0, 50, 0});
    auto& corner = inset->AddComponent<Camera>();
    corner.SetTargetTexture(scene.target);
    corner.SetViewportRect(Rect(0.5f, 0.5f, 0.5f, 0.5f));
    corner.SetClearFlags(CameraClearFlags::SolidColor);
    corner.SetBackgroundColor(Color::Hex(0xC9B6E4));
    // With an empty mask the inset camera draws no objects, so all it can change in the target is
    // what its clear does.
    corner.SetCullingMask(0);
    corner.SetDepth(5);
    // The main camera must come first. It covers the whole target, so drawing after the inset it
    // would paint over the lilac corner.
    scene.camera->SetDepth(-1);
    // The list comes sorted by depth, lowest first, so -1 precedes 5 although neither camera's
    // depth follows its order of creation by itself.
    auto cameras = Camera::AllCameras();
    ASSERT_EQ(cameras.size(), 2u);
    EXPECT_EQ(cameras[0], scene.camera);
    for (Camera* c : cameras)
        c->Render();
    Picture picture = Picture::Of(scene.target);
    OffscreenContext::SavePng(scene.target, "inset-camera");
    int w = scene.target->Width(), h = scene.target->Height();
    // Three quarters across and up is the middle of the inset's quarter. The next check, a quarter
    // across at the same height, falls in the top left, which the inset must not touch.
    EXPECT_TRUE(Near(picture.At(w * 3 / 4, h * 3 / 4), Color32{0xC9, 0xB6, 0xE4, 255}));
    EXPECT_FALSE(Near(picture.At(w / 4, h * 3 / 4), Color32{0xC9, 0xB6, 0xE4, 255}))
        << "outside the viewport";

    // Depth-only clear keeps what was there and draws over it.
    corner.SetClearFlags(CameraClearFlags::Depth);
    // Black makes a wrong clear visible: if the colour were cleared too, the lilac pixel would
    // turn black. The mask is still empty, so nothing else can cover it.
    corner.SetBackgroundColor(Color::Black());
    corner.Render();
    EXPECT_TRUE(Near(Picture::Of(scene.target).At(w * 3 / 4, h * 3 / 4), Color32{0xC9, 0xB6, 0xE4, 255}));
}

TEST(SceneDrawing, RenderTextureReadBackAndManualRender) {
    OffscreenContext::Require();
    PictureBookScene scene(96, 64, 1);
    scene.camera->SetEnabled(false); // disabled cameras still draw when asked
    scene.camera->SetClearFlags(CameraClearFlags::SolidColor);
    scene.camera->SetBackgroundColor(Color::Hex(0xFFE3B8));
    // Nothing is drawn, so the whole target holds the background colour and can be compared
    // exactly.
    scene.camera->SetCullingMask(0);
    scene.Render();
    auto copy = New<Texture2D>(96, 64);
    // ReadPixels takes its pixels from the active render texture, so the target is made active
    // first. It is released afterwards so that later code does not go on using this scene's
    // target.
    RenderTexture::SetActive(scene.target);
    copy->ReadPixels(Rect(0, 0, 96, 64), 0, 0);
    RenderTexture::SetActive(nullptr);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(copy->GetPixel32(10, 10), (Color32{0xFF, 0xE3, 0xB8, 255}));
    // The last pixel of a 96 by 64 image, which shows that the copy reaches the far corner.
    EXPECT_EQ(copy->GetPixel32(95, 63), (Color32{0xFF, 0xE3, 0xB8, 255}));
}

TEST(SceneDrawing, ReplacementShaderDrawsOnlyMatchingTags) {
    OffscreenContext::Require();
    PictureBookScene scene;
    // Opaque objects drawn unlit (flat vertex colours); the transparent stickers are left out.
    scene.camera->RenderWithShader(Shader::Find("Wrenfold/Unlit"), "RenderType");
    // Read straight from the target, because scene.Render() would draw again with the objects' own
    // shaders and replace the picture under test.
    Picture picture = Picture::Of(scene.target);
    Color32 where =
        picture.At(*scene.camera, scene.nearSticker->GetTransform().Position() + glm::vec3(-0.2f, 0.15f, 0));
    EXPECT_FALSE(where.r > 230 && where.b < 120) << "stickers are not opaque and are skipped";
    Color32 meadow = picture.At(*scene.camera, {3.2f, 0, -0.9f});
    // Unlit output should be the vertex colour itself, so the tolerance is tight: red 0xA8 is 168
    // and may be 165 to 171.
    EXPECT_TRUE(Near(meadow, Color32{0xA8, 0xD6, 0x72, 255}, 3)) << "the meadow's own colour, unlit";
    // The replacement ends with the call.
    Picture again = scene.Render();
    // Lighting moves the meadow away from its plain colour, so a match here would mean the
    // replacement shader was still in use.
    EXPECT_FALSE(Near(again.At(*scene.camera, {3.2f, 0, -0.9f}), Color32{0xA8, 0xD6, 0x72, 255}, 3));
}

TEST(SceneDrawing, ImageEffectsWorkOnThePicture) {
    OffscreenContext::Require();
    PictureBookScene scene;
    auto grey = New<Material>("Wrenfold/Greyscale");
    scene.cameraObject->AddComponent<MaterialImageEffect>().SetMaterial(grey);
    Picture picture = scene.Render();
    OffscreenContext::SavePng(scene.target, "greyscale-effect");
    Color32 cap =
        picture.At(*scene.camera, scene.mushroom->GetTransform().Position() + glm::vec3(0.5f, 1.9f, -0.6f));
    // The cap is strongly red without the effect, with red above 200 and green below 150, so
    // nearly equal channels at this point can only come from the greyscale.
    EXPECT_NEAR(cap.r, cap.g, 3);
    EXPECT_NEAR(cap.g, cap.b, 3);
    EXPECT_EQ(RenderTexture::TemporariesInUse(), 0) << "every picture of the effect chain went back";
}

// A wash that reads nothing of the picture is laid over what the camera drew, at its viewport,
// with no picture of the camera's own made for it; one that reads the picture still gets one.
TEST(SceneDrawing, AnEffectThatOnlyLaysOverDrawsNoPictureOfItsOwn) {
    OffscreenContext::Require();
    PictureBookScene scene;
    const glm::vec3 meadowPoint{3.2f, 0, -0.9f};
    // Taken before the effect is added, as the colour from which the washed value is worked out.
    const Color32 meadow = scene.Render().At(*scene.camera, meadowPoint);
    auto white = New<Material>("Wrenfold/FadeToWhite");
    white->SetFloat("_WhiteValue", 5.0f);
    auto& effect = scene.cameraObject->AddComponent<MaterialImageEffect>();
    effect.SetMaterial(white);
    ASSERT_TRUE(effect.LaysOver());
    // Snapshot after the first render, so the difference counts only the render targets made while
    // the wash is drawn.
    const DeviceWork before = GraphicsDevice::Work();
    Picture washed = scene.Render();
    EXPECT_EQ(GraphicsDevice::Work().Since(before).targetsMade, 0) << "no picture made for the wash";
    EXPECT_EQ(RenderTexture::PooledCount() + RenderTexture::TemporariesInUse(), 0);
    // Averages a channel with 255, rounding up: 114 gives (114 + 256) / 2 = 185, and 255 stays
    // 255.
    const auto half = [](uint8_t c) { return uint8_t((int(c) + 255 + 1) / 2); };
    EXPECT_TRUE(Near(washed.At(*scene.camera, meadowPoint),
                     Color32{half(meadow.r), half(meadow.g), half(meadow.b), 255}, 3))
        << "the meadow half way to white";

    // Half the viewport: the wash stays inside it.
    scene.camera->SetViewportRect(Rect(0, 0, 0.5f, 1));
    scene.cameraObject->GetComponent<MaterialImageEffect>()->SetEnabled(false);
    // The target still holds the bright washed picture. Blackening all of it first means that any
    // light in the right half after the next render was laid outside the camera's viewport.
    Graphics::ClearRenderTarget(scene.target, true, true, Color::Black());
    scene.cameraObject->GetComponent<MaterialImageEffect>()->SetEnabled(true);
    Picture left = scene.Render();
    EXPECT_GT(left.At(scene.target->Width() / 4, scene.target->Height() / 2).r, 120);
    EXPECT_LT(left.At(scene.target->Width() * 3 / 4, scene.target->Height() / 2).r, 8)
        << "nothing laid beyond the camera's viewport";

    auto grey = New<Material>("Wrenfold/Greyscale");
    EXPECT_FALSE(MaterialImageEffect().LaysOver()) << "no material";
    effect.SetMaterial(grey);
    EXPECT_FALSE(effect.LaysOver()) << "the greyscale reads the picture";
}

TEST(SceneDrawing, SpriteMaskShowsMaskedSpritesOnlyInside) {
    OffscreenContext::Require();
    PictureBookScene scene;
    auto& near = *scene.nearSticker->GetComponent<SpriteRenderer>();
    near.SetMaskInteraction(SpriteMaskInteraction::VisibleInsideMask);
    Ref<SceneObject> maskObject = SceneObject::Create("Mask");
    maskObject->SetLayer(PictureBookScene::StickerLayer);
    // A small mask over the left half of the near sticker.
    maskObject->GetTransform().SetPosition(scene.nearSticker->GetTransform().Position() +
                                           glm::vec3(-0.25f, 0, 0));
    auto& mask = maskObject->AddComponent<SpriteMask>();
    mask.SetSprite(near.GetSprite());
    // The mask reuses the sticker's sprite at half size, so together with the shift to the left it
    // covers only part of the sticker.
    maskObject->GetTransform().SetLocalScale(glm::vec3(0.5f));
    Picture picture = scene.Render();
    OffscreenContext::SavePng(scene.target, "sprite-mask");
    glm::vec3 center = scene.nearSticker->GetTransform().Position();
    Color32 inside = picture.At(*scene.camera, center + glm::vec3(-0.25f, 0, 0));
    Color32 outside = picture.At(*scene.camera, center + glm::vec3(0.05f, 0.3f, 0));
    EXPECT_GT(inside.r, 230);
    EXPECT_LT(inside.b, 120) << "the sticker shows inside the mask";
    EXPECT_FALSE(outside.r > 230 && outside.b < 120) << "and not outside it";
}

TEST(SceneDrawing, SpriteMaskRangeOpensOnlyForItsOwnOrders) {
    OffscreenContext::Require();
    // The stickers are told apart by colour: the near one has high red and low blue, the far one
    // high blue and lower red.
    auto isNear = [](Color32 c) { return c.r > 230 && c.b < 120; };
    auto isFar = [](Color32 c) { return c.b > 200 && c.r < 160; };
    // One large mask over both masked stickers (near at order 0, far at 1).
    PictureBookScene scene;
    auto& near = *scene.nearSticker->GetComponent<SpriteRenderer>();
    auto& far = *scene.farSticker->GetComponent<SpriteRenderer>();
    near.SetMaskInteraction(SpriteMaskInteraction::VisibleInsideMask);
    far.SetMaskInteraction(SpriteMaskInteraction::VisibleInsideMask);
    Ref<SceneObject> maskObject = SceneObject::Create("Mask");
    maskObject->SetLayer(PictureBookScene::StickerLayer);
    maskObject->GetTransform().SetPosition({-0.7f, 1.15f, -1.9f});
    // Large enough to cover both stickers, so position never decides what shows and only the order
    // range does.
    maskObject->GetTransform().SetLocalScale(glm::vec3(5));
    auto& mask = maskObject->AddComponent<SpriteMask>();
    mask.SetSprite(near.GetSprite());
    mask.SetCustomRangeActive(true);
    // Each point lies on the outer side of its sticker, where the other does not overlap it, so
    // the two can be judged separately.
    const glm::vec3 nearOnly = scene.nearSticker->GetTransform().Position() + glm::vec3(-0.3f, 0.1f, 0);
    const glm::vec3 farOnly = scene.farSticker->GetTransform().Position() + glm::vec3(0.3f, -0.1f, 0);
    struct Case {
        int back, front;
        bool nearShows, farShows;
    };
    // The back order is excluded and the front one included. With near at 0 and far at 1, (-1, 0]
    // admits only near, (0, 1] only far, (-1, 1] both, and (1, 1] is empty and admits neither.
    for (const Case& c : {Case{-1, 0, true, false}, Case{0, 1, false, true}, Case{-1, 1, true, true},
                          Case{1, 1, false, false}}) {
        SCOPED_TRACE(testing::Message() << "range (" << c.back << ", " << c.front << "]");
        mask.SetBackSortingOrder(c.back);
        mask.SetFrontSortingOrder(c.front);
        Picture picture = scene.Render();
        EXPECT_EQ(isNear(picture.At(*scene.camera, nearOnly)), c.nearShows);
        EXPECT_EQ(isFar(picture.At(*scene.camera, farOnly)), c.farShows);
    }
}

TEST(SceneDrawing, SkinnedModelFollowsItsJoints) {
    OffscreenContext::Require();
    PictureBookScene scene;
    // The mushroom stands close to where the worm goes and would interfere with the sampled
    // points.
    scene.mushroom->SetActive(false);
    Ref<SceneObject> worm = Testing::LoadFixtureModel("worm.gltf")->Instantiate();
    worm->GetTransform().SetPosition({0.3f, 0, 0});
    SceneObject* tip = worm->Find("Root/Tip");
    // ASSERT rather than EXPECT, because the pointer is used further down and a null one has to
    // end the test here.
    ASSERT_NE(tip, nullptr);
    auto* skin = worm->GetComponentInChildren<SkinnedMeshRenderer>();
    ASSERT_NE(skin, nullptr);
    ASSERT_EQ(skin->Bones().size(), 2u);
    ASSERT_EQ(skin->SharedMesh()->BindPoses().size(), 2u);
    auto isWorm = [](Color32 c) { return c.g > 150 && c.r < 200 && c.b < 160; };
    // The two points are one spot on the worm before and after the bend. Turning by -90 degrees
    // about z takes (0, 0.75) to (0.75, 0), so around a pivot at height 1.0 the spot moves from
    // (0, 1.75) to (0.75, 1.0).
    glm::vec3 upright = worm->GetTransform().Position() + glm::vec3(0, 1.75f, 0);
    glm::vec3 bent = worm->GetTransform().Position() + glm::vec3(0.75f, 1.0f, 0);
    Picture before = scene.Render();
    EXPECT_TRUE(isWorm(before.At(*scene.camera, upright)));
    EXPECT_FALSE(isWorm(before.At(*scene.camera, bent)));
    // The tip joint bends the upper half over to +x.
    tip->GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(-90.0f), glm::vec3(0, 0, 1)));
    Picture after = scene.Render();
    OffscreenContext::SavePng(scene.target, "bent-worm");
    // Checking that the old place is empty as well as the new one filled rules out a stretched
    // mesh that covers both.
    EXPECT_FALSE(isWorm(after.At(*scene.camera, upright)));
    EXPECT_TRUE(isWorm(after.At(*scene.camera, bent)));
}

TEST(SceneDrawing, PondAndOutlinedModel) {
    OffscreenContext::Require();
    PictureBookScene scene(288, 196, 4);
    // A pond in front of the mushroom, and the mushroom drawn with its outline pass.
    Ref<SceneObject> pond = SceneObject::Create("Pond");
    // Raised 0.02 above the meadow, which lies at y 0, so the two surfaces do not compete for the
    // same depth.
    pond->GetTransform().SetPosition({-1.2f, 0.02f, -1.5f});
    auto ground = Testing::MakeGround(2.2f, Color::White());
    ground->SetUv({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    auto waterMaterial = New<Material>("Wrenfold/Water");
    waterMaterial->SetFloat("_ShoreSoftness", 0.3f);
    pond->AddComponent<MeshFilter>().SetSharedMesh(ground);
    pond->AddComponent<MeshRenderer>().SetSharedMaterial(waterMaterial);
    // Just outside the cap's rim at its widest: darker with the outline pass than without.
    glm::vec3 rim =
        scene.mushroom->GetTransform().Position() + glm::vec3(0.85f * 1.3f + 0.02f, 0.9f * 1.3f, 0);
    // Searches 9 by 5 pixels around the projected rim and returns the darkest brightness, since a
    // thin line can land a few pixels from the computed point.
    auto darkestNearRim = [&](const Picture& picture) {
        glm::vec3 s = scene.camera->WorldToScreenPoint(rim);
        int darkest = 255;
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -4; dx <= 4; ++dx) {
                Color32 c = picture.At(int(s.x) + dx, int(s.y) + dy);
                darkest = std::min(darkest, (c.r + c.g + c.b) / 3);
            }
        return darkest;
    };
    // Measured before the materials are swapped, as the value the outlined picture must undercut
    // by more than 25.
    int plain = darkestNearRim(scene.Render());
    auto outlined = New<Material>("Wrenfold/ToonLitOutline");
    // The toon outline material replaces what each of the mushroom's renderers had, in both slots.
    for (auto* renderer : scene.mushroom->GetComponentsInChildren<MeshRenderer>())
        renderer->SetSharedMaterials({outlined, outlined});
    Picture picture = scene.Render();
    OffscreenContext::SavePng(scene.target, "pond-and-outline");
    Color32 water = picture.At(*scene.camera, {-1.2f, 0.02f, -1.5f});
    EXPECT_GT(water.b, water.r + 40) << "the pond is blue";
    EXPECT_LT(darkestNearRim(picture) + 25, plain) << "a dark outline runs along the silhouette";
}

TEST(SceneDrawing, TheOutlineRunsRoundTheSilhouetteAndNotOverTheModelsOwnSkin) {
    OffscreenContext::Require();
    PictureBookScene scene(576, 392, 4);
    scene.mushroom->SetActive(false);
    // A head near the camera with a little part standing just off its skin, as a fringe of hair
    // or a brow does, both drawn with their outline pass.
    auto& eye = scene.cameraObject->GetTransform();
    glm::vec3 toCamera = -eye.Forward(), right = eye.Right();
    glm::vec3 head = eye.Position() + eye.Forward() * 1.6f;
    // The part has radius 0.04 and its centre is 0.06 off the head's surface, which leaves a gap
    // of 0.02 between the two.
    glm::vec3 part = head + toCamera * (0.3f + 0.06f);
    auto outlined = New<Material>("Wrenfold/ToonLitOutline");
    outlined->SetFloat("_OutlineWidth", 0.035f);
    outlined->SetColor("_OutlineColor", Color(0, 0, 0, 1));
    // Holds the references past the loop, so the shapes still exist when the scene is rendered.
    std::vector<Ref<SceneObject>> shapes;
    for (auto [at, radius] : {std::pair{head, 0.3f}, std::pair{part, 0.04f}}) {
        auto shape = SceneObject::Create("Shape");
        shape->GetTransform().SetPosition(at);
        shape->AddComponent<MeshFilter>().SetSharedMesh(
            Testing::MakeSphere(radius, 16, 24, Color(1, 0.85f, 0.75f), Color(1, 0.85f, 0.75f)));
        shape->AddComponent<MeshRenderer>().SetSharedMaterials({outlined});
        shapes.push_back(shape);
    }
    Picture picture = scene.Render();
    OffscreenContext::SavePng(scene.target, "outline-over-skin");
    auto brightness = [&](glm::vec3 world) {
        Color32 c = picture.At(*scene.camera, world);
        return (c.r + c.g + c.b) / 3;
    };
    // The outline's width where each point is: 0.035 times (0.5 + a tenth of its distance).
    auto width = [&](glm::vec3 world) {
        return 0.035f * (0.5f + 0.1f * glm::distance(world, eye.Position()));
    };
    // Halfway across the part's outline. Seen from the camera this spot has the head's skin behind
    // it, so it must stay bright.
    glm::vec3 besideThePart = part + right * (0.04f + 0.5f * width(part));
    // Starts from 0.305 rather than the radius 0.3 because perspective widens a sphere's
    // silhouette: at distance 1.6 the sight line touching it crosses the plane of its centre at
    // 0.3 / sqrt(1 - (0.3 / 1.6)^2), about 0.305. Adding 0.6 of the width lands inside the ink.
    glm::vec3 besideTheHead = head + right * (0.305f + 0.6f * width(head));
    EXPECT_LT(brightness(besideTheHead), 60) << "ink runs round the head's silhouette";
    EXPECT_GT(brightness(besideThePart), 120) << "the part's outline does not smudge the skin behind it";
}

} // namespace
} // namespace Engine
