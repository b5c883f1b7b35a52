/*
 * Checks the triangles that images, shadows and outlines hand to their canvas renderer, when
 * graphics rebuild or batch again, and how masks clip the picture. The geometry tests call Rebuild
 * directly or step a frame and then read the renderer's triangle list, in the graphic's own space.
 * The mask tests need an offscreen graphics context: they step a frame, draw the canvas into a
 * render texture and read single pixels back. After a change to the scene a step has to come
 * before the next draw, or the picture would not yet show it.
 */
#include "UITestScene.h"

#include "engine/render/GraphicsDevice.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/MeshEffect.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UIText.h"

namespace Engine::UI {
namespace {

using Testing::UIScreen;

// Sums half the cross product of two edges for each group of three vertices. The absolute value
// makes the winding irrelevant, z is ignored, and overlapping triangles count twice. A 200 by 200
// quad gives 20000 + 20000 = 40000. The bound is written as i + 2 < size because size - 2 would
// wrap round for an empty list.
float Area(const UIVertexList& triangles) {
    float area = 0;
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        glm::vec3 a = triangles[i].Position, b = triangles[i + 1].Position, c = triangles[i + 2].Position;
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

// Every test gets a canvas of its own, the size of the test screen, and the scene is reset
// afterwards so that no graphic is carried into the next test.
class Images : public ::testing::Test {
protected:
    void SetUp() override { canvas = CreateScreenCanvas("Canvas", {UIScreen::Width, UIScreen::Height}); }
    void TearDown() override { SceneManager::Reset(); }
    // The returned reference stays valid after the local handle is gone, because the parent, or
    // the canvas when none is given, keeps the object. It lasts until the object is destroyed or
    // the scene is reset.
    Image& Make(glm::vec2 position, glm::vec2 size, SceneObject* parent = nullptr) {
        auto object = CreateUIObject("Image", parent ? parent : canvas.Get());
        Testing::Place(*object, position, size);
        return object->AddComponent<Image>();
    }
    Ref<SceneObject> canvas;
};

TEST_F(Images, FilledImagesCoverTheirShareOfTheRectangle) {
    auto& image = Make({100, 100}, {200, 200});
    image.SetSprite(Testing::SolidSprite(Color::White()));
    image.SetType(Image::Type::Filled);
    // Share is the part of the rectangle's area that must be covered. For a radial fill it equals
    // the amount only at symmetric cuts: half of a 90 degree sweep is the square's diagonal, but a
    // quarter of it, 22.5 degrees, covers about 0.207. A new radial case at another amount needs
    // its share worked out.
    struct Case {
        Image::FillMethod Method;
        int Origin;
        bool Clockwise;
        float Amount;
        float Share;
    } cases[] = {{Image::FillMethod::Horizontal, 0, true, 0.3f, 0.3f},
                 {Image::FillMethod::Vertical, 1, true, 0.6f, 0.6f},
                 {Image::FillMethod::Radial360, 0, true, 0.25f, 0.25f},
                 {Image::FillMethod::Radial360, 2, false, 0.5f, 0.5f},
                 {Image::FillMethod::Radial360, 1, true, 1.0f, 1.0f},
                 {Image::FillMethod::Radial90, 0, true, 0.5f, 0.5f},
                 {Image::FillMethod::Radial90, 3, false, 1.0f, 1.0f},
                 {Image::FillMethod::Radial180, 0, true, 0.5f, 0.5f},
                 {Image::FillMethod::Radial180, 2, false, 0.5f, 0.5f},
                 {Image::FillMethod::Radial360, 3, true, 0.0f, 0.0f}};
    // One image serves all cases, so each case sets all four fill properties and nothing is left
    // over from the case before.
    for (const auto& c : cases) {
        image.SetFillMethod(c.Method);
        image.SetFillOrigin(c.Origin);
        image.SetFillClockwise(c.Clockwise);
        image.SetFillAmount(c.Amount);
        image.Rebuild();
        EXPECT_NEAR(Area(image.Renderer().Triangles()) / (200 * 200), c.Share, 1e-3)
            << int(c.Method) << " origin " << c.Origin << " fill " << c.Amount;
    }
    // The first quarter of a clockwise fill from the bottom is the lower-left quarter (the
    // rectangle runs from 0 to 200 with its pivot at the lower left).
    image.SetFillMethod(Image::FillMethod::Radial360);
    image.SetFillOrigin(0);
    image.SetFillClockwise(true);
    image.SetFillAmount(0.25f);
    image.Rebuild();
    // Half of 200 is 100, so no corner may pass 100 on either axis. The area check above cannot
    // tell this, since any other quarter of the square has the same area.
    for (const auto& v : image.Renderer().Triangles()) {
        EXPECT_LE(v.Position.x, 100.001f);
        EXPECT_LE(v.Position.y, 100.001f);
    }
}

// A graphic switched off hands the canvas nothing, not even the picture it drew with: one it
// let go of stays with no one, and switched on again it draws with the picture it holds then.
TEST_F(Images, ASwitchedOffImageHoldsNoPictureItLetGoOf) {
    auto& image = Make({0, 0}, {100, 100});
    image.SetSprite(Testing::SolidSprite(Color::White()));
    image.Rebuild();
    // Makes sure the renderer really held a texture, so that finding none later means it was let
    // go.
    ASSERT_TRUE(image.Renderer().GetTexture());
    // There is no rebuild between dropping the sprite and switching the object off, so the
    // renderer still has the old texture at that moment and switching off has to clear it.
    image.SetSprite(nullptr);
    image.Owner().SetActive(false);
    EXPECT_FALSE(image.Renderer().GetTexture());
    EXPECT_TRUE(image.Renderer().Triangles().empty());
    auto shown = Testing::SolidSprite(Color(1, 0, 0, 1));
    // Set while the object is inactive: the image keeps the new sprite, and the renderer receives
    // its texture at the rebuild after switching on.
    image.SetSprite(shown);
    image.Owner().SetActive(true);
    image.Rebuild();
    EXPECT_EQ(image.Renderer().GetTexture().Get(), shown->GetTexture().Get());
    EXPECT_FALSE(image.Renderer().Triangles().empty());
}

TEST_F(Images, SlicedCornersKeepTheirSizeAndTilesRepeat) {
    auto& sliced = Make({100, 100}, {500, 300});
    sliced.SetSprite(Testing::RoundedSprite(64, 24));
    sliced.SetType(Image::Type::Sliced);
    sliced.Rebuild();
    const auto& triangles = sliced.Renderer().Triangles();
    // Three columns by three rows make nine quads, each of two triangles with six vertices, 54 in
    // all.
    EXPECT_EQ(triangles.size(), 9u * 6);
    // Finds the right edge of the left border: among vertices whose u is at most 24 / 64 = 0.375,
    // the one furthest right. The small margin lets in vertices lying exactly on the border in
    // spite of rounding.
    float cornerRight = -1e9f;
    for (const auto& v : triangles)
        if (v.Uv.x < 24.0f / 64 + 1e-4f)
            cornerRight = std::max(cornerRight, v.Position.x);
    EXPECT_NEAR(cornerRight, 24, 1e-3) << "the left border stays 24 units wide";
    sliced.SetFillCenter(false);
    sliced.Rebuild();
    // Only the middle quad goes; the eight around it stay, giving 48 vertices.
    EXPECT_EQ(sliced.Renderer().Triangles().size(), 8u * 6);

    auto& tiled = Make({100, 500}, {250, 150});
    tiled.SetSprite(Sprite::Create(Texture2D::White(), Rect(0, 0, 1, 1), {0.5f, 0.5f}, 1));
    tiled.SetType(Image::Type::Tiled);
    tiled.Rebuild();
    EXPECT_EQ(tiled.Renderer().Triangles().size(), 6u * 6) << "3 columns by 2 rows, the last cut";
    // Cut tiles must end exactly at the rectangle's edge: tiles left whole would add up to more
    // than 250 × 150 = 37500.
    EXPECT_NEAR(Area(tiled.Renderer().Triangles()), 250 * 150, 0.5f);

    // Preserving the aspect fits a square picture inside a wide rectangle.
    auto& kept = Make({600, 100}, {300, 100});
    kept.SetSprite(Testing::SolidSprite(Color::White(), 8));
    kept.SetPreserveAspect(true);
    kept.Rebuild();
    // The square is limited by the height, so it covers 100 × 100 = 10000 and not the full 30000.
    EXPECT_NEAR(Area(kept.Renderer().Triangles()), 100 * 100, 0.5f);
}

TEST_F(Images, ShadowAndOutlineCopyTheTrianglesBeneath) {
    auto& image = Make({100, 100}, {100, 100});
    // 128 / 255 is a value that a byte colour channel holds exactly, which keeps the alpha checks
    // below free of rounding in the input.
    image.SetColor(Color(1, 1, 1, 128 / 255.0f));
    auto& shadow = image.Owner().AddComponent<Shadow>();
    shadow.SetEffectColor(Color(0, 0, 0, 128 / 255.0f));
    UIScreen::Step();
    const auto& shadowed = image.Renderer().Triangles();
    // Six vertices for the copy and six for the image. The indices 0 and 6 used below are the same
    // corner in each, so this has to hold first.
    ASSERT_EQ(shadowed.size(), 12u);
    // The copy comes first (drawn beneath), moved and coloured; its alpha is multiplied.
    EXPECT_FLOAT_EQ(shadowed[0].Position.x, shadowed[6].Position.x + 1);
    EXPECT_FLOAT_EQ(shadowed[0].Position.y, shadowed[6].Position.y - 1);
    // 128 × 128 / 255 is 64.25, stored as 64.
    EXPECT_EQ(shadowed[0].Colour.a, 64);
    EXPECT_EQ(shadowed[6].Colour.a, 128);
    // Each axis of the distance is limited to 600, so 700 comes back as 600.
    shadow.SetEffectDistance({700, 0});
    EXPECT_EQ(shadow.EffectDistance(), glm::vec2(600, 0));
    // Effects build on one another's output, so the shadow is switched off to count the outline
    // alone: four copies and the image make 5 × 6 = 30 vertices. With the shadow still on, the
    // outline would have twelve vertices to copy instead of six.
    shadow.SetEnabled(false);
    image.Owner().AddComponent<Outline>();
    UIScreen::Step();
    EXPECT_EQ(image.Renderer().Triangles().size(), 30u);
}

/// A setter given the value a graphic already holds leaves it as built: nothing rebuilds and
/// the canvas does not batch again; each setter given a new value rebuilds, or batches again
/// where only the batches change (a group's alpha over the groups above it, a mask's picture).
TEST_F(Images, ASetterGivenTheHeldValueRebuildsNothing) {
    auto& image = Make({100, 100}, {200, 100});
    image.SetSprite(Testing::RoundedSprite());
    auto& shadow = image.Owner().AddComponent<Shadow>();
    // The canvas group's half alpha gives the inner group something to ignore: the image stands at
    // 0.5 × 0.5 = 0.25 under both groups and at 0.5 once the parent is ignored. With a parent
    // alpha of 1, the ignore case would change nothing.
    canvas->AddComponent<CanvasGroup>().SetAlpha(0.5f);
    auto& group = image.Owner().AddComponent<CanvasGroup>();
    group.SetAlpha(0.5f);
    auto& masking = Make({800, 100}, {200, 200});
    auto& mask = masking.Owner().AddComponent<Mask>();
    // The mask gets a child so that it has something to hold when its own picture is shown or
    // hidden.
    Make({50, 50}, {100, 100}, &masking.Owner()).SetColor(Color::Hex(0x7CC47F));
    auto textObject = CreateUIObject("Text", canvas.Get());
    Testing::Place(*textObject, {400, 100}, {300, 100});
    auto& text = textObject->AddComponent<UIText>();
    text.SetText("kite");
    // Two frames let everything just created finish rebuilding and batching, so that the counts
    // taken below move only for the setter being tried.
    UIScreen::Step();
    UIScreen::Step();
    // Set(false) passes the value already held and Set(true) a different one. Each lambda reads
    // the current value when it is called. Nothing is put back afterwards, so later cases run on
    // top of earlier changes: the image is already of the filled type when the fill cases come.
    struct Case {
        const char* Name;
        std::function<void(bool change)> Set;
    } cases[] = {
        {"type", [&](bool c) { image.SetType(c ? Image::Type::Filled : image.GetType()); }},
        {"fill method",
         [&](bool c) { image.SetFillMethod(c ? Image::FillMethod::Vertical : image.GetFillMethod()); }},
        {"fill clockwise", [&](bool c) { image.SetFillClockwise(c != image.FillClockwise()); }},
        {"fill origin", [&](bool c) { image.SetFillOrigin(image.FillOrigin() + (c ? 1 : 0)); }},
        {"fill centre", [&](bool c) { image.SetFillCenter(c != image.FillCenter()); }},
        {"preserve aspect", [&](bool c) { image.SetPreserveAspect(c != image.PreserveAspect()); }},
        {"pixels per unit",
         [&](bool c) {
             // Multiplying by 1 gives back exactly the same float, so the held case really passes
             // an equal value.
             image.SetPixelsPerUnitMultiplier(image.PixelsPerUnitMultiplier() * (c ? 2.0f : 1.0f));
         }},
        {"material", [&](bool c) { image.SetMaterial(c ? Graphic::OpaqueMaterial() : image.GetMaterial()); }},
        {"shadow colour",
         [&](bool c) { shadow.SetEffectColor(c ? Color(1, 0, 0, 1) : shadow.EffectColor()); }},
        {"shadow alpha", [&](bool c) { shadow.SetUseGraphicAlpha(c != shadow.UseGraphicAlpha()); }},
        {"auto-sizing", [&](bool c) { text.SetEnableAutoSizing(c != text.EnableAutoSizing()); }},
        {"smallest size", [&](bool c) { text.SetFontSizeMin(text.FontSizeMin() + (c ? 1.0f : 0.0f)); }},
        {"largest size", [&](bool c) { text.SetFontSizeMax(text.FontSizeMax() + (c ? 1.0f : 0.0f)); }},
        {"bold", [&](bool c) { text.SetBold(c != text.Bold()); }},
        {"underline", [&](bool c) { text.SetUnderline(c != text.Underline()); }},
        {"rich text", [&](bool c) { text.SetRichText(c != text.RichText()); }},
        {"word wrap", [&](bool c) { text.SetWordWrap(c != text.WordWrap()); }},
        {"alignment",
         [&](bool c) {
             // Only the horizontal part changes; the vertical one is handed back as it is, since
             // both go through one setter.
             text.SetAlignment(c ? Text::HorizontalAlignment::Right : text.HorizontalAlignment(),
                               text.VerticalAlignment());
         }},
        {"line spacing", [&](bool c) { text.SetLineSpacing(text.LineSpacing() + (c ? 10.0f : 0.0f)); }},
        {"character spacing",
         [&](bool c) { text.SetCharacterSpacing(text.CharacterSpacing() + (c ? 10.0f : 0.0f)); }},
        {"paragraph spacing",
         [&](bool c) { text.SetParagraphSpacing(text.ParagraphSpacing() + (c ? 10.0f : 0.0f)); }},
        {"margins", [&](bool c) { text.SetMargins(text.Margins() + glm::vec4(c ? 4.0f : 0.0f)); }},
        {"language", [&](bool c) { text.SetLanguage(c ? "vi" : text.Language()); }},
        {"group over the groups above",
         [&](bool c) { group.SetIgnoreParentGroups(c != group.IgnoreParentGroups()); }},
        {"mask's picture shown", [&](bool c) { mask.SetShowMaskGraphic(c != mask.ShowMaskGraphic()); }},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.Name);
        // The counters are copied, not referenced, so these numbers stay put while the frames
        // below add to the running totals.
        const auto before = CanvasSystem::Stats();
        test.Set(false);
        UIScreen::Step();
        const auto held = CanvasSystem::Stats();
        EXPECT_EQ(held.GraphicRebuilds, before.GraphicRebuilds);
        EXPECT_EQ(held.BatchBuilds, before.BatchBuilds);
        test.Set(true);
        UIScreen::Step();
        const auto changed = CanvasSystem::Stats();
        // The sum is compared because some changes move only one of the counts: ignoring the
        // parent groups may batch again without rebuilding any graphic.
        EXPECT_GT(changed.GraphicRebuilds + changed.BatchBuilds, held.GraphicRebuilds + held.BatchBuilds);
    }
}

// A book captured alone, or shown by one picture over it: every graphic under the root but the
// kept one and what it holds is culled while the scope lives, and only those are drawn again.
TEST_F(Images, OnlyOneDrawnCullsTheRestOfItsRootAndDrawsOnlyThoseAgain) {
    auto book = CreateUIObject("Book", canvas.Get());
    auto& kept = Make({0, 0}, {100, 100}, book.Get());
    auto& inKept = Make({10, 10}, {20, 20}, &kept.Owner());
    auto& other = Make({200, 0}, {100, 100}, book.Get());
    auto& culledBefore = Make({400, 0}, {100, 100}, book.Get());
    auto& outside = Make({600, 0}, {100, 100});
    // Culled before the scope begins, so the scope must leave it culled at the end and not simply
    // show everything under the root.
    culledBefore.Renderer().SetCull(true);
    // During is the cull state expected while the scope object lives, After the one expected once
    // it has been destroyed.
    struct Expected {
        const Image* Graphic;
        bool During, After;
    };
    const Expected expected[] = {{&kept, false, false},
                                 {&inKept, false, false},
                                 {&other, true, false},
                                 {&culledBefore, true, true},
                                 {&outside, false, false}};
    {
        // The object needs a name: an unnamed temporary would be destroyed at the end of this
        // statement, and the culling would already be lifted when the loop checks it. The closing
        // brace ends it before the second loop.
        OnlyOneDrawn only(*book, kept.Owner());
        for (size_t i = 0; i < std::size(expected); ++i)
            EXPECT_EQ(expected[i].Graphic->Renderer().Cull(), expected[i].During) << "graphic " << i;
    }
    for (size_t i = 0; i < std::size(expected); ++i)
        EXPECT_EQ(expected[i].Graphic->Renderer().Cull(), expected[i].After) << "graphic " << i;
}

TEST_F(Images, StencilMaskClipsItsChildrenToItsShape) {
    // This test reads back drawn pixels, so it needs a graphics context, which the tests on
    // triangles alone do without.
    Engine::Testing::OffscreenContext::Require();
    auto& mask = Make({200, 200}, {300, 300});
    // A corner radius of 32 on a 64 pixel sprite leaves no straight edge, so the shape is a disc.
    // Drawn as a simple image it has a radius of 150 about the point (350, 350).
    mask.SetSprite(Testing::RoundedSprite(64, 32));
    mask.SetType(Image::Type::Simple);
    auto& maskComponent = mask.Owner().AddComponent<Mask>();
    // The child spans 100 to 600 on the screen both ways, well past the mask's 200 to 500, so
    // there are places to test inside the mask's rectangle and beyond it.
    auto& inside = Make({-100, -100}, {500, 500}, &mask.Owner());
    inside.SetColor(Color::Hex(0x7CC47F));
    // Drawn after the mask, not inside it: not clipped.
    auto& after = Make({520, 200}, {100, 100});
    after.SetColor(Color::Hex(0xF29E4C));
    UIScreen::Step();
    auto target = New<RenderTexture>(UIScreen::Width, UIScreen::Height, 24);
    UIScreen::Draw(target, Color::Hex(0x9ED8F0));
    Engine::Testing::OffscreenContext::SavePng(target, "stencil-mask");
    auto centre = UIScreen::Pixel(target, 350, 350);
    EXPECT_GT(centre[1], 180);
    EXPECT_LT(centre[0], 160) << "the child shows inside the disc";
    // From the centre (350, 350) this point is 145 away on each axis, about 205 in all, which is
    // outside the radius of 150. The background's blue is 240 and the child's 127, so a value over
    // 220 means the child is not there.
    auto rectCorner = UIScreen::Pixel(target, 205, 205);
    EXPECT_GT(rectCorner[2], 220) << "outside the disc, inside the rectangle: clipped";
    auto beyond = UIScreen::Pixel(target, 150, 150);
    EXPECT_GT(beyond[2], 220) << "the child's own rectangle beyond the mask: clipped";
    // This point lies within the child's rectangle too, but the later image is drawn last. Its red
    // is 242 and its blue 76, against 158 and 240 for the background.
    auto later = UIScreen::Pixel(target, 570, 250);
    EXPECT_GT(later[0], 220);
    EXPECT_LT(later[2], 120);
    // Hiding the mask's picture keeps its clipping.
    maskComponent.SetShowMaskGraphic(false);
    // The frame has to run before drawing, so that the change to the mask reaches what the canvas
    // draws.
    UIScreen::Step();
    UIScreen::Draw(target, Color::Hex(0x9ED8F0));
    EXPECT_GT(UIScreen::Pixel(target, 350, 350)[1], 180);
    EXPECT_GT(UIScreen::Pixel(target, 205, 205)[2], 220);
}

/// A mask whose children all lie where its picture marks every pixel clips nothing: it is drawn
/// once, as a plain picture, and nothing is marked or taken off. Once a child reaches into its
/// rounded corner, or its picture is given a hole under the child, it clips again.
TEST_F(Images, AMaskMarksTheStencilOnlyWhereItCouldClipWhatItHolds) {
    Engine::Testing::OffscreenContext::Require();
    auto& mask = Make({200, 200}, {300, 300});
    auto sprite = Testing::RoundedSprite(64, 16);
    mask.SetSprite(sprite);
    mask.Owner().AddComponent<Mask>();
    // On the screen the child spans 260 to 440, far enough in from the mask's edges to miss the
    // rounded corners.
    auto& child = Make({60, 60}, {180, 180}, &mask.Owner());
    child.SetColor(Color::Hex(0x7CC47F));
    auto target = New<RenderTexture>(UIScreen::Width, UIScreen::Height, 24);
    struct Drawn {
        int draws = 0, stencilled = 0;
    };
    // Steps a frame, draws the canvas and counts the draw calls. Recording is on only around the
    // draw itself, so graphics work done during the step is not counted.
    auto draw = [&] {
        UIScreen::Step();
        GraphicsDevice::RecordCalls(true);
        UIScreen::Draw(target, Color::Hex(0x9ED8F0));
        GraphicsDevice::RecordCalls(false);
        Drawn drawn;
        for (const auto& call : GraphicsDevice::TakeRecordedCalls())
            if (call.kind == RecordedCall::Kind::Draw) {
                ++drawn.draws;
                // The flag counts as 0 or 1, so this adds up the draws that had the stencil test
                // switched on.
                drawn.stencilled += call.state.stencil.enabled;
            }
        return drawn;
    };
    auto drawn = draw();
    EXPECT_EQ(drawn.draws, 2) << "the mask's picture and the child";
    EXPECT_EQ(drawn.stencilled, 0);
    EXPECT_EQ(UIScreen::Pixel(target, 350, 350), (std::array<uint8_t, 4>{0x7C, 0xC4, 0x7F, 0xFF}));
    EXPECT_EQ(UIScreen::Pixel(target, 202, 202), (std::array<uint8_t, 4>{0x9E, 0xD8, 0xF0, 0xFF}))
        << "the mask's rounded corner";

    // A hole in the mask's picture under the child: the hole is clipped out of the child.
    auto& pixels = static_cast<Texture2D&>(*sprite->GetTexture());
    // Columns and rows 30 to 33 are the middle four of 64, so the hole lies about the centre of
    // the mask, at 200 + 150 = 350 on the screen, where the pixel is read. Apply comes once, after
    // all sixteen pixels are set.
    auto paintHole = [&](Color colour) {
        for (int y = 30; y < 34; ++y)
            for (int x = 30; x < 34; ++x)
                pixels.SetPixel(x, y, colour);
        pixels.Apply(false);
    };
    paintHole(Color::Clear());
    // Only the texture's pixels have changed, with no setter called on the image, the mask or the
    // child, so the choice to clip has to follow the texture's content.
    drawn = draw();
    EXPECT_EQ(drawn.stencilled, 3) << "marked, clipped and taken off again";
    EXPECT_EQ(UIScreen::Pixel(target, 350, 350), (std::array<uint8_t, 4>{0x9E, 0xD8, 0xF0, 0xFF}))
        << "the hole shows what lies beneath";
    paintHole(Color::White());
    // With the hole filled in, the mask goes back to plain drawing, so the choice is not kept from
    // the frame before.
    EXPECT_EQ(draw().stencilled, 0);

    // Into the rounded corner: clipped again.
    Testing::Place(child.Owner(), {0, 0}, {300, 300});
    // The child now fills the mask's whole rectangle, corners included, and without clipping it
    // would show at (202, 202).
    drawn = draw();
    // Three draws in all and three with the stencil: the mask's picture is not drawn a further
    // time without it.
    EXPECT_EQ(drawn.draws, 3);
    EXPECT_EQ(drawn.stencilled, 3);
    EXPECT_EQ(UIScreen::Pixel(target, 202, 202), (std::array<uint8_t, 4>{0x9E, 0xD8, 0xF0, 0xFF}));
}

/// A shown mask marks every pixel its picture draws, however faint; taking it off again must
/// clear those too, or a mask drawn after it lets its own children through where the first
/// mask's faintest pixels were.
TEST_F(Images, AShownMaskIsTakenOffWhereverItMarked) {
    Engine::Testing::OffscreenContext::Require();
    auto& first = Make({100, 100}, {200, 200});
    auto faint = Testing::SolidSprite(Color::White(), 64);
    auto& pixels = static_cast<Texture2D&>(*faint->GetTexture());
    // Gives the middle of the picture the smallest alpha above zero that a byte can hold. Pixels
    // 24 to 39 of 64, at 200 / 64 = 3.125 units each, cover 175 to 225 on the screen, around the
    // point (200, 200) read below.
    for (int y = 24; y < 40; ++y)
        for (int x = 24; x < 40; ++x)
            pixels.SetPixel(x, y, Color(1, 1, 1, 1.0f / 255));
    pixels.Apply(false);
    first.SetSprite(faint);
    first.Owner().AddComponent<Mask>();
    Make({50, 50}, {100, 100}, &first.Owner()).SetColor(Color::Hex(0x7CC47F));
    // A second mask beside it, whose child spreads over the whole screen.
    auto& second = Make({500, 100}, {200, 200});
    second.SetSprite(Testing::SolidSprite(Color::White(), 64));
    second.Owner().AddComponent<Mask>();
    // Relative to its mask at (500, 100) the child starts at the screen's origin and runs to
    // (1200, 700), so it lies over the first mask as well. Any mark left there would let its
    // orange through.
    Make({-500, -100}, {1200, 700}, &second.Owner()).SetColor(Color::Hex(0xF29E4C));
    UIScreen::Step();
    auto target = New<RenderTexture>(UIScreen::Width, UIScreen::Height, 24);
    UIScreen::Draw(target, Color::Hex(0x9ED8F0));
    // A point inside the second mask, which shows that its child is drawn at all; the check on the
    // first mask would mean little otherwise.
    EXPECT_EQ(UIScreen::Pixel(target, 600, 200), (std::array<uint8_t, 4>{0xF2, 0x9E, 0x4C, 0xFF}));
    EXPECT_EQ(UIScreen::Pixel(target, 200, 200), (std::array<uint8_t, 4>{0x7C, 0xC4, 0x7F, 0xFF}))
        << "the first mask's faint middle shows its own child, not the second mask's";
    // A point between the masks, which end at x 300 and start at x 500. The second child covers it
    // but is clipped, so the background stays.
    EXPECT_EQ(UIScreen::Pixel(target, 400, 200), (std::array<uint8_t, 4>{0x9E, 0xD8, 0xF0, 0xFF}));
}

} // namespace
} // namespace Engine::UI
