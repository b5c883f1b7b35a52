/*
 * Renders a small lit world with stickers and a masked scroll view through one camera, then
 * samples pixels to check which layer ends up on top and where the mask cuts. A UI step at the
 * picture's own size, 288 by 196, comes before each render so that the canvas matches the
 * content's current position. The same scene is rendered twice, before and after the content moves
 * by one card.
 */
#include "UITestScene.h"

#include "offscreen/PictureBookScene.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"

namespace Engine::UI {
namespace {

using Engine::Testing::Picture;
using Engine::Testing::PictureBookScene;
using Testing::UIScreen;

// Compares red, green and blue, each within the tolerance, and leaves alpha out. The default of 16
// still tells the two card colours apart: their blue channels are 0xCF (207) and 0x4C (76).
bool Near(Color32 a, Color b, int tolerance = 16) {
    Color32 c = Color32::From(b);
    return std::abs(a.r - c.r) <= tolerance && std::abs(a.g - c.g) <= tolerance &&
           std::abs(a.b - c.b) <= tolerance;
}

/// All three kinds of drawing in one picture: the lit model of the world, sorted stickers in
/// front of it and, nearest, a scroll view on a camera canvas whose cards the stencil mask
/// clips to its rounded window.
TEST(LayeredPicture, LitModelBehindSortedStickersBehindAMaskedScrollView) {
    Engine::Testing::OffscreenContext::Require();
    PictureBookScene scene;
    const Color purple = Color::Hex(0x8E6CCF), orange = Color::Hex(0xF29E4C);

    auto hud = CreateScreenCanvas("Hud", {288, 196});
    auto& canvas = *hud->GetComponent<Canvas>();
    canvas.SetRenderMode(RenderMode::ScreenSpaceCamera);
    canvas.SetWorldCamera(scene.camera);
    canvas.PlaneDistance = 1;
    auto view = CreateUIObject("ScrollView", hud.Get());
    // The window covers x 170 to 270 and y 10 to 90, with y counted upwards. The pixels sampled
    // further down are picked from these edges.
    Testing::Place(*view, {170, 10}, {100, 80});
    auto& window = view->AddComponent<Image>();
    window.SetSprite(Testing::RoundedSprite(64, 16));
    window.SetType(Image::Type::Sliced);
    view->AddComponent<Mask>().SetShowMaskGraphic(false);
    auto& scroll = view->AddComponent<ScrollRect>();
    scroll.Horizontal = false;
    auto content = CreateUIObject("Content", view.Get());
    auto& rect = RectOf(*content);
    rect.SetAnchors({0, 1}, {1, 1});
    rect.SetPivot({0.5f, 1});
    rect.SetSizeDelta({0, 240});
    rect.SetAnchoredPosition({0, 0});
    scroll.SetContent(&rect);
    // Card i hangs 80 * i below the content's top. At rest card 0 fills the window, card 1 lies at
    // y -70 to 10 and card 2 lies lower still.
    for (int i = 0; i < 3; ++i) {
        auto card = CreateUIObject("Card", content.Get());
        auto& cardRect = RectOf(*card);
        cardRect.SetAnchors({0, 1}, {1, 1});
        cardRect.SetPivot({0.5f, 1});
        cardRect.SetSizeDelta({0, 80});
        cardRect.SetAnchoredPosition({0, -80.0f * i});
        card->AddComponent<Image>().SetColor(i == 1 ? orange : purple);
    }
    UIScreen::Step(1.0f / 60, 288, 196);
    Picture picture = scene.Render();
    Engine::Testing::OffscreenContext::SavePng(scene.target, "layered-picture");

    const Camera& camera = *scene.camera;
    Color32 cap =
        picture.At(camera, scene.mushroom->GetTransform().Position() + glm::vec3(0.5f, 1.9f, -0.6f));
    EXPECT_GT(cap.r, 200) << "the lit cap shows beside the scroll view";
    EXPECT_LT(cap.g, 150);
    // Halfway between the two stickers they overlap, so the colour there tells which one was drawn
    // last.
    Color32 farOverNear = picture.At(
        camera,
        (scene.nearSticker->GetTransform().Position() + scene.farSticker->GetTransform().Position()) * 0.5f);
    EXPECT_GT(farOverNear.b, farOverNear.r) << "the far sticker's higher order puts it on top";
    EXPECT_TRUE(Near(picture.At(220, 50), purple)) << "the first card fills the window";
    EXPECT_FALSE(Near(picture.At(220, 4), orange)) << "the card below the window is clipped";
    // One pixel in from the window's corner is inside its rectangle but outside the sprite's
    // rounded shape, so clipping to the rectangle alone would fail here.
    EXPECT_FALSE(Near(picture.At(171, 11), purple)) << "the rounded corner of the mask clips too";

    // Scrolled by one card, the second one shows in the window, over the same world.
    rect.SetAnchoredPosition({0, 80});
    // Card 0 now spans y 90 to 170 and card 1 fills the window. The offset of 80 is within the
    // scroll range of 240 - 80 = 160, so the view has no edge to spring back from during the step.
    UIScreen::Step(1.0f / 60, 288, 196);
    picture = scene.Render();
    Engine::Testing::OffscreenContext::SavePng(scene.target, "layered-picture-scrolled");
    EXPECT_TRUE(Near(picture.At(220, 50), orange));
    EXPECT_FALSE(Near(picture.At(220, 100), purple)) << "the first card above the window is clipped";
    SceneManager::Reset();
}

} // namespace
} // namespace Engine::UI
