#include "offscreen/OffscreenContext.h"

#include "engine/core/Errors.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(Texture2D, PngRoundTripKeepsPixelsAndRowOrder) {
    auto t = New<Texture2D>(3, 2);
    t->SetPixel(0, 0, ColorFromBytes(255, 0, 0));      // lower-left
    t->SetPixel(2, 1, ColorFromBytes(0, 0, 255, 128)); // upper-right
    auto png = t->EncodeToPng();
    auto back = Texture2D::FromImageBytes(png, "round trip");
    ASSERT_EQ(back->Width(), 3);
    ASSERT_EQ(back->Height(), 2);
    EXPECT_EQ(back->GetPixel32(0, 0), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(back->GetPixel32(2, 1), (Color32{0, 0, 255, 128}));
    EXPECT_EQ(back->GetPixel32(1, 0), (Color32{0, 0, 0, 0}));
}

TEST(Texture2D, DamagedImageIsAnErrorNamingIt) {
    std::vector<uint8_t> junk{0x89, 'P', 'N', 'G', 1, 2, 3};
    try {
        Texture2D::FromImageBytes(junk, "Icons/Apple");
        FAIL() << "no error";
    } catch (const InvalidArgumentError& e) {
        EXPECT_NE(std::string(e.what()).find("Icons/Apple"), std::string::npos);
    }
    auto t = New<Texture2D>(2, 2);
    t->SetPixel(1, 1, Color::White());
    EXPECT_FALSE(t->LoadImage(junk));
    EXPECT_EQ(t->GetPixel32(1, 1), (Color32{255, 255, 255, 255})); // unchanged
}

TEST(Texture2D, BilinearSamplesBetweenTexelCentres) {
    auto t = New<Texture2D>(2, 1);
    t->SetPixel(0, 0, Color(0, 0, 0, 1));
    t->SetPixel(1, 0, Color(1, 1, 1, 1));
    EXPECT_NEAR(t->GetPixelBilinear(0.25f, 0.5f).r, 0.0f, 1e-5);
    EXPECT_NEAR(t->GetPixelBilinear(0.5f, 0.5f).r, 0.5f, 1e-5);
    EXPECT_NEAR(t->GetPixelBilinear(0.75f, 0.5f).r, 1.0f, 1e-5);
    EXPECT_NEAR(t->GetPixelBilinear(0.0f, 0.5f).r, 0.0f, 1e-5); // clamped at the edge
}

TEST(Texture2D, OutOfRangeAndUnreadableAreErrors) {
    auto t = New<Texture2D>(2, 2);
    EXPECT_THROW(t->GetPixel(2, 0), InvalidArgumentError);
    EXPECT_THROW(t->SetPixel(0, -1, Color::White()), InvalidArgumentError);
    EXPECT_THROW(New<Texture2D>(0, 4), InvalidArgumentError);
    Testing::OffscreenContext::Require();
    t->Apply(false, true);
    EXPECT_FALSE(t->IsReadable());
    EXPECT_THROW(t->GetPixel(0, 0), InvalidOperationError);
}

TEST(RenderTexture, TemporaryPoolMatchesTheWholeDescriptor) {
    auto a = RenderTexture::GetTemporary(64, 32, 24);
    EXPECT_TRUE(a->IsTemporary());
    EXPECT_EQ(RenderTexture::TemporariesInUse(), 1);
    RenderTexture::ReleaseTemporary(a);
    RenderTexture::ReleaseTemporary(a); // twice changes nothing
    EXPECT_EQ(RenderTexture::PooledCount(), 1);
    EXPECT_EQ(RenderTexture::TemporariesInUse(), 0);
    auto other = RenderTexture::GetTemporary(64, 32, 16);
    EXPECT_NE(other, a);
    auto same = RenderTexture::GetTemporary(64, 32, 24);
    EXPECT_EQ(same, a);
    auto own = New<RenderTexture>(8, 8, 0);
    EXPECT_THROW(RenderTexture::ReleaseTemporary(own), InvalidArgumentError);
    EXPECT_THROW(New<RenderTexture>(8, 8, 12), InvalidArgumentError);
}

} // namespace
} // namespace Engine
