/*
 * Checks the QR encoder by the shape of its output, without decoding it. The first two tests look
 * at the module grid: finder patterns, size and the texts that give no code. The last one encodes
 * the same text again as a texture and compares every pixel with the grid.
 */
#include "app/widgets/QrCode.h"

#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace Client::UiExtensions;

/// A finder pattern at (x, y): a dark ring of 7, a light ring of 5 and a dark square of 3.
bool FinderAt(const QrModules& code, int x, int y) {
    for (int dy = 0; dy < 7; ++dy)
        for (int dx = 0; dx < 7; ++dx) {
            // The distance from the centre, counted in square rings: 3 is the outer dark ring, 2
            // the light one, and 1 and 0 the dark square. At dx = 1, dy = 3 it is 2, so the module
            // must be light.
            const int ring = std::max(std::abs(dx - 3), std::abs(dy - 3));
            if (code.At(x + dx, y + dy) != (ring != 2))
                return false;
        }
    return true;
}

TEST(QrCode, ACodeHasItsThreeFinderPatternsAndGrowsWithItsText) {
    int lastSide = 0;
    for (const std::string& text :
         {std::string("Anna"), std::string("Username: anna.owls\nKey: kite-7"), std::string(300, 'k')}) {
        SCOPED_TRACE(text.size());
        auto code = EncodeQr(text);
        ASSERT_TRUE(code);
        EXPECT_EQ((code->Side - 17) % 4, 0) << "a version's side is 17 and four a version";
        EXPECT_GT(code->Side, lastSide);
        lastSide = code->Side;
        EXPECT_TRUE(FinderAt(*code, 0, 0));
        EXPECT_TRUE(FinderAt(*code, code->Side - 7, 0));
        EXPECT_TRUE(FinderAt(*code, 0, code->Side - 7));
        // The fourth corner has no finder pattern, which is how a reader tells which way up the
        // code is.
        EXPECT_FALSE(FinderAt(*code, code->Side - 7, code->Side - 7));
    }
}

TEST(QrCode, NoCodeForAnEmptyTextOrOneNoVersionHolds) {
    EXPECT_FALSE(EncodeQr(""));
    // Lower-case letters need byte mode, and the largest version holds 2953 bytes in that mode.
    EXPECT_FALSE(EncodeQr(std::string(3000, 'k')));
    EXPECT_FALSE(QrTexture(""));
}

TEST(QrCode, ThePictureIsOnePixelAModuleInsideAWhiteMarginOfFour) {
    const std::string text = "Username: anna.owls\nKey: kite-7";
    auto code = EncodeQr(text);
    auto picture = QrTexture(text);
    ASSERT_TRUE(code && picture);
    // The margin of 4 stands on both sides, hence 8 more than the code's side.
    const int side = code->Side + 8;
    ASSERT_EQ(picture->Width(), side);
    ASSERT_EQ(picture->Height(), side);
    EXPECT_EQ(picture->Filter(), Engine::FilterMode::Point);
    // Wrong pixels are counted, so a bad picture gives one failure instead of one for each pixel.
    int wrong = 0;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            // Rows run from the bottom up; the code's rows from the top.
            const int mx = x - 4, my = side - 1 - y - 4;
            // The range checks come first, so At is never asked for a module in the margin, which
            // must be white.
            const bool dark = mx >= 0 && my >= 0 && mx < code->Side && my < code->Side && code->At(mx, my);
            wrong += picture->GetPixel32(x, y) !=
                     (dark ? Engine::Color32{0, 0, 0, 255} : Engine::Color32{255, 255, 255, 255});
        }
    EXPECT_EQ(wrong, 0);
}

} // namespace
