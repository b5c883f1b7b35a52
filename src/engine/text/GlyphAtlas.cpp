/*
 * Rasterises glyphs on first request and packs them left to right in shelves on the last page,
 * opening a new page when no shelf fits. Get looks up the cache, asks Place for a spot and copies
 * the pixels in. The shelf position belongs to the last page only, so AddPage resets it, and
 * Revision, FinalRows and UsedRows must follow each change for renderers to upload the right rows.
 */
#include "engine/text/GlyphAtlas.h"

#include "engine/core/StaticReset.h"

#include <algorithm>
#include <cmath>

namespace Engine::Text {

namespace {
/// Blank pixels between glyphs, so that filtering never picks up a neighbour.
constexpr int Gap = 1;
constexpr int WhiteBlock = 4;
} // namespace

GlyphAtlas& GlyphAtlas::Shared() {
    static GlyphAtlas atlas;
    static bool registered = [] {
        StaticReset::Register("Engine::Text::GlyphAtlas", [] { atlas.Clear(); });
        return true;
    }();
    (void)registered;
    return atlas;
}

GlyphAtlas::GlyphAtlas() { Clear(); }

void GlyphAtlas::Clear() {
    _pages.clear();
    _entries.clear();
    // Raised on each clear because page revisions start again at 1 and could look unchanged to a
    // renderer.
    ++_generation;
    AddPage();
    // The white block sits in the page's first corner, before any glyph.
    auto& page = _pages[0];
    for (int y = 0; y < WhiteBlock; ++y)
        std::fill_n(&page.Alpha[static_cast<size_t>(y) * PageSize], WhiteBlock, uint8_t(255));
    page.UsedRows = WhiteBlock;
    _shelfX = WhiteBlock + Gap;
    _shelfHeight = WhiteBlock;
}

void GlyphAtlas::AddPage() {
    if (!_pages.empty())
        _pages.back().FinalRows = PageSize;
    Page page;
    page.Alpha.assign(static_cast<size_t>(PageSize) * PageSize, 0);
    page.Revision = 1;
    _pages.push_back(std::move(page));
    _shelfX = _shelfY = _shelfHeight = 0;
}

void GlyphAtlas::WhitePixel(float& u, float& v) {
    // Pixel (2, 2) is the corner shared by the block's four middle pixels, so filtering blends
    // only full coverage.
    u = (WhiteBlock * 0.5f) / PageSize;
    v = (WhiteBlock * 0.5f) / PageSize;
}

bool GlyphAtlas::Place(int width, int height, Entry& entry) {
    if (width + Gap > PageSize || height + Gap > PageSize)
        return false;
    // After the white block _shelfX is 5: a 10 by 12 glyph lands at (5, 0), moves _shelfX to 16
    // and makes the shelf 12 high, so the next shelf starts at row 13.
    if (_shelfX + width + Gap > PageSize) {
        _shelfY += _shelfHeight + Gap;
        _shelfX = 0;
        _shelfHeight = 0;
        _pages.back().FinalRows = std::min(_shelfY, PageSize);
    }
    if (_shelfY + height + Gap > PageSize) {
        AddPage();
    }
    entry.Page = static_cast<int>(_pages.size()) - 1;
    entry.X = _shelfX;
    entry.Y = _shelfY;
    _shelfX += width + Gap;
    _shelfHeight = std::max(_shelfHeight, height);
    return true;
}

const GlyphAtlas::Entry& GlyphAtlas::Get(const FontFace& face, uint32_t glyph, float pixelSize,
                                         bool embolden) {
    // Rounds to quarters, at least one: 16.2 gives 65, which is drawn at 16.25.
    auto quarter = static_cast<uint32_t>(std::max(1L, std::lround(pixelSize * 4.0f)));
    Key key{face.Id(), glyph, quarter, embolden};
    if (auto found = _entries.find(key); found != _entries.end())
        return found->second;
    GlyphBitmap bitmap = face.Rasterize(glyph, quarter / 4.0f, embolden);
    Entry entry;
    entry.Left = bitmap.Left;
    entry.Top = bitmap.Top;
    // Blank glyphs and those too big for a page keep a zero size, yet are cached too.
    if (bitmap.Width > 0 && bitmap.Height > 0 && Place(bitmap.Width, bitmap.Height, entry)) {
        entry.Width = bitmap.Width;
        entry.Height = bitmap.Height;
        // Fetched after Place, which may grow _pages and move its elements.
        Page& page = _pages[entry.Page];
        for (int y = 0; y < bitmap.Height; ++y) {
            for (int x = 0; x < bitmap.Width; ++x) {
                size_t at = static_cast<size_t>(entry.Y + y) * PageSize + entry.X + x;
                page.Alpha[at] = bitmap.Pixels[static_cast<size_t>(y) * bitmap.Width + x];
            }
        }
        page.UsedRows = std::max(page.UsedRows, entry.Y + bitmap.Height);
        ++page.Revision;
    }
    return _entries.emplace(key, entry).first->second;
}

} // namespace Engine::Text
