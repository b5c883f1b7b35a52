#pragma once

#include "engine/text/FontFace.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace Engine::Text {

/// Rasterised glyphs packed into square pages of coverage (drawn as white with that alpha),
/// shared by every text so that texts batch together. Glyphs are drawn at the pixel size they are
/// shown at, so they stay sharp at any size; each size is rasterised once.
class GlyphAtlas {
public:
    static constexpr int PageSize = 1024;

    struct Page {
        /// One byte of coverage a pixel.
        std::vector<uint8_t> Alpha;
        /// Grows with every change, so a renderer knows when to upload again.
        uint64_t Revision = 0;
        /// Glyphs are packed in shelves from the top down: the rows above `FinalRows` never
        /// change again, and nothing lies below `UsedRows`. What changed since a renderer last
        /// sent the page lies between the `FinalRows` it saw then and `UsedRows` now.
        int FinalRows = 0, UsedRows = 0;
    };

    struct Entry {
        int Page = 0;
        /// Pixel rectangle in the page.
        int X = 0, Y = 0, Width = 0, Height = 0;
        /// From the pen on the baseline to the bitmap's left and top edge, in pixels (y up).
        int Left = 0, Top = 0;
    };

    /// The one atlas of the process.
    static GlyphAtlas& Shared();

    /// The glyph at a pixel size, rasterised on first use. Sizes are kept to quarter pixels.
    const Entry& Get(const FontFace& face, uint32_t glyph, float pixelSize, bool embolden);

    const std::vector<Page>& Pages() const noexcept { return _pages; }
    /// The centre of a block of fully covered pixels on page 0, for underlines and fills.
    void WhitePixel(float& u, float& v);

    /// Changes whenever the pages are thrown away, so renderers drop their textures.
    uint64_t Generation() const noexcept { return _generation; }
    size_t GlyphCount() const noexcept { return _entries.size(); }
    void Clear();

private:
    GlyphAtlas();
    void AddPage();
    bool Place(int width, int height, Entry& entry);

    struct Key {
        uint32_t Face;
        uint32_t Glyph;
        uint32_t Size;
        bool Bold;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const noexcept {
            return (size_t(k.Face) * 0x9E3779B1u) ^ (size_t(k.Glyph) << 20) ^ (size_t(k.Size) << 2) ^ k.Bold;
        }
    };

    std::vector<Page> _pages;
    std::unordered_map<Key, Entry, KeyHash> _entries;
    int _shelfX = 0, _shelfY = 0, _shelfHeight = 0;
    uint64_t _generation = 1;
};

} // namespace Engine::Text
