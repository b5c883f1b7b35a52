#include "ui/StickerPage.h"
#include "UITestScene.h"

#include "engine/render/GraphicsDevice.h"
#include "engine/ui/UIText.h"

namespace Engine::UI {
namespace {

using Testing::StickerPage;
using Testing::UIScreen;

/// The 500-element screen: laid out once, then left alone while nothing changes, and drawn
/// in few calls; a change of one text rebuilds that text and nothing else.
TEST(StickerPageScreen, FiveHundredElementsDrawInFewCallsAndStayLaidOut) {
    Engine::Testing::OffscreenContext::Require();
    StickerPage page;
    ASSERT_EQ(page.Images, 260);
    ASSERT_EQ(page.Texts, 250);
    UIScreen::Step();
    auto target = New<RenderTexture>(StickerPage::Width, StickerPage::Height, 24);
    int drawCalls = UIScreen::Draw(target, Color::Hex(0x9ED8F0));
    Engine::Testing::OffscreenContext::SavePng(target, "sticker-page");
    EXPECT_LE(drawCalls, 20);
    EXPECT_GE(drawCalls, 2);

    auto settled = CanvasSystem::Stats();
    for (int i = 0; i < 10; ++i) {
        UIScreen::Step();
        UIScreen::Draw(target, Color::Hex(0x9ED8F0));
    }
    auto still = CanvasSystem::Stats();
    EXPECT_EQ(still.LayoutRebuilds, settled.LayoutRebuilds);
    EXPECT_EQ(still.GraphicRebuilds, settled.GraphicRebuilds);
    EXPECT_EQ(still.BatchBuilds, settled.BatchBuilds);

    page.Names[7]->SetText("kite");
    UIScreen::Step();
    auto changed = CanvasSystem::Stats();
    EXPECT_EQ(changed.GraphicRebuilds, still.GraphicRebuilds + 1);
    EXPECT_EQ(changed.BatchBuilds, still.BatchBuilds + 1);

    // Every name is inside its cell: text is never clipped by its own rectangle.
    for (auto* name : page.Names)
        EXPECT_FALSE(name->IsTextOverflowing()) << name->GetText();
    SceneManager::Reset();
}

} // namespace
} // namespace Engine::UI
