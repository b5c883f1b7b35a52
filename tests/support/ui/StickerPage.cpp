/*
 * Builds a fixed page of UI objects in one constructor, leaving the canvas, the label pointers and
 * the running counts in the struct's fields. Sprites are created once up front and shared by the
 * panels and stickers. Panels are placed by hand, while their children get no position of their
 * own and rely on the grid, so the order in which they are created decides which cell they land
 * in.
 */
#include "ui/StickerPage.h"

#include "offscreen/ImageWall.h"

#include "engine/render/Sprite.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/UIText.h"

namespace Engine::UI::Testing {

StickerPage::StickerPage() {
    Canvas = CreateScreenCanvas("StickerPage", {Width, Height});
    auto panelSprite = Sprite::Create(Engine::Testing::MakePanelTexture(64, 20), Rect(0, 0, 64, 64),
                                      {0.5f, 0.5f}, 100, glm::vec4(20));
    const uint32_t colours[] = {0xF2726B, 0x7CC47F, 0x6FA8DC, 0xF6C85F};
    std::vector<Ref<Sprite>> stickers;
    for (uint32_t colour : colours)
        stickers.push_back(Sprite::Create(Engine::Testing::MakeStickerTexture(64, colour), 100));
    const char* names[] = {"cat", "dog", "sun", "fish", "tree", "ball", "bird", "car"};
    for (int p = 0; p < 10; ++p) {
        auto panel = CreateUIObject("Panel", Canvas.Get());
        auto& rect = RectOf(*panel);
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetPivot({0, 0});
        rect.SetSizeDelta({216, 372});
        // Five panels to a row, the index wrapping at p = 5. Panel 9 starts at (924, 400) and ends
        // at (1140, 772), inside the 1152 x 784 canvas.
        rect.SetAnchoredPosition({16 + (p % 5) * 227.0f, 16 + (p / 5) * 384.0f});
        auto& image = panel->AddComponent<Image>();
        image.SetSprite(panelSprite);
        image.SetType(Image::Type::Sliced);
        ++Images;
        auto& grid = panel->AddComponent<GridLayoutGroup>();
        // Cells, gaps and padding fill the panel exactly: 5 * 38 + 4 * 4 + 10 = 216 across, and 10
        // * 32 + 9 * 4 + 16 = 372 down. Changing one means changing the others or the panel size.
        grid.CellSize = {38, 32};
        grid.Spacing = {4, 4};
        grid.SetPadding({5, 5, 8, 8});
        grid.ConstraintMode = GridLayoutGroup::Constraint::FixedColumnCount;
        grid.ConstraintCount = 5;
        // Rows of five stickers, each row followed by a row of their names.
        for (int row = 0; row < 5; ++row) {
            for (int column = 0; column < 5; ++column) {
                auto cell = CreateUIObject("Sticker", panel.Get());
                auto& sticker = cell->AddComponent<Image>();
                // Neighbours in a row or column never share a picture: row 0 of panel 0 takes 0,
                // 1, 2, 3, 0 and row 1 starts at 1.
                sticker.SetSprite(stickers[(p + row + column) % stickers.size()]);
                sticker.SetPreserveAspect(true);
                ++Images;
            }
            for (int column = 0; column < 5; ++column) {
                auto label = CreateUIObject("Name", panel.Get());
                auto& text = label->AddComponent<UIText>();
                // The index runs on across panels, so panel 1 starts at 25 % 8 = 1, "dog".
                text.SetText(names[(p * 25 + row * 5 + column) % 8]);
                text.SetFontSize(15);
                text.SetColor(Color::Hex(0x3A2A5C));
                text.SetAlignment(Text::HorizontalAlignment::Center, Text::VerticalAlignment::Middle);
                // Raw pointers, which do not keep the labels alive.
                Names.push_back(&text);
                ++Texts;
            }
        }
    }
}

} // namespace Engine::UI::Testing
