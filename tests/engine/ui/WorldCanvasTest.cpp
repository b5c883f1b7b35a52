#include "UITestScene.h"

#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputModule.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UIText.h"
#include "engine/ui/WorldText.h"

#include "engine/text/GlyphAtlas.h"

namespace Engine::UI {
namespace {

using Testing::UIScreen;

class WorldCanvas : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Testing::OffscreenContext::Require();
        target = New<RenderTexture>(640, 480, 24);
        cameraObject = SceneObject::Create("Camera");
        camera = &cameraObject->AddComponent<Camera>();
        camera->SetTargetTexture(target);
        camera->SetClearFlags(CameraClearFlags::SolidColor);
        camera->SetBackgroundColor(Color::Hex(0x9ED8F0));
        camera->SetFieldOfView(60);
    }
    void TearDown() override { SceneManager::Reset(); }

    int InkBetween(glm::ivec2 min, glm::ivec2 max) {
        auto pixels = RenderTarget::ReadPixels(target, min.x, min.y, max.x - min.x, max.y - min.y);
        int ink = 0;
        for (size_t i = 0; i < pixels.size(); i += 4)
            ink += pixels[i] < 120 && pixels[i + 2] < 160 ? 1 : 0;
        return ink;
    }

    /// A camera canvas 10 units before the camera, with a red square in its lower left corner.
    Ref<SceneObject> CameraCanvasWithCorner() {
        auto canvasObject = CreateScreenCanvas("Hud", {640, 480});
        auto& canvas = *canvasObject->GetComponent<Canvas>();
        canvas.SetRenderMode(RenderMode::ScreenSpaceCamera);
        canvas.SetWorldCamera(camera);
        canvas.PlaneDistance = 10;
        auto corner = CreateUIObject("Corner", canvasObject.Get());
        Testing::Place(*corner, {0, 0}, {64, 64});
        corner->AddComponent<Image>().SetColor(Color::Hex(0xE85D75));
        return canvasObject;
    }

    /// A world canvas of 12 x 10 m, 5 m before the camera: wider and taller than its view.
    static Ref<SceneObject> WorldBoard(const char* name) {
        auto boardObject = CreateUIObject(name);
        boardObject->AddComponent<Canvas>().SetRenderMode(RenderMode::WorldSpace);
        auto& board = RectOf(*boardObject);
        board.SetSizeDelta({1200, 1000});
        board.SetLocalScale(glm::vec3(0.01f));
        board.SetLocalPosition({0, 0, 5});
        return boardObject;
    }

    /// A world board with a tint over all of it and a rounded panel over the tint, drawn by the
    /// camera over whatever its target holds: panels over a view that changes.
    Ref<SceneObject> TintedPanelOverTheView() {
        auto stackObject = WorldBoard("Stack");
        auto dim = CreateUIObject("Dim", stackObject.Get());
        RectOf(*dim).Stretch();
        dim->AddComponent<Image>().SetColor(Color(0, 0, 0, 0.4f));
        auto panel = CreateUIObject("Panel", stackObject.Get());
        Testing::Place(*panel, {200, 150}, {800, 700});
        auto& panelImage = panel->AddComponent<Image>();
        panelImage.SetSprite(Testing::RoundedSprite(64, 24, Color(1, 0.96f, 0.85f, 0.8f)));
        panelImage.SetType(Image::Type::Sliced);
        camera->SetClearFlags(CameraClearFlags::Depth);
        return stackObject;
    }

    Ref<RenderTexture> target;
    Ref<SceneObject> cameraObject;
    Camera* camera = nullptr;
};

TEST_F(WorldCanvas, StandsInTheWorldDrawnAndTappedThroughItsCamera) {
    auto canvasObject = CreateUIObject("Sign");
    auto& canvas = canvasObject->AddComponent<Canvas>();
    canvas.SetRenderMode(RenderMode::WorldSpace);
    canvas.SetWorldCamera(camera);
    canvasObject->AddComponent<GraphicRaycaster>();
    auto& rect = RectOf(*canvasObject);
    rect.SetSizeDelta({400, 300});
    rect.SetLocalPosition({0, 0, 5});
    rect.SetLocalScale(glm::vec3(0.01f));
    auto board = CreateUIObject("Board", canvasObject.Get());
    RectOf(*board).Stretch();
    auto& image = board->AddComponent<Image>();
    image.SetSprite(Testing::RoundedSprite());
    image.SetType(Image::Type::Sliced);
    image.SetColor(Color::Hex(0xFFF4D6));
    int clicks = 0;
    board->AddComponent<Button>().OnClick.Add([&clicks] { ++clicks; });
    auto label = CreateUIObject("Label", board.Get());
    RectOf(*label).Stretch();
    auto& text = label->AddComponent<UIText>();
    text.SetText("Welcome!");
    text.SetFontSize(80);
    text.SetColor(Color::Hex(0x3A2A5C));
    text.SetAlignment(Text::HorizontalAlignment::Center, Text::VerticalAlignment::Middle);

    auto words = SceneObject::Create("Words");
    words->GetTransform().SetLocalPosition({0, -1.9f, 5});
    auto& world = words->AddComponent<WorldText>();
    world.SetText("Hello");
    world.SetFontSize(0.6f);
    world.SetSize({4, 1});
    world.SetAlignment(Text::HorizontalAlignment::Center, Text::VerticalAlignment::Middle);
    world.SetColor(Color::Hex(0x3A2A5C));

    UIScreen::Step(1.0f / 60, 640, 480);
    camera->Render();
    Engine::Testing::OffscreenContext::SavePng(target, "world-canvas");
    auto middle = UIScreen::Pixel(target, 320, 240 + 60);
    EXPECT_GT(middle[0], 240) << "the board, cream, fills the middle";
    EXPECT_GT(InkBetween({220, 210}, {420, 270}), 200) << "the board's text";
    EXPECT_GT(InkBetween({220, 30}, {420, 120}), 100) << "the world text below it";

    // A pointer ray through the camera finds the board, on its canvas in the world.
    PointerEventData data;
    auto system = CreateUIObject("EventSystem");
    system->AddComponent<EventSystem>();
    UIScreen::Step(1.0f / 60, 640, 480);
    data.Position = {320, 300};
    auto hits = EventSystem::Current()->RaycastAll(data);
    ASSERT_FALSE(hits.empty());
    // The label on top is hit; the board above it takes the click.
    EXPECT_EQ(hits.front().Object.Get(), label.Get());
    EXPECT_EQ(ExecuteEvents::GetEventHandler<IPointerClickHandler>(hits.front().Object.Get()), board.Get());
    data.Position = {20, 20};
    EXPECT_TRUE(EventSystem::Current()->RaycastAll(data).empty());
}

TEST_F(WorldCanvas, WorldTextRightBeforeTheCameraKeepsItsLettersAndTextBehindItIsNotLaidOut) {
    auto words = SceneObject::Create("Words");
    auto& world = words->AddComponent<WorldText>();
    world.SetText("Hello");
    world.SetFontSize(2.0f);
    world.SetSize({8, 3});
    world.SetAlignment(Text::HorizontalAlignment::Center, Text::VerticalAlignment::Middle);
    world.SetColor(Color::Hex(0x3A2A5C));

    // Behind the camera: nothing is rasterised for it.
    words->GetTransform().SetLocalPosition({0, 0, -2});
    size_t glyphs = Text::GlyphAtlas::Shared().GlyphCount();
    UIScreen::Step(1.0f / 60, 640, 480);
    camera->Render();
    EXPECT_EQ(Text::GlyphAtlas::Shared().GlyphCount(), glyphs);

    // Just past the near plane each letter would be thousands of pixels tall; it is rasterised
    // smaller and scaled up, so it still fits the atlas and is drawn.
    words->GetTransform().SetLocalPosition({0, 0, 0.35f});
    UIScreen::Step(1.0f / 60, 640, 480);
    camera->Render();
    const auto& info = world.TextInfo();
    ASSERT_EQ(info.Quads.size(), 5u) << "every letter has its quad";
    for (const auto& quad : info.Quads)
        EXPECT_LE((quad.UvMax.y - quad.UvMin.y) * Text::GlyphAtlas::PageSize, 300.0f);
    EXPECT_GT(InkBetween({0, 0}, {640, 480}), 1000) << "the letters fill the view";
}

TEST_F(WorldCanvas, CameraCanvasFillsTheViewAtItsPlaneDistance) {
    auto canvasObject = CameraCanvasWithCorner();
    UIScreen::Step(1.0f / 60, 640, 480);
    camera->Render();
    Engine::Testing::OffscreenContext::SavePng(target, "camera-canvas");
    // The canvas covers the view exactly: the corner square sits in the view's corner.
    auto inside = UIScreen::Pixel(target, 30, 30);
    EXPECT_GT(inside[0], 200);
    EXPECT_LT(inside[1], 130);
    auto outside = UIScreen::Pixel(target, 80, 80);
    EXPECT_GT(outside[2], 200);
    EXPECT_NEAR(RectOf(*canvasObject).Position().z, 10, 1e-3);
}

/// A camera canvas placed again each frame before a still camera stays as it was batched; a
/// change of a colour, or of the camera it stands before, still shows.
TEST_F(WorldCanvas, CameraCanvasBatchesAgainOnlyWhenWhatItShowsChanges) {
    cameraObject->GetTransform().SetLocalRotation(glm::angleAxis(0.3f, glm::normalize(glm::vec3(1, 2, 0))));
    auto canvasObject = CameraCanvasWithCorner();
    auto& canvas = *canvasObject->GetComponent<Canvas>();
    auto& image = *canvasObject->Find("Corner")->GetComponent<Image>();
    UIScreen::Step(1.0f / 60, 640, 480);
    UIScreen::Step(1.0f / 60, 640, 480);

    const uint64_t settled = canvas.BatchBuilds();
    for (int i = 0; i < 5; ++i)
        UIScreen::Step(1.0f / 60, 640, 480);
    EXPECT_EQ(canvas.BatchBuilds(), settled);

    image.SetColor(Color::Hex(0x3A7BD5));
    UIScreen::Step(1.0f / 60, 640, 480);
    EXPECT_EQ(canvas.BatchBuilds(), settled + 1);
    camera->Render();
    auto inside = UIScreen::Pixel(target, 30, 30);
    EXPECT_LT(inside[0], 120);
    EXPECT_GT(inside[2], 180);

    glm::vec3 before = RectOf(*canvasObject).Position();
    cameraObject->GetTransform().SetLocalPosition({0, 0, 5});
    UIScreen::Step(1.0f / 60, 640, 480);
    EXPECT_EQ(canvas.BatchBuilds(), settled + 2);
    EXPECT_NE(RectOf(*canvasObject).Position(), before);
}

/// A plain colour drawn first over the whole view (a game's table) is cleared instead, in the
/// same pixels, whether the camera clears its colour, only its depth or nothing, and what lies
/// over it still draws. It draws where it leaves an edge of the view bare, is faded or is a
/// picture.
TEST_F(WorldCanvas, APlainBackdropOverTheWholeViewIsTheCamerasClear) {
    auto tableObject = CreateUIObject("Table");
    auto& table = tableObject->AddComponent<Canvas>();
    table.SetRenderMode(RenderMode::WorldSpace);
    auto& rect = RectOf(*tableObject);
    rect.SetSizeDelta({1200, 1000});
    rect.SetLocalScale(glm::vec3(0.01f));
    auto backdropObject = CreateUIObject("Backdrop", tableObject.Get());
    RectOf(*backdropObject).Stretch();
    auto& backdrop = backdropObject->AddComponent<Image>();
    auto card = CreateUIObject("Card", tableObject.Get());
    Testing::Place(*card, {500, 400}, {200, 200});
    card->AddComponent<Image>().SetColor(Color::Hex(0xE85D75));
    const std::array<uint8_t, 4> mint{0x7F, 0xD1, 0xB9, 0xFF}, sky{0x9E, 0xD8, 0xF0, 0xFF};

    struct Case {
        const char* What;
        float X;
        Color Colour;
        bool Picture;
        CameraClearFlags Clear;
        bool Folded;
    } cases[] = {
        {"over the whole view", 0, Color::Hex(0x7FD1B9), false, CameraClearFlags::SolidColor, true},
        {"its left edge in the view", 3, Color::Hex(0x7FD1B9), false, CameraClearFlags::SolidColor, false},
        {"faded", 0, Color(0.5f, 0.82f, 0.73f, 0.9f), false, CameraClearFlags::SolidColor, false},
        {"a picture", 0, Color::White(), true, CameraClearFlags::SolidColor, false},
        {"the camera clearing depth only", 0, Color::Hex(0x7FD1B9), false, CameraClearFlags::Depth, true},
        {"the camera clearing nothing", 0, Color::Hex(0x7FD1B9), false, CameraClearFlags::Nothing, true},
    };
    auto solid = Testing::SolidSprite(Color::Hex(0x7FD1B9));
    // Steps the screen and draws the camera once: the triangles its draws sent.
    auto trianglesDrawn = [&] {
        UIScreen::Step(1.0f / 60, 640, 480);
        GraphicsDevice::RecordCalls(true);
        camera->Render();
        GraphicsDevice::RecordCalls(false);
        int64_t triangles = 0;
        for (const auto& call : GraphicsDevice::TakeRecordedCalls())
            triangles += call.kind == RecordedCall::Kind::Draw ? call.triangles : 0;
        return triangles;
    };
    float nudge = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        rect.SetLocalPosition({c.X, 0, 5});
        // Each frame draws the card somewhere new, so that none is copied from a kept picture.
        Testing::Place(*card, {500 + (nudge += 2), 400}, {200, 200});
        backdrop.SetColor(c.Colour);
        backdrop.SetSprite(c.Picture ? solid : nullptr);
        Graphics::ClearRenderTarget(target, true, true, Color::Black());
        camera->SetClearFlags(c.Clear);
        EXPECT_EQ(trianglesDrawn(), c.Folded ? 2 : 4)
            << "the card, and the backdrop where it is not the clear";
        if (c.X == 0)
            EXPECT_EQ(UIScreen::Pixel(target, 320, 240), (std::array<uint8_t, 4>{0xE8, 0x5D, 0x75, 0xFF}))
                << "the card";
        if (c.Colour == Color::Hex(0x7FD1B9))
            EXPECT_EQ(UIScreen::Pixel(target, 600, 20), mint) << "the backdrop";
        if (c.X > 0)
            EXPECT_EQ(UIScreen::Pixel(target, 20, 20), sky) << "the bare edge";
    }

    // A backdrop the size of the view, on a canvas before the camera (a 2D screen's), reaches the
    // view's very edges: it is cleared too, and the corner square drawn over it still shows.
    tableObject->SetActive(false);
    auto hud = CameraCanvasWithCorner();
    auto whole = CreateUIObject("Whole", hud.Get());
    whole->SetAsFirstSibling();
    RectOf(*whole).Stretch();
    whole->AddComponent<Image>().SetColor(Color::Hex(0x7FD1B9));
    camera->SetClearFlags(CameraClearFlags::Depth);
    EXPECT_EQ(trianglesDrawn(), 2) << "the corner alone";
    EXPECT_EQ(UIScreen::Pixel(target, 639, 479), mint);
    EXPECT_EQ(UIScreen::Pixel(target, 0, 479), mint);
    EXPECT_EQ(UIScreen::Pixel(target, 30, 30), (std::array<uint8_t, 4>{0xE8, 0x5D, 0x75, 0xFF}))
        << "the corner";
}

/// A game's board over a plain table (a panel, a masked picture that the mask clips, a card)
/// drawn the same frame after frame is drawn into a picture once and copied from it after: the
/// same pixels as drawn afresh, and drawn afresh, from the first thing that changed, as soon as
/// anything it draws from changes: a colour, a picture's pixels, where the camera stands. What
/// shows a render target, whose pixels change unseen, is never kept.
TEST_F(WorldCanvas, ABoardDrawnTheSameFrameAfterFrameIsCopiedFromAPictureOfIt) {
    auto boardObject = WorldBoard("Board");
    auto table = CreateUIObject("Table", boardObject.Get());
    RectOf(*table).Stretch();
    table->AddComponent<Image>().SetColor(Color::Hex(0x7FD1B9));
    auto panel = CreateUIObject("Panel", boardObject.Get());
    Testing::Place(*panel, {200, 150}, {800, 700});
    auto& panelImage = panel->AddComponent<Image>();
    panelImage.SetSprite(Testing::RoundedSprite(64, 24, Color(1, 0.96f, 0.85f, 0.8f)));
    panelImage.SetType(Image::Type::Sliced);
    auto maskObject = CreateUIObject("Mask", boardObject.Get());
    Testing::Place(*maskObject, {300, 250}, {300, 300});
    maskObject->AddComponent<Image>().SetSprite(Testing::RoundedSprite(64, 30));
    maskObject->AddComponent<Mask>().SetShowMaskGraphic(true);
    auto hidden = CreateUIObject("Hidden", maskObject.Get());
    Testing::Place(*hidden, {-50, -50}, {250, 250}); // past the mask's lower left: clipped
    auto pixelsOfHidden = Testing::SolidSprite(Color::Hex(0x3050A0));
    hidden->AddComponent<Image>().SetSprite(pixelsOfHidden);
    auto card = CreateUIObject("Card", boardObject.Get());
    Testing::Place(*card, {700, 300}, {150, 200});
    auto& cardImage = card->AddComponent<Image>();
    cardImage.SetColor(Color::Hex(0xE85D75));
    auto partner = CreateUIObject("Partner", boardObject.Get());
    Testing::Place(*partner, {700, 600}, {150, 200});
    partner->AddComponent<Image>().SetColor(Color::Hex(0xF2C14E));

    struct Frame {
        int Draws = 0, Copies = 0, IntoPicture = 0;
        int64_t Triangles = 0; ///< drawn into the target
    };
    auto frame = [&] {
        UIScreen::Step(1.0f / 60, 640, 480);
        GraphicsDevice::RecordCalls(true);
        camera->Render();
        GraphicsDevice::RecordCalls(false);
        Frame f;
        // Draws into the target itself; those into the picture do not count.
        for (const auto& call : GraphicsDevice::TakeRecordedCalls()) {
            const bool draw = call.kind == RecordedCall::Kind::Draw;
            f.Draws += draw && call.framebuffer == target->ResolvedFramebuffer();
            f.Triangles += draw && call.framebuffer == target->ResolvedFramebuffer() ? call.triangles : 0;
            f.IntoPicture += draw && call.framebuffer != target->ResolvedFramebuffer();
            f.Copies += call.kind == RecordedCall::Kind::Copy;
        }
        return f;
    };
    // The same view drawn afresh by a camera of its own, into a target of its own.
    auto afresh = [&] {
        auto other = New<RenderTexture>(640, 480, 24);
        auto otherObject = SceneObject::Create("Fresh");
        auto& fresh = otherObject->AddComponent<Camera>();
        fresh.SetTargetTexture(other);
        fresh.SetClearFlags(CameraClearFlags::SolidColor);
        fresh.SetFieldOfView(60);
        fresh.Owner().GetTransform().SetPosition(cameraObject->GetTransform().Position());
        fresh.Render();
        auto pixels = RenderTarget::ReadPixels(other, 0, 0, 640, 480);
        SceneObject::Destroy(*otherObject);
        return pixels;
    };
    auto shown = [&] { return RenderTarget::ReadPixels(target, 0, 0, 640, 480); };
    auto sameAsAfresh = [&](const char* what) {
        SCOPED_TRACE(what);
        auto now = shown(), fresh = afresh();
        ASSERT_EQ(now.size(), fresh.size());
        size_t apart = 0;
        for (size_t i = 0; i < now.size(); ++i)
            apart += now[i] != fresh[i];
        EXPECT_EQ(apart, 0u) << "bytes apart from the view drawn afresh";
    };

    // Frames until one is copied whole from the picture: what changed goes into it a fraction
    // of a second after it last changed.
    // The frame that last drew into the picture is left in `drawnIn`.
    Frame drawnIn;
    auto settle = [&] {
        for (int n = 0; n < 20; ++n) {
            Frame f = frame();
            if (f.IntoPicture > 0)
                drawnIn = f;
            if (f.Copies > 0 && f.Draws == 0)
                return n;
        }
        return -1;
    };
    Frame first = frame();
    EXPECT_GT(first.Draws, 0);
    EXPECT_EQ(first.Copies, 0) << "nothing is kept from a frame not yet drawn again";
    sameAsAfresh("the first frame");
    EXPECT_GT(settle(), 0) << "kept once it has stayed the same";
    const int whole = drawnIn.IntoPicture;
    sameAsAfresh("the first frame copied whole");
    Frame kept = frame();
    EXPECT_EQ(kept.Draws, 0) << "the whole board from the picture";
    EXPECT_EQ(kept.Copies, 1);
    sameAsAfresh("a frame copied from the picture");

    // A card that changes under nothing is drawn over the copy, and the picture drawn again only
    // where it lies: the table and the panel under it, without the mask or the other card.
    cardImage.SetColor(Color::Hex(0x9B5DE5));
    Frame changing = frame();
    EXPECT_EQ(changing.Triangles, 2) << "the card alone";
    EXPECT_EQ(changing.Copies, 1);
    EXPECT_GT(changing.IntoPicture, 0) << "the old card taken out of the picture";
    EXPECT_LT(changing.IntoPicture, whole);
    sameAsAfresh("a card changing over the copy");
    EXPECT_GT(settle(), 0);
    EXPECT_LT(drawnIn.IntoPicture, whole) << "the card's block alone drawn into the picture";
    sameAsAfresh("the changed card kept");
    // Moved over its partner, which is kept and drawn after it: everything from it is drawn.
    Testing::Place(*card, {700, 500}, {150, 200});
    EXPECT_EQ(frame().Triangles, 4) << "the card and its partner over it";
    sameAsAfresh("a card moved under a kept one");
    EXPECT_GT(settle(), 0);
    sameAsAfresh("the moved card kept");
    Testing::Place(*card, {700, 300}, {150, 200});
    settle();
    // A piece taken away from between kept ones is taken out of the picture.
    partner->SetActive(false);
    card->SetActive(false);
    EXPECT_EQ(frame().Draws, 0) << "nothing of the board changing is drawn";
    sameAsAfresh("two cards gone");
    card->SetActive(true);
    partner->SetActive(true);
    settle();
    sameAsAfresh("the cards back");

    // Each change is drawn at once, and then kept again.
    struct Change {
        const char* What;
        std::function<void()> Make;
    } changes[] = {
        {"the card's colour", [&] { cardImage.SetColor(Color::Hex(0x2E86AB)); }},
        {"the hidden picture's pixels",
         [&] {
             auto* texture = static_cast<Texture2D*>(pixelsOfHidden->GetTexture().Get());
             for (int y = 0; y < texture->Height(); ++y)
                 for (int x = 0; x < texture->Width(); ++x)
                     texture->SetPixel(x, y, Color::Hex(0xF2C14E));
             texture->Apply(false);
         }},
        {"the camera moved", [&] { cameraObject->GetTransform().SetPosition({0.4f, 0.2f, 0}); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.What);
        change.Make();
        EXPECT_GT(frame().Draws, 0);
        sameAsAfresh("drawn as it changed");
        settle();
        EXPECT_EQ(frame().Draws, 0) << "kept again";
        sameAsAfresh("kept again");
    }

    // A picture of a render target is drawn every frame, and what lies over it too.
    auto screen = New<RenderTexture>(64, 64, 0);
    Graphics::ClearRenderTarget(screen, true, false, Color::Hex(0x222222));
    auto live = CreateUIObject("Live", boardObject.Get());
    live->SetAsFirstSibling();
    Testing::Place(*live, {450, 450}, {100, 100});
    live->AddComponent<RawImage>().SetTexture(screen);
    live->SetSiblingIndex(1); // just over the table
    EXPECT_EQ(settle(), -1) << "never copied whole";
    EXPECT_GT(frame().Draws, 3) << "the live picture and all over it";
    Graphics::ClearRenderTarget(screen, true, false, Color::Hex(0xDDDDDD));
    frame();
    sameAsAfresh("the live picture's new pixels");
}

/// Panels laid over a moving view come with no loading screen over them (the progress report
/// over the village): a frame prepared before leaves the first frame that lays them nothing to
/// make, neither the program that lays the picture nor the rasteriser's code for it.
TEST_F(WorldCanvas, PanelsFirstLaidOverAChangingViewAfterAPreparedFrameMakeNothing) {
    auto stackObject = TintedPanelOverTheView();
    int shade = 0;
    auto draw = [&](bool preparing) {
        ++shade;
        UIScreen::Step(1.0f / 60, 640, 480);
        Graphics::ClearRenderTarget(target, true, true, Color::Hex(shade % 2 ? 0x7FD1B9 : 0xF2C14E));
        GraphicsDevice::SetPreparing(preparing);
        GraphicsDevice::RecordCalls(true);
        camera->Render();
        GraphicsDevice::RecordCalls(false);
        GraphicsDevice::SetPreparing(false);
        int laid = 0;
        for (const auto& call : GraphicsDevice::TakeRecordedCalls())
            laid += call.kind == RecordedCall::Kind::Draw && call.what.find("blit of") != std::string::npos;
        return laid;
    };

    draw(true);
    for (int n = 0; n < 20; ++n) {
        const DeviceWork start = GraphicsDevice::Work();
        if (draw(false) == 0)
            continue;
        const DeviceWork made = GraphicsDevice::Work().Since(start);
        EXPECT_EQ(made.programsLinked, 0) << "the laying program was linked in the prepared frame";
        EXPECT_EQ(made.statesFirstDrawn, 0) << "and its state drawn";
        return;
    }
    ADD_FAILURE() << "the panels were never laid from a picture";
}

/// Panels over a view that changes every frame (a grown-up's question over the moving village):
/// their layers, once they stay the same, are drawn over clear into a picture, and that picture
/// is laid over the view in one draw, to within a step of rounding of each layer drawn over it.
/// A layer that changes is drawn over it on its own; one that adds its light is never kept.
TEST_F(WorldCanvas, PanelsOverAChangingViewAreLaidOverItFromAPictureOfTheirLayers) {
    auto stackObject = TintedPanelOverTheView();
    auto question = CreateUIObject("Question", stackObject.Get());
    Testing::Place(*question, {300, 300}, {250, 200});
    auto& questionImage = question->AddComponent<Image>();
    questionImage.SetColor(Color::Hex(0xE85D75).WithAlpha(0.9f));
    auto answer = CreateUIObject("Answer", stackObject.Get());
    Testing::Place(*answer, {650, 300}, {250, 200});
    answer->AddComponent<Image>().SetColor(Color::Hex(0x2E86AB));
    camera->SetClearFlags(CameraClearFlags::Depth);

    // What lies under the panels is new every frame.
    int shade = 0;
    auto view = [&] { return Color::Hex(shade % 2 ? 0x7FD1B9 : 0xF2C14E); };
    struct Frame {
        int Draws = 0, Laid = 0;
        int64_t Triangles = 0;
    };
    auto frame = [&] {
        ++shade;
        UIScreen::Step(1.0f / 60, 640, 480);
        Graphics::ClearRenderTarget(target, true, true, view());
        GraphicsDevice::RecordCalls(true);
        camera->Render();
        GraphicsDevice::RecordCalls(false);
        Frame f;
        for (const auto& call : GraphicsDevice::TakeRecordedCalls())
            if (call.kind == RecordedCall::Kind::Draw && call.framebuffer == target->ResolvedFramebuffer()) {
                ++f.Draws;
                f.Laid += call.what.find("blit of") != std::string::npos;
                f.Triangles += call.triangles;
            }
        return f;
    };
    // The same view drawn afresh by a camera of its own over the same pixels.
    auto sameAsAfresh = [&](const char* what) {
        SCOPED_TRACE(what);
        auto other = New<RenderTexture>(640, 480, 24);
        Graphics::ClearRenderTarget(other, true, true, view());
        auto otherObject = SceneObject::Create("Fresh");
        auto& fresh = otherObject->AddComponent<Camera>();
        fresh.SetTargetTexture(other);
        fresh.SetClearFlags(CameraClearFlags::Depth);
        fresh.SetFieldOfView(60);
        fresh.Render();
        auto expected = RenderTarget::ReadPixels(other, 0, 0, 640, 480);
        SceneObject::Destroy(*otherObject);
        auto shown = RenderTarget::ReadPixels(target, 0, 0, 640, 480);
        ASSERT_EQ(shown.size(), expected.size());
        int apart = 0;
        for (size_t i = 0; i < shown.size(); i += 4)
            for (size_t c = 0; c < 3; ++c)
                apart = std::max(apart, std::abs(int(shown[i + c]) - int(expected[i + c])));
        EXPECT_LE(apart, 2) << "the most a colour is apart from the view drawn afresh";
    };
    auto settle = [&] {
        for (int n = 0; n < 20; ++n)
            if (Frame f = frame(); f.Laid == 1 && f.Draws == 1)
                return n;
        return -1;
    };

    EXPECT_EQ(frame().Laid, 0) << "nothing is kept from a frame not yet drawn again";
    sameAsAfresh("the first frame");
    EXPECT_GT(settle(), 0) << "laid from the picture once the layers stay the same";
    sameAsAfresh("laid from the picture");
    EXPECT_EQ(frame().Draws, 1);
    sameAsAfresh("laid over a new view");

    questionImage.SetColor(Color::Hex(0x9B5DE5).WithAlpha(0.7f));
    Frame changing = frame();
    EXPECT_EQ(changing.Laid, 1);
    EXPECT_EQ(changing.Draws, 2) << "the picture and the changed layer over it";
    sameAsAfresh("a layer changing over the picture");
    EXPECT_GT(settle(), 0);
    sameAsAfresh("the changed layer kept");

    // A word on the panel stays kept while other words bring new letters to its glyph page:
    // they fill clear pixels that the word's letters do not sample.
    auto word = CreateUIObject("Word", stackObject.Get());
    Testing::Place(*word, {300, 600}, {600, 150});
    auto& wordText = word->AddComponent<UIText>();
    wordText.SetText("Hello");
    wordText.SetFontSize(83);
    wordText.SetColor(Color::Hex(0x3A2A5C));
    EXPECT_GT(settle(), 0);
    auto more = CreateUIObject("More", stackObject.Get());
    Testing::Place(*more, {300, 200}, {600, 100});
    auto& moreText = more->AddComponent<UIText>();
    moreText.SetText("jumpy fox");
    moreText.SetFontSize(83);
    Frame newLetters = frame();
    EXPECT_EQ(newLetters.Laid, 1);
    EXPECT_EQ(newLetters.Triangles, 2 + 2 * 8) << "the picture and the eight letters of the new words";
    sameAsAfresh("new letters beside a kept word");
    EXPECT_GT(settle(), 0);
    sameAsAfresh("both words kept");

    // Light added is not a layer over clear: it and all after it are drawn every frame.
    auto glow = CreateUIObject("Glow", stackObject.Get());
    glow->SetSiblingIndex(2); // over the panel, under the question and the answer
    Testing::Place(*glow, {600, 500}, {200, 200});
    auto& glowImage = glow->AddComponent<Image>();
    glowImage.SetMaterial(New<Material>("Wrenfold/Additive"));
    glowImage.SetColor(Color(0.3f, 0.2f, 0.1f, 1));
    EXPECT_EQ(settle(), -1) << "never laid whole";
    EXPECT_GE(frame().Draws, 3) << "the light and the layers over it";
    sameAsAfresh("light added over the panel");
}

/// The scale factor the scaler sets, for the match modes and sizes the screens use.
TEST(CanvasScaling, ScaleFollowsTheScreenAsTheMatchModeSays) {
    struct Case {
        ScreenMatchMode Mode;
        float Match;
        glm::vec2 Screen;
        float Expected;
    } cases[] = {{ScreenMatchMode::MatchWidthOrHeight, 1, {2048, 1536}, 1536 / 784.0f},
                 {ScreenMatchMode::MatchWidthOrHeight, 0, {2304, 1000}, 2},
                 {ScreenMatchMode::MatchWidthOrHeight, 0.5f, {2304, 784}, std::sqrt(2.0f)},
                 {ScreenMatchMode::MatchWidthOrHeight, 7, {1152, 1568}, 2},
                 {ScreenMatchMode::Expand, 0, {1152, 784}, 1},
                 {ScreenMatchMode::Shrink, 0, {1152, 784}, 1},
                 {ScreenMatchMode::Expand, 0, {2304, 1000}, 1000 / 784.0f},
                 {ScreenMatchMode::Shrink, 0, {2304, 1000}, 2}};
    for (const auto& c : cases) {
        auto object = CreateUIObject("Canvas");
        auto& canvas = object->AddComponent<Canvas>();
        auto& scaler = object->AddComponent<CanvasScaler>();
        scaler.UiScaleMode = ScaleMode::ScaleWithScreenSize;
        scaler.ReferenceResolution = {1152, 784};
        scaler.MatchMode = c.Mode;
        scaler.MatchWidthOrHeight = c.Match;
        scaler.Apply(c.Screen.x, c.Screen.y);
        EXPECT_NEAR(canvas.ScaleFactor(), c.Expected, 1e-4) << int(c.Mode) << " " << c.Match;
        // The canvas then covers the screen in canvas units.
        canvas.FitScreen(c.Screen.x, c.Screen.y);
        EXPECT_NEAR(RectOf(*object).Size().x * canvas.ScaleFactor(), c.Screen.x, 0.01f);
        SceneManager::Reset();
    }
}

} // namespace
} // namespace Engine::UI
