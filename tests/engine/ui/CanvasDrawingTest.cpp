#include "UITestScene.h"

#include "engine/render/Graphics.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderTexture.h"
#include "engine/text/FontStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIText.h"

#include <algorithm>
#include <optional>

namespace Engine::UI {
namespace {

using Testing::UIScreen;

class CanvasDrawing : public ::testing::Test {
protected:
    void SetUp() override { Engine::Testing::OffscreenContext::Require(); }
    void TearDown() override { SceneManager::Reset(); }

    /// One frame's canvases drawn over a sky-blue target, and the calls that drew them.
    static std::vector<RecordedCall> DrawRecorded(const Ref<RenderTexture>& target) {
        UIScreen::Step();
        GraphicsDevice::RecordCalls(true);
        UIScreen::Draw(target, Color::Hex(0x9ED8F0));
        GraphicsDevice::RecordCalls(false);
        return GraphicsDevice::TakeRecordedCalls();
    }
};

/// What hides everything beneath it (a plain colour, or a picture with full alpha throughout,
/// untinted by any alpha) draws without blending, in the pixels blending gives it, and a plain
/// backdrop over the whole screen is cleared in its colour instead; a faded panel and a rounded
/// one still blend. A picture given a see-through pixel blends again from the next frame.
TEST_F(CanvasDrawing, WhatHidesAllBeneathItDrawsWithoutBlending) {
    auto canvas = CreateScreenCanvas("Canvas", {UIScreen::Width, UIScreen::Height});
    auto add = [&](const char* name, glm::vec2 at, glm::vec2 size) -> Image& {
        auto object = CreateUIObject(name, canvas.Get());
        Testing::Place(*object, at, size);
        return object->AddComponent<Image>();
    };
    add("Backdrop", {0, 0}, {UIScreen::Width, UIScreen::Height}).SetColor(Color::Hex(0xFFF4D6));
    auto solid = Testing::SolidSprite(Color::Hex(0x4A90D9));
    add("Picture", {100, 100}, {200, 200}).SetSprite(solid);
    add("Faded", {400, 100}, {200, 200}).SetColor(Color(0.2f, 0.6f, 0.3f, 0.5f));
    Image& rounded = add("Rounded", {700, 100}, {200, 200});
    rounded.SetSprite(Testing::RoundedSprite());
    rounded.SetType(Image::Type::Sliced);
    auto target = New<RenderTexture>(UIScreen::Width, UIScreen::Height, 24);
    auto draw = [&] { return DrawRecorded(target); };
    // The draws by their picture's size and how much of the screen they cover.
    auto blendOf = [](const std::vector<RecordedCall>& calls, int pictureSide, bool whole) {
        for (const auto& call : calls)
            if (call.kind == RecordedCall::Kind::Draw && call.textureWidth == pictureSide &&
                (call.coverage > 0.99f) == whole)
                return std::optional<BlendMode>(call.state.blend);
        return std::optional<BlendMode>();
    };
    auto calls = draw();
    EXPECT_EQ(blendOf(calls, 1, true), std::nullopt) << "the backdrop, cleared in its colour";
    EXPECT_EQ(blendOf(calls, 8, false), BlendMode::Off) << "the solid picture";
    EXPECT_EQ(blendOf(calls, 1, false), BlendMode::Alpha) << "the faded panel";
    EXPECT_EQ(blendOf(calls, 64, false), BlendMode::Alpha) << "the rounded panel";
    auto backdrop = UIScreen::Pixel(target, 50, 50);
    EXPECT_EQ(backdrop, (std::array<uint8_t, 4>{0xFF, 0xF4, 0xD6, 0xFF}));
    auto picture = UIScreen::Pixel(target, 200, 200);
    EXPECT_EQ(picture, (std::array<uint8_t, 4>{0x4A, 0x90, 0xD9, 0xFF}));
    auto faded = UIScreen::Pixel(target, 500, 200);
    EXPECT_NEAR(faded[0], (0xFF + 0.2 * 255) / 2, 2);
    EXPECT_NEAR(faded[2], (0xD6 + 0.3 * 255) / 2, 2);
    auto corner = UIScreen::Pixel(target, 701, 101);
    EXPECT_EQ(corner, backdrop) << "the rounded corner shows the backdrop";

    auto& texture = static_cast<Texture2D&>(*solid->GetTexture());
    texture.SetPixel(0, 0, Color::Clear());
    texture.Apply(false);
    calls = draw();
    EXPECT_EQ(blendOf(calls, 8, false), BlendMode::Alpha) << "the picture can now be seen through";
    EXPECT_EQ(UIScreen::Pixel(target, 100, 100), backdrop) << "its see-through corner";
}

/// A picture of a target cleared to transparent and not drawn into since, or given back as empty
/// (a page's turn between turns), draws nothing, where it would read every pixel it covers to
/// discard it; once drawn into, it draws again in the same frame. Drawn with a material of its
/// own, a target given back as empty is read as transparent, and not made again for it.
TEST_F(CanvasDrawing, APictureOfAnEmptyTargetIsNotDrawn) {
    auto canvas = CreateScreenCanvas("Canvas", {UIScreen::Width, UIScreen::Height});
    auto backdrop = CreateUIObject("Backdrop", canvas.Get());
    Testing::Place(*backdrop, {0, 0}, {UIScreen::Width, UIScreen::Height});
    backdrop->AddComponent<Image>().SetColor(Color::Hex(0xFFF4D6));
    auto leaf = CreateUIObject("Leaf", canvas.Get());
    Testing::Place(*leaf, {100, 100}, {300, 200});
    auto picture = New<RenderTexture>(120, 80, 0);
    leaf->AddComponent<RawImage>().SetTexture(picture);
    auto target = New<RenderTexture>(UIScreen::Width, UIScreen::Height, 24);
    auto draw = [&] {
        auto calls = DrawRecorded(target);
        return std::count_if(calls.begin(), calls.end(), [](const RecordedCall& call) {
            return call.kind == RecordedCall::Kind::Draw && call.textureWidth == 120;
        });
    };
    Graphics::ClearRenderTarget(picture, false, true, Color(0.8f, 0.2f, 0.2f, 0));
    EXPECT_EQ(draw(), 0) << "cleared to transparent";
    EXPECT_EQ(UIScreen::Pixel(target, 200, 200), (std::array<uint8_t, 4>{0xFF, 0xF4, 0xD6, 0xFF}));
    Graphics::ClearRenderTarget(picture, false, true, Color::Hex(0x4A90D9));
    EXPECT_EQ(draw(), 1) << "cleared to a colour";
    EXPECT_EQ(UIScreen::Pixel(target, 200, 200), (std::array<uint8_t, 4>{0x4A, 0x90, 0xD9, 0xFF}));
    Graphics::ClearRenderTarget(picture, false, true, Color::Clear());
    CameraView camera; // its sky drawn into the picture
    camera.target = picture;
    camera.clearFlags = CameraClearFlags::Skybox;
    DrawList nothing;
    ViewRenderer::Render(camera, nothing);
    EXPECT_EQ(draw(), 1) << "drawn into since it was cleared";
    const std::array<uint8_t, 4> backdropColour{0xFF, 0xF4, 0xD6, 0xFF};
    picture->ReleaseAsEmpty();
    EXPECT_EQ(draw(), 0) << "given back as empty";
    EXPECT_EQ(UIScreen::Pixel(target, 200, 200), backdropColour);
    leaf->GetComponent<RawImage>()->SetMaterial(New<Material>("Wrenfold/UI"));
    EXPECT_EQ(draw(), 1) << "with a material of its own";
    EXPECT_FALSE(picture->IsCreated());
    EXPECT_EQ(UIScreen::Pixel(target, 200, 200), backdropColour) << "read as transparent";
    ViewRenderer::Render(camera, nothing);
    EXPECT_TRUE(picture->IsCreated() && !picture->IsKnownEmpty()) << "made again by drawing into it";
}

/// A picture drawn over clear (a camera's, a capture) holds its colours multiplied by their
/// cover. Shown with the material for such pictures, a partly clear pixel lets through what lies
/// under it as much as it is clear, where blending it as a plain picture darkens it (the line
/// along the edge of a page turn's picture, where filtering mixes the page with the clear row
/// beyond it); an opaque pixel is drawn the same either way, and given back as empty the picture
/// is left undrawn as with the plain material.
TEST_F(CanvasDrawing, APictureDrawnOverClearLetsThroughWhatLiesUnderItsPartlyClearPixels) {
    auto canvas = CreateScreenCanvas("Canvas", {UIScreen::Width, UIScreen::Height});
    auto backdrop = CreateUIObject("Backdrop", canvas.Get());
    Testing::Place(*backdrop, {0, 0}, {UIScreen::Width, UIScreen::Height});
    backdrop->AddComponent<Image>().SetColor(Color::Hex(0xFFF4D6));
    auto shown = CreateUIObject("Turn", canvas.Get());
    Testing::Place(*shown, {100, 100}, {300, 200});
    auto picture = New<RenderTexture>(120, 80, 0);
    auto& image = shown->AddComponent<RawImage>();
    image.SetTexture(picture);
    image.SetMaterial(Graphic::PremultipliedMaterial());
    auto target = New<RenderTexture>(UIScreen::Width, UIScreen::Height, 24);
    const glm::vec3 under(0xFF, 0xF4, 0xD6), colour(0.8f * 255, 0.2f * 255, 0.2f * 255);
    struct Case {
        float Cover;
    };
    for (const Case& c : {Case{0.5f}, Case{0.25f}, Case{1}}) {
        const glm::vec3 held = colour / 255.0f * c.Cover;
        Graphics::ClearRenderTarget(picture, false, true, Color(held.x, held.y, held.z, c.Cover));
        DrawRecorded(target);
        const auto pixel = UIScreen::Pixel(target, 200, 200);
        const glm::vec3 expected = colour * c.Cover + under * (1 - c.Cover);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(pixel[size_t(i)], expected[i], 2) << "cover " << c.Cover << ", channel " << i;
    }
    picture->ReleaseAsEmpty();
    auto calls = DrawRecorded(target);
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                            [](const RecordedCall& call) {
                                return call.kind == RecordedCall::Kind::Draw && call.textureWidth == 120;
                            }),
              0)
        << "given back as empty";
    EXPECT_EQ(UIScreen::Pixel(target, 200, 200), (std::array<uint8_t, 4>{0xFF, 0xF4, 0xD6, 0xFF}));
}

/// A canvas hides all beneath it when opaque graphics fill its whole rectangle between them: one
/// backdrop, or panels side by side; not with a gap between them, a faded one or one short of an
/// edge.
TEST_F(CanvasDrawing, OpaqueGraphicsSideBySideHideAllBeneathTheCanvas) {
    auto canvasObject = CreateScreenCanvas("Canvas", {UIScreen::Width, UIScreen::Height});
    auto panel = [&](glm::vec2 at, glm::vec2 size) -> Image& {
        auto object = CreateUIObject("Panel", canvasObject.Get());
        Testing::Place(*object, at, size);
        auto& image = object->AddComponent<Image>();
        image.SetColor(Color::Hex(0xFFF4D6));
        return image;
    };
    auto& canvas = *canvasObject->GetComponent<Canvas>();
    const float w = UIScreen::Width, h = UIScreen::Height;
    Image& side = panel({0, 0}, {240, h});
    Image& main = panel({240, 0}, {w - 240, h - 100});
    Image& banner = panel({240, h - 100}, {w - 240, 100});
    panel({400, 300}, {200, 200}); // a card over the main panel
    UIScreen::Step();
    EXPECT_TRUE(canvas.HidesAllBeneath());
    side.Rect().SetSizeDelta({236, h});
    UIScreen::Step();
    EXPECT_FALSE(canvas.HidesAllBeneath()) << "a gap of four units beside the side bar";
    side.Rect().SetSizeDelta({240, h});
    banner.SetColor(Color(1, 0.96f, 0.84f, 0.9f));
    UIScreen::Step();
    EXPECT_FALSE(canvas.HidesAllBeneath()) << "a faded banner";
    banner.SetColor(Color::Hex(0xFFF4D6));
    main.Rect().SetSizeDelta({w - 260, h - 100});
    UIScreen::Step();
    EXPECT_FALSE(canvas.HidesAllBeneath()) << "the main panel short of the right edge";
    main.Rect().SetSizeDelta({w - 240, h - 100});
    UIScreen::Step();
    EXPECT_TRUE(canvas.HidesAllBeneath());
}

/// A line in each script the interface speaks, on a rounded panel: every character that
/// should show ink shows it in the read-back pixels, and no font lacked a glyph.
TEST_F(CanvasDrawing, EveryScriptDrawsEveryCharacter) {
    auto canvas = CreateScreenCanvas("Canvas", {UIScreen::Width, UIScreen::Height});
    auto panel = CreateUIObject("Panel", canvas.Get());
    Testing::Place(*panel, {40, 30}, {1072, 724});
    auto& image = panel->AddComponent<Image>();
    image.SetSprite(Testing::RoundedSprite());
    image.SetType(Image::Type::Sliced);
    image.SetColor(Color::Hex(0xFFF4D6));

    struct Line {
        const char* Language;
        const char* Text;
    } lines[] = {{"en", "The cat sat on the mat."},
                 {"vi", "Tiếng Việt: con mèo ngồi"},
                 {"ru", "Кошка сидит на коврике."},
                 {"th", "แมวนั่งบนเสื่อ"},
                 {"zh", "猫坐在垫子上。"},
                 {"ja", "ねこがマットにすわった。"},
                 {"ko", "고양이가 매트 위에 앉았다."}};
    std::vector<UIText*> texts;
    for (int i = 0; i < 7; ++i) {
        auto line = CreateUIObject("Line", panel.Get());
        Testing::Place(*line, {40, 724 - 40 - 92.0f * (i + 1)}, {990, 88});
        auto& text = line->AddComponent<UIText>();
        text.SetText(lines[i].Text);
        text.SetLanguage(lines[i].Language);
        text.SetFontSize(48);
        text.SetColor(Color::Hex(0x3A2A5C));
        texts.push_back(&text);
    }
    UIScreen::Step();
    auto target = New<RenderTexture>(UIScreen::Width, UIScreen::Height, 24);
    UIScreen::Draw(target, Color::Hex(0x9ED8F0));
    Engine::Testing::OffscreenContext::SavePng(target, "seven-scripts");

    auto pixels = RenderTarget::ReadPixels(target, 0, 0, UIScreen::Width, UIScreen::Height);
    auto dark = [&](int x, int y) {
        const uint8_t* p = &pixels[(size_t(y) * UIScreen::Width + x) * 4];
        return p[0] < 150 && p[2] < 190;
    };
    for (int i = 0; i < 7; ++i) {
        const auto& info = texts[i]->TextInfo();
        EXPECT_EQ(info.MissingGlyphs, 0) << lines[i].Text;
        auto& rect = texts[i]->Rect();
        for (size_t c = 0; c < info.Characters.size(); ++c) {
            const auto& ch = info.Characters[c];
            if (!ch.IsVisible || ch.Code == U'.' || ch.Code == U'。' || ch.Code == U':')
                continue;
            glm::vec3 low = rect.TransformPoint({ch.Left, ch.Descender, 0});
            glm::vec3 high = rect.TransformPoint({ch.Right, ch.Ascender, 0});
            int ink = 0;
            for (int y = int(low.y); y < int(high.y); ++y)
                for (int x = int(low.x); x < int(high.x); ++x)
                    ink += dark(x, y) ? 1 : 0;
            // Combining marks share their base's box; everything else has ink of its own.
            if (ch.Right - ch.Left > 1)
                EXPECT_GT(ink, 4) << lines[i].Text << " character " << c;
        }
    }
    // The panel's corner is rounded: the very corner shows the sky, a little inside the panel.
    auto corner = UIScreen::Pixel(target, 41, 31);
    EXPECT_GT(corner[2], 200);
    auto inside = UIScreen::Pixel(target, 70, 60);
    EXPECT_GT(inside[0], 240);
}

} // namespace
} // namespace Engine::UI

namespace Engine::UI {
namespace {

/// Text that comes to rest between pixels (centred in an odd size, scrolled by a fraction)
/// draws exactly as it does on whole pixels: its glyphs keep their rasterised sharpness.
TEST_F(CanvasDrawing, TextBetweenPixelsStaysOnThePixelGrid) {
    auto canvas = CreateScreenCanvas("Canvas", {UIScreen::Width, UIScreen::Height});
    auto line = CreateUIObject("Line", canvas.Get());
    Testing::Place(*line, {100, 300}, {400, 80});
    auto& text = line->AddComponent<UIText>();
    text.SetText("Illumination");
    text.SetFontSize(40);
    text.SetColor(Color::Black());
    auto target = New<RenderTexture>(UIScreen::Width, UIScreen::Height, 24);
    auto inkOf = [&] {
        UIScreen::Step();
        UIScreen::Draw(target, Color::White());
        auto pixels = RenderTarget::ReadPixels(target, 90, 300, 420, 80);
        std::vector<int> values;
        for (size_t i = 0; i < pixels.size(); i += 4)
            if (pixels[i] < 250)
                values.push_back(pixels[i]);
        std::sort(values.begin(), values.end());
        return values;
    };
    auto whole = inkOf();
    RectOf(*line).SetAnchoredPosition({100.5f, 300.25f});
    auto between = inkOf();
    ASSERT_FALSE(whole.empty());
    EXPECT_EQ(whole, between);
    SceneManager::Reset();
}

/// A text laid out clear and faded in afterwards shows its letters: the fade's colour reaches
/// the glyphs, not only the first layout's.
TEST_F(CanvasDrawing, ATextFadedInShowsItsInk) {
    auto canvas = CreateScreenCanvas("Canvas", {UIScreen::Width, UIScreen::Height});
    auto line = CreateUIObject("Line", canvas.Get());
    Testing::Place(*line, {100, 300}, {400, 80});
    auto& text = line->AddComponent<UIText>();
    text.SetText("Hello");
    text.SetFontSize(40);
    text.SetColor({1, 1, 1, 0});
    auto target = New<RenderTexture>(UIScreen::Width, UIScreen::Height, 24);
    auto ink = [&] {
        UIScreen::Step();
        UIScreen::Draw(target, Color::Black());
        auto pixels = RenderTarget::ReadPixels(target, 90, 300, 420, 80);
        int bright = 0;
        for (size_t i = 0; i < pixels.size(); i += 4)
            bright += pixels[i] > 128 ? 1 : 0;
        return bright;
    };
    EXPECT_EQ(ink(), 0) << "a clear text draws nothing";
    EXPECT_EQ(ink(), 0);
    for (float alpha : {0.25f, 0.5f, 1.0f}) {
        text.SetColor({1, 1, 1, alpha});
        ink();
    }
    EXPECT_GT(ink(), 100) << "the faded-in text shows its letters";
    SceneManager::Reset();
}

} // namespace
} // namespace Engine::UI
