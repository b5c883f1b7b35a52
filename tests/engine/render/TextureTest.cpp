/*
 * Checks textures, render targets and sprites from the pixels in memory through to what the
 * graphics device holds. Tests of memory-side behaviour read a texture's own pixels, while tests
 * of the device clear or blit into a small render texture and compare bytes read back from it.
 * Tests that upload, bind or read call OffscreenContext::Require before the first such step; the
 * PNG, sampling, pool and sprite tests do without it. The temporary pool, the census of pictures
 * and the bound framebuffer are shared by the whole process, so what one test leaves in them is
 * seen by the next.
 */
#include "offscreen/OffscreenContext.h"

#include "engine/core/Errors.h"
#include "engine/render/Graphics.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/LivePictures.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

#include <cmath>
#include <optional>

#include <gtest/gtest.h>

namespace Engine {
namespace {

// Marks one pixel in the bottom row and one in the top row. PNG stores its rows from the top down,
// so a flip missing from either the encoder or the decoder would swap the two rows here.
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
    // Never set, so this also pins that a new texture starts as transparent black and that zero
    // alpha survives the trip.
    EXPECT_EQ(back->GetPixel32(1, 0), (Color32{0, 0, 0, 0}));
}

// The bytes open like a PNG signature and then break off. The same damage is reported in two ways:
// the factory throws with the given name in its message, while LoadImage on an existing texture
// returns false and leaves its pixels alone.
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

// Texel centres lie at (x + 0.5) / width, here u = 0.25 and 0.75, where the sample is exactly one
// texel. Halfway between them, at 0.5, each weighs half. At u = 0 the neighbour to the left is off
// the texture; wrapping would blend in the white texel and give 0.5 instead of 0.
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
    // The second argument gives up the memory copy once the pixels are sent. Reading then fails as
    // a matter of state, with InvalidOperationError, even for a pixel that is in range.
    t->Apply(false, true);
    EXPECT_FALSE(t->IsReadable());
    EXPECT_THROW(t->GetPixel(0, 0), InvalidOperationError);
}

TEST(Texture2D, RowsSentStraightReplaceOnlyThoseRowsOnTheDevice) {
    Testing::OffscreenContext::Require();
    auto texture = New<Texture2D>(4, 4);
    // Two rows of four pixels at four bytes each, 32 bytes in all.
    std::vector<uint8_t> band(4 * 2 * 4, 0);
    EXPECT_FALSE(texture->UploadRows(1, 2, band)) << "not sent yet";
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            texture->SetPixel(x, y, ColorFromBytes(255, 0, 0));
    texture->Apply(false, true);
    // Bytes 2 and 3 of each pixel are blue and alpha, so the band becomes opaque blue over the red
    // already sent.
    for (size_t i = 0; i < band.size(); i += 4)
        band[i + 2] = band[i + 3] = 255;
    ASSERT_TRUE(texture->UploadRows(1, 2, band));
    // Rows 3 and 4 are asked for, but the last row of four is 3.
    EXPECT_THROW(texture->UploadRows(3, 2, band), Error) << "past the last row";
    auto target = New<RenderTexture>(4, 4, 0);
    // The memory copy went with Apply, so the device's pixels can only be seen by drawing them
    // into a target and reading that.
    Graphics::Blit(texture, target);
    auto pixels = RenderTarget::ReadPixels(target, 0, 0, 4, 4);
    for (int y = 0; y < 4; ++y) {
        // A row is 4 pixels of 4 bytes, 16 in all, and the extra 4 picks the pixel at x = 1. For y
        // = 2 that is byte 36.
        const uint8_t* p = &pixels[size_t(y) * 16 + 4];
        bool blue = y == 1 || y == 2;
        EXPECT_EQ(p[0], blue ? 0 : 255) << "row " << y;
        EXPECT_EQ(p[2], blue ? 255 : 0) << "row " << y;
    }
}

TEST(Texture2D, TheCensusOfPicturesCountsEachWithItsMemoryCopyUntilFreed) {
    // Finds an entry by address alone and never follows the pointer, so it can also be asked about
    // a texture that has been freed.
    auto census = [](const Texture2D* picture) -> std::optional<LivePicture> {
        for (const auto& live : LivePictures())
            if (live.Picture == picture)
                return live;
        return std::nullopt;
    };
    auto glyphs = New<Texture2D>(8, 4, TextureFormat::Alpha8);
    glyphs->SetName("Glyphs");
    auto drawn = New<Texture2D>(6, 2);
    auto seen = census(glyphs.Get());
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->Name, "Glyphs");
    EXPECT_EQ(seen->Width, 8);
    EXPECT_EQ(seen->Height, 4);
    EXPECT_EQ(seen->Format, TextureFormat::Alpha8);
    // Alpha8 keeps one byte a pixel, 8 * 4 = 32; the default format below keeps four, 6 * 2 * 4 =
    // 48.
    EXPECT_EQ(seen->MemoryCopyBytes, 32u);
    EXPECT_EQ(census(drawn.Get())->MemoryCopyBytes, 48u);

    Testing::OffscreenContext::Require();
    drawn->Apply(false, true);
    EXPECT_EQ(census(drawn.Get())->MemoryCopyBytes, 0u) << "given up once sent";
    // Kept only to be compared with the census after the texture is gone; it must not be
    // dereferenced.
    const Texture2D* freed = drawn.Get();
    drawn = nullptr;
    Object::FreePending();
    EXPECT_FALSE(census(freed));
}

// Gives each target its own colour: blue for the multisampled one, green for the one read, red for
// the one drawn last. A clear that landed in the wrong framebuffer shows up as a wrong colour in
// one of the three reads at the end.
TEST(RenderTexture, TheDeviceKnowsWhichFramebufferIsBoundAfterEveryReadCopyAndRelease) {
    Testing::OffscreenContext::Require();
    auto drawn = New<RenderTexture>(4, 4, 0);
    auto read = New<RenderTexture>(4, 4, 0);
    RenderTextureDescriptor many{.width = 4, .height = 4, .depthBits = 0, .antiAliasing = 4};
    auto multisampled = New<RenderTexture>(many);
    int width = 0, height = 0;
    RenderTarget::Bind(multisampled, width, height);
    GraphicsDevice::SetViewport(0, 0, 4, 4);
    GraphicsDevice::Clear(true, false, false, Color(0, 0, 1, 1));
    RenderTarget::Bind(read, width, height);
    GraphicsDevice::Clear(true, false, false, Color(0, 1, 0, 1));
    // Each of these binds another framebuffer for a moment: one made, read, resolved, asked
    // about, copied from. The drawing after them lands in the one bound before.
    RenderTarget::Bind(drawn, width, height);
    auto later = New<RenderTexture>(4, 4, 0);
    later->Create();
    RenderTarget::ReadPixels(read, 0, 0, 1, 1);
    RenderTarget::ReadPixels(multisampled, 0, 0, 1, 1);
    RenderTarget::ScreenHasDepthAndStencil(0, 0);
    GraphicsDevice::CopyColor(read->ResolvedFramebuffer(), 0, 0, 1, 1);
    GraphicsDevice::SetViewport(0, 0, 4, 4);
    // Nothing binds the drawn target again before this clear, so it turns red only if each call
    // above put the binding back.
    GraphicsDevice::Clear(true, false, false, Color(1, 0, 0, 1));
    EXPECT_EQ(RenderTarget::ReadPixels(drawn, 0, 0, 1, 1), (std::vector<uint8_t>{255, 0, 0, 255}));
    EXPECT_EQ(RenderTarget::ReadPixels(read, 0, 0, 1, 1), (std::vector<uint8_t>{0, 255, 0, 255}));
    EXPECT_EQ(RenderTarget::ReadPixels(multisampled, 0, 0, 1, 1), (std::vector<uint8_t>{0, 0, 255, 255}));
    // Discarding names the attachment of a made framebuffer and the colour of the window's;
    // the wrong one is an error of GL.
    GraphicsDevice::DiscardColor();
    EXPECT_NO_THROW(GraphicsDevice::CheckErrors("discarding a texture's colour"));
    // GL binds the window's framebuffer in place of a bound one it deletes.
    drawn->Release();
    EXPECT_EQ(GraphicsDevice::BoundFramebuffer(), 0u);
    GraphicsDevice::DiscardColor();
    EXPECT_NO_THROW(GraphicsDevice::CheckErrors("discarding the window's colour"));
}

// The counts are absolute, so this test needs the pool empty and no temporaries in use when it
// starts.
TEST(RenderTexture, TemporaryPoolMatchesTheWholeDescriptor) {
    auto a = RenderTexture::GetTemporary(64, 32, 24);
    EXPECT_TRUE(a->IsTemporary());
    EXPECT_EQ(RenderTexture::TemporariesInUse(), 1);
    RenderTexture::ReleaseTemporary(a);
    RenderTexture::ReleaseTemporary(a); // twice changes nothing
    EXPECT_EQ(RenderTexture::PooledCount(), 1);
    EXPECT_EQ(RenderTexture::TemporariesInUse(), 0);
    // Same size but another depth, so the pooled texture must not be handed out for it.
    auto other = RenderTexture::GetTemporary(64, 32, 16);
    EXPECT_NE(other, a);
    auto same = RenderTexture::GetTemporary(64, 32, 24);
    EXPECT_EQ(same, a);
    auto own = New<RenderTexture>(8, 8, 0);
    EXPECT_THROW(RenderTexture::ReleaseTemporary(own), InvalidArgumentError);
    EXPECT_THROW(New<RenderTexture>(8, 8, 12), InvalidArgumentError);
}

TEST(RenderTexture, PooledTexturesNobodyTakesAgainAreFreed) {
    auto kept = RenderTexture::GetTemporary(48, 16, 0);
    auto dropped = RenderTexture::GetTemporary(16, 48, 0);
    RenderTexture::ReleaseTemporary(kept);
    RenderTexture::ReleaseTemporary(dropped);
    int pooled = RenderTexture::PooledCount();
    // Each call counts as one frame passing for the textures waiting in the pool.
    RenderTexture::DropUnusedTemporaries(2);
    EXPECT_EQ(RenderTexture::PooledCount(), pooled) << "both were released a frame ago";
    auto again = RenderTexture::GetTemporary(48, 16, 0);
    EXPECT_EQ(again, kept);
    // Being taken and released starts this one's count afresh. After the two calls below it has
    // waited two frames and stays, while the other has waited three, over the limit of two, and
    // goes.
    RenderTexture::ReleaseTemporary(again);
    RenderTexture::DropUnusedTemporaries(2);
    RenderTexture::DropUnusedTemporaries(2);
    EXPECT_EQ(RenderTexture::PooledCount(), pooled - 1) << "the one not taken again for three frames goes";
    auto fresh = RenderTexture::GetTemporary(16, 48, 0);
    auto taken = RenderTexture::GetTemporary(48, 16, 0);
    EXPECT_NE(fresh, dropped);
    EXPECT_EQ(taken, kept);
    RenderTexture::ReleaseTemporary(fresh);
    RenderTexture::ReleaseTemporary(taken);
}

/// A long-lived target keeps its storage while anything draws into it or samples it, gives it
/// back after the frames asked for without either, and is made again when next drawn into.
TEST(RenderTexture, ATargetUnusedForTheFramesAskedForGivesBackItsStorage) {
    Testing::OffscreenContext::Require();
    auto target = New<RenderTexture>(4, 4, 0);
    int width = 0, height = 0;
    RenderTarget::Bind(target, width, height);
    GraphicsDevice::SetViewport(0, 0, 4, 4);
    GraphicsDevice::Clear(true, false, false, Color(1, 0, 0, 1));
    // Four frames are twice the limit of two, so only the sampling in each pass keeps the storage.
    for (int frame = 0; frame < 4; ++frame) {
        target->Bind(0); // sampled every frame
        RenderTexture::DropUnusedTemporaries(2);
        target->ReleaseIfUnusedFor(2);
    }
    ASSERT_TRUE(target->IsCreated()) << "still in use";
    EXPECT_EQ(RenderTarget::ReadPixels(target, 0, 0, 1, 1), (std::vector<uint8_t>{255, 0, 0, 255}));
    // From here the target is neither drawn into nor sampled. Its storage goes as soon as the
    // unused frames reach the limit, whereas a pooled temporary goes only once it has passed the
    // limit.
    RenderTarget::Bind(nullptr, width, height);
    RenderTexture::DropUnusedTemporaries(2);
    target->ReleaseIfUnusedFor(2);
    EXPECT_TRUE(target->IsCreated()) << "one frame unused of the two asked for";
    RenderTexture::DropUnusedTemporaries(2);
    target->ReleaseIfUnusedFor(2);
    EXPECT_FALSE(target->IsCreated()) << "two frames unused";
    RenderTarget::Bind(target, width, height);
    GraphicsDevice::SetViewport(0, 0, 4, 4);
    // Another colour than before, so the read below can't be satisfied by the old contents.
    GraphicsDevice::Clear(true, false, false, Color(0, 0, 1, 1));
    EXPECT_TRUE(target->IsCreated());
    EXPECT_EQ(RenderTarget::ReadPixels(target, 0, 0, 1, 1), (std::vector<uint8_t>{0, 0, 255, 255}));
    RenderTarget::Bind(nullptr, width, height);
}

} // namespace
} // namespace Engine

namespace Engine {
namespace {

// A point is in a triangle when it lies on the same side of all three edges. Either winding is
// accepted, and a point on an edge, with a side of zero, counts as inside. A mesh without
// triangles contains nothing.
bool InsideMesh(const Sprite& sprite, glm::vec2 p) {
    const auto& v = sprite.Vertices();
    const auto& t = sprite.Triangles();
    // Positive when c is to the left of the line from a to b: for (0,0), (1,0) and (0,1) it gives
    // 1 * 1 - 0 * 0 = 1.
    auto side = [](glm::vec2 a, glm::vec2 b, glm::vec2 c) {
        return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    };
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
        float d1 = side(v[t[i]], v[t[i + 1]], p), d2 = side(v[t[i + 1]], v[t[i + 2]], p),
              d3 = side(v[t[i + 2]], v[t[i]], p);
        bool negative = d1 < 0 || d2 < 0 || d3 < 0, positive = d1 > 0 || d2 > 0 || d3 > 0;
        if (!(negative && positive))
            return true;
    }
    return false;
}

TEST(Sprite, ItsMeshFollowsTheVisiblePixels) {
    // A round picture on a transparent square: the corners are not part of its shape.
    auto texture = New<Texture2D>(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // Measured from the pixel's centre, which makes the disc symmetric about (32, 32), the
            // middle of the texture.
            float d = std::hypot(x + 0.5f - 32, y + 0.5f - 32);
            texture->SetPixel(x, y, d < 20 ? Color(1, 0.5f, 0, 1) : Color(0, 0, 0, 0));
        }
    // At 64 pixels to a unit the sprite is one unit wide with its centre at the origin. The disc's
    // radius is 20 / 64, about 0.31, so 0.25 along the x axis is inside it and (0.45, 0.45) is
    // well clear.
    auto sprite = Sprite::Create(texture, 64);
    ASSERT_FALSE(sprite->Triangles().empty());
    EXPECT_EQ(sprite->Triangles().size() % 3, 0u);
    EXPECT_TRUE(InsideMesh(*sprite, {0, 0})) << "the centre";
    EXPECT_TRUE(InsideMesh(*sprite, {0.25f, 0})) << "near the right edge of the disc";
    EXPECT_FALSE(InsideMesh(*sprite, {0.45f, 0.45f})) << "a transparent corner";
    EXPECT_FALSE(InsideMesh(*sprite, {-0.45f, -0.45f}));
    for (auto v : sprite->Vertices()) {
        EXPECT_GE(v.x, -0.5f);
        EXPECT_LE(v.y, 0.5f);
    }
    // The bounds cover the whole picture, transparent border included, and not just the trimmed
    // mesh.
    BoundingBox bounds = sprite->Bounds();
    EXPECT_EQ(bounds.center, glm::vec3(0));
    EXPECT_EQ(bounds.Size(), glm::vec3(1, 1, 0));

    // A part of a sheet only looks at its own pixels; a render texture is one rectangle.
    auto corner = Sprite::Create(texture, Rect(0, 0, 8, 8), {0, 0}, 8);
    EXPECT_TRUE(corner->Triangles().empty()) << "nothing visible in that corner";
    auto target = New<RenderTexture>(16, 16, 0);
    auto whole = Sprite::Create(target, 16);
    // Two triangles of three indices. The rectangle is again one unit wide, so (0.49, 0.49) lies
    // just inside a corner that trimming would have cut away.
    EXPECT_EQ(whole->Triangles().size(), 6u);
    EXPECT_TRUE(InsideMesh(*whole, {0.49f, 0.49f}));
}

} // namespace
} // namespace Engine
